/*
 * Plays sounds and music on SDL2_mixer channels, leaving decoding and handle numbering to
 * SoundLibrary. Each loaded sound gets its own block of consecutive channels after the ones
 * already taken, recorded in buffers_ by handle, and playSound cycles through that block. Channel
 * 0 is reserved for sounds played by file name. Music goes through the mixer's single music
 * stream.
 */
#include "platform/sound/sound_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/kit.h"

namespace {

constexpr int FileSoundChannel = 0;
// Long enough not to spin, short enough that a quit is seen at once.
constexpr Uint32 WaitStepMilliseconds = 5;

// Mix_PlayChannel's loop count: 0 plays once, -1 forever.
int channelLoops(int playType) { return playType == PlayLoop ? -1 : 0; }

}  // namespace

// Allocates channel 0 before any sound is loaded.
SoundPlayer::SoundPlayer() { Mix_AllocateChannels(channelsInUse_); }

SoundPlayer::~SoundPlayer() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

int SoundPlayer::loadSound(const char* path, int bufferCount) {
    const int sound = library_.loadSound(path);
    if (sound == -1) return -1;
    const int count = std::max(bufferCount, 1);
    // For a first sound with 3 buffers, the block is channels 1 to 3 and channelsInUse_ becomes 4.
    buffers_[sound] = {channelsInUse_, count, 0};
    channelsInUse_ += count;
    Mix_AllocateChannels(channelsInUse_);
    return sound;
}

int SoundPlayer::playSound(int sound, int playType) {
    Mix_Chunk* chunk = library_.sound(sound);
    if (!chunk) return -1;
    // Any handle that reaches this point came from loadSound, which registered its buffers.
    Buffers& buffers = buffers_.at(sound);
    const int channel = buffers.firstChannel + buffers.next;
    // With 3 buffers next runs 0, 1, 2, 0, so the fourth play restarts the block's first channel.
    buffers.next = (buffers.next + 1) % buffers.count;
    return Mix_PlayChannel(channel, chunk, channelLoops(playType)) == -1 ? -1 : 0;
}

int SoundPlayer::isSoundPlaying(int sound) const {
    const auto found = buffers_.find(sound);
    if (found == buffers_.end()) return -1;
    const Buffers& buffers = found->second;
    for (int i = 0; i < buffers.count; ++i) {
        if (Mix_Playing(buffers.firstChannel + i)) return 1;
    }
    return 0;
}

int SoundPlayer::stopSound(int sound) {
    const auto found = buffers_.find(sound);
    if (found == buffers_.end()) return -1;
    const Buffers& buffers = found->second;
    for (int i = 0; i < buffers.count; ++i) Mix_HaltChannel(buffers.firstChannel + i);
    return 0;
}

int SoundPlayer::playSoundFile(const char* path, int playType,
                               const std::function<bool()>& keepWaiting) {
    // The previous file sound is halted first, so it also ends when the new one fails to play.
    Mix_HaltChannel(FileSoundChannel);
    Mix_Chunk* chunk = library_.fileSound(path);
    if (!chunk || Mix_PlayChannel(FileSoundChannel, chunk, channelLoops(playType)) == -1) return -1;
    if (playType != PlayWait) return 0;
    while (Mix_Playing(FileSoundChannel)) {
        // Returning early leaves the sound playing; keepWaiting is polled about every 5 ms.
        if (!keepWaiting()) break;
        SDL_Delay(WaitStepMilliseconds);
    }
    return 0;
}

int SoundPlayer::loadMusic(const char* path) { return library_.loadMusic(path); }

int SoundPlayer::playMusic(int music, int playType) {
    Mix_Music* piece = library_.music(music);
    if (!piece) return -1;
    // Mix_PlayMusic's loop count: 1 plays once, -1 forever.
    return Mix_PlayMusic(piece, playType == PlayLoop ? -1 : 1) == -1 ? -1 : 0;
}

int SoundPlayer::stopMusic() {
    Mix_HaltMusic();
    return 0;
}

int SoundPlayer::stopMusicPiece(int music) {
    // Only the handle is checked: Mix_HaltMusic stops whatever piece is playing.
    if (!library_.music(music)) return -1;
    Mix_HaltMusic();
    return 0;
}

void SoundPlayer::pauseAll() {
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SoundPlayer::resumeAll() {
    Mix_Resume(-1);
    Mix_ResumeMusic();
}
