/*
 * Carries out the kit's operations with no window and no audio device. startKit opens the log,
 * either to a given file or to standard error, and opens the audio driver only so that
 * SoundLibrary can decode; endKit clears the library, closes audio and the log. Each
 * processMessages call counts a pass and fetches that pass's InputState, which the key and pad
 * queries read until the next pass. Sound and music calls go to the library and are recorded in
 * order as SoundEvents. Both startKit and endKit check the started flag, so a repeated call does
 * nothing.
 */
#include "platform/headless/headless_backend.h"

#include "platform/sound/audio_device.h"
#include "platform/kit.h"
#include "platform/common/log.h"
#include "platform/common/path_resolver.h"
#include "platform/sound/sound_library.h"

using Operation = SoundEvent::Operation;

struct HeadlessBackend::Impl {
    std::function<InputState(int)> source;
    // Negative means no limit.
    int passLimit = -1;
    int passes = 0;
    bool startFails = false;
    // Unset means the log goes to standard error.
    std::optional<std::string> logFile;
    std::string logOpenFailure;
    InputState input;

    bool started = false;
    bool audioOpen = false;
    SoundLibrary library;
    std::vector<SoundEvent> events;

    // An operation on a handle, with the file the handle came from.
    void record(Operation operation, int handle, int playType = 0) {
        events.push_back({operation, handle, playType, forwardSlashes(library.pathOf(handle))});
    }
    // An operation on a file, with the handle it issued (or -1).
    void recordFile(Operation operation, const char* path, int handle, int playType = 0) {
        events.push_back({operation, handle, playType, forwardSlashes(path ? path : "")});
    }
    const PadState* pad(int number) const {
        // Only pads 1 and 2 map to pads[0] and pads[1]; any other number gives nullptr, so callers
        // answer 0.
        return number == 1 || number == 2 ? &input.pads[number - 1] : nullptr;
    }
    bool isSound(int handle) const { return library.sound(handle) != nullptr; }
    bool isMusic(int handle) const { return library.music(handle) != nullptr; }
};

HeadlessBackend::HeadlessBackend() : impl_(std::make_unique<Impl>()) {}

// A run that never called endKit still releases audio and closes its log here.
HeadlessBackend::~HeadlessBackend() { endKit(); }

void HeadlessBackend::setInputSource(std::function<InputState(int pass)> source) {
    impl_->source = std::move(source);
}

void HeadlessBackend::setPassLimit(int passes) { impl_->passLimit = passes; }

int HeadlessBackend::passesStarted() const { return impl_->passes; }

void HeadlessBackend::setStartFails(bool fails) { impl_->startFails = fails; }

void HeadlessBackend::setLogFile(std::optional<std::string> path) {
    impl_->logFile = std::move(path);
}

const std::string& HeadlessBackend::logOpenFailure() const { return impl_->logOpenFailure; }

const std::string& HeadlessBackend::logWriteFailure() const { return kitlog::writeFailure(); }

const std::vector<SoundEvent>& HeadlessBackend::soundEvents() const { return impl_->events; }

void HeadlessBackend::clearSoundEvents() { impl_->events.clear(); }

int HeadlessBackend::setScreenMode(int, int, int, int) { return 0; }

int HeadlessBackend::startKit() {
    Impl& d = *impl_;
    // A second startKit while started returns 0 without reopening the log.
    if (d.started) return 0;
    d.logOpenFailure.clear();
    if (d.logFile) {
        // On failure, started stays false and logOpenFailure holds the reason.
        if (!kitlog::openFile(*d.logFile, d.logOpenFailure)) return -1;
    } else {
        kitlog::openStandardError();
    }
    // This is checked after the log is open, so the refusal line reaches it.
    if (d.startFails) {
        kitlog::line("Cannot start: told to fail");
        return -1;
    }
    kitlog::line("Headless run: no window, no audio device");
    // The dummy audio driver only serves the decoder: nothing is ever played.
    const AudioStatus audio = openAudio(false);
    d.audioOpen = audio.open;
    if (!audio.open) kitlog::line("No sound or music decodes: " + audio.failure);
    d.started = true;
    return 0;
}

int HeadlessBackend::endKit() {
    Impl& d = *impl_;
    if (!d.started) return 0;
    d.library.clear();
    if (d.audioOpen) closeAudio();
    d.audioOpen = false;
    releaseDrawing();
    kitlog::close();
    d.started = false;
    return 0;
}

int HeadlessBackend::flipScreen() { return 0; }

int HeadlessBackend::processMessages() {
    Impl& d = *impl_;
    // The pass is counted even when it is refused. With a limit of 3, calls for passes 0 to 2 read
    // input and pass 3 returns -1, leaving passes at 4.
    const int pass = d.passes++;
    if (d.passLimit >= 0 && pass >= d.passLimit) return -1;
    // The state is replaced on every pass, so keys held last pass are dropped unless the source
    // repeats them.
    d.input = d.source ? d.source(pass) : InputState{};
    return d.input.quit ? -1 : 0;
}

int HeadlessBackend::isKeyDown(int keyCode) {
    // Key codes outside 0 to 255 answer 0 instead of indexing past keys.
    if (keyCode < 0 || keyCode >= static_cast<int>(impl_->input.keys.size())) return 0;
    return impl_->input.keys[keyCode] ? 1 : 0;
}

int HeadlessBackend::getPadButtons(int pad) {
    const PadState* state = impl_->pad(pad);
    return state ? state->buttons : 0;
}

int HeadlessBackend::getPadStick(int* x, int* y, int pad) {
    // An unknown pad still returns 0, with the stick at 0,0.
    const PadState* state = impl_->pad(pad);
    *x = state ? state->stickX : 0;
    *y = state ? state->stickY : 0;
    return 0;
}

int HeadlessBackend::loadSound(const char* path, int) {
    const int sound = impl_->library.loadSound(path);
    impl_->recordFile(Operation::LoadSound, path, sound);
    return sound;
}

int HeadlessBackend::playSound(int sound, int playType, int) {
    impl_->record(Operation::PlaySound, sound, playType);
    // Only a handle the library holds as a sound answers 0; a music handle or -1 answers -1.
    return impl_->isSound(sound) ? 0 : -1;
}

// Every sound has ended as soon as it started.
int HeadlessBackend::isSoundPlaying(int sound) {
    impl_->record(Operation::IsSoundPlaying, sound);
    return impl_->isSound(sound) ? 0 : -1;
}

int HeadlessBackend::stopSound(int sound) {
    impl_->record(Operation::StopSound, sound);
    return impl_->isSound(sound) ? 0 : -1;
}

// Decoded like the SDL backend does, so the answer is the same; PlayWait
// returns at once since the sound has already ended.
int HeadlessBackend::playSoundFile(const char* path, int playType) {
    impl_->recordFile(Operation::PlaySoundFile, path, -1, playType);
    // The event is recorded with handle -1 whether or not the file decodes.
    return impl_->library.fileSound(path) ? 0 : -1;
}

int HeadlessBackend::loadMusic(const char* path) {
    const int music = impl_->library.loadMusic(path);
    impl_->recordFile(Operation::LoadMusic, path, music);
    return music;
}

int HeadlessBackend::playMusic(int music, int playType) {
    impl_->record(Operation::PlayMusic, music, playType);
    return impl_->isMusic(music) ? 0 : -1;
}

int HeadlessBackend::stopMusic() {
    // There is no handle to check, so this always records -1 and succeeds.
    impl_->record(Operation::StopMusic, -1);
    return 0;
}

int HeadlessBackend::stopMusicPiece(int music) {
    impl_->record(Operation::StopMusicPiece, music);
    return impl_->isMusic(music) ? 0 : -1;
}
