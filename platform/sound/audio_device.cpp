#include "platform/sound/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__)
#include <alsa/asoundlib.h>
#endif

namespace {

constexpr int MixerRate = 44100;
constexpr int MixerChannels = 2;
constexpr int MixerChunkSize = 1024;

// Starts SDL's audio and the mixer on the driver SDL picks, or on driverName.
bool openMixerOn(const char* driverName, std::string* failure) {
    if (driverName) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driverName, SDL_HINT_OVERRIDE);
    const bool audioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driverName) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!audioStarted) {
        *failure = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(MixerRate, AUDIO_S16SYS, MixerChannels, MixerChunkSize) != 0) {
        *failure = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

#if defined(__linux__)
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Without a sound card the ALSA library prints its own errors, eight lines
// of them, on standard error while SDL looks for a device; SDL's one message
// on the failure goes to the log.
void silenceAudioLibraries() {
#if defined(__linux__)
    snd_lib_error_set_handler(ignoreAlsaError);
#endif
}

}  // namespace

AudioStatus openAudio(bool wantDevice) {
    AudioStatus status;
    silenceAudioLibraries();
    Mix_Init(MIX_INIT_MP3);
    if (!(wantDevice && openMixerOn(nullptr, &status.failure)) &&
        !openMixerOn("dummy", &status.failure)) {
        Mix_Quit();
        return status;
    }
    status.open = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    status.driver = driver ? driver : "unknown";
    status.silent = status.driver == "dummy";
    return status;
}

void closeAudio() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}
