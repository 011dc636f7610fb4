#include "platform/headless/headless_backend.h"

#include "platform/sound/audio_device.h"
#include "platform/kit.h"
#include "platform/common/log.h"
#include "platform/common/path_resolver.h"
#include "platform/sound/sound_library.h"

namespace {

// The game path as the events show it, with forward slashes.
std::string shownPath(const char* gamePath) { return forwardSlashes(gamePath ? gamePath : ""); }

}  // namespace

struct HeadlessBackend::Impl {
    std::function<InputState(int)> source;
    int passLimit = -1;
    int passes = 0;
    bool startFails = false;
    InputState input;

    bool started = false;
    bool audioOpen = false;
    SoundLibrary library;
    std::vector<std::string> events;

    void record(std::string event) { events.push_back(std::move(event)); }
    const PadState* pad(int number) const {
        return number == 1 || number == 2 ? &input.pads[number - 1] : nullptr;
    }
    bool isSound(int handle) const { return library.sound(handle) != nullptr; }
    bool isMusic(int handle) const { return library.music(handle) != nullptr; }
};

HeadlessBackend::HeadlessBackend() : impl_(std::make_unique<Impl>()) {}

HeadlessBackend::~HeadlessBackend() { endKit(); }

void HeadlessBackend::setInputSource(std::function<InputState(int pass)> source) {
    impl_->source = std::move(source);
}

void HeadlessBackend::setPassLimit(int passes) { impl_->passLimit = passes; }

int HeadlessBackend::passesStarted() const { return impl_->passes; }

void HeadlessBackend::setStartFails(bool fails) { impl_->startFails = fails; }

const std::vector<std::string>& HeadlessBackend::soundEvents() const { return impl_->events; }

void HeadlessBackend::clearSoundEvents() { impl_->events.clear(); }

std::string HeadlessBackend::soundPath(int handle) const {
    return shownPath(impl_->library.pathOf(handle).c_str());
}

int HeadlessBackend::setScreenMode(int, int, int, int) { return 0; }

int HeadlessBackend::startKit() {
    Impl& d = *impl_;
    if (d.started) return 0;
    kitlog::open();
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
    const int pass = d.passes++;
    if (d.passLimit >= 0 && pass >= d.passLimit) return -1;
    d.input = d.source ? d.source(pass) : InputState{};
    return d.input.quit ? -1 : 0;
}

int HeadlessBackend::isKeyDown(int keyCode) {
    if (keyCode < 0 || keyCode >= static_cast<int>(impl_->input.keys.size())) return 0;
    return impl_->input.keys[keyCode] ? 1 : 0;
}

int HeadlessBackend::getPadButtons(int pad) {
    const PadState* state = impl_->pad(pad);
    return state ? state->buttons : 0;
}

int HeadlessBackend::getPadStick(int* x, int* y, int pad) {
    const PadState* state = impl_->pad(pad);
    *x = state ? state->stickX : 0;
    *y = state ? state->stickY : 0;
    return 0;
}

int HeadlessBackend::loadSound(const char* path, int bufferCount) {
    const int sound = impl_->library.loadSound(path);
    impl_->record("loadSound " + shownPath(path) + " " + std::to_string(bufferCount) + " " +
                  std::to_string(sound));
    return sound;
}

int HeadlessBackend::playSound(int sound, int, int) {
    impl_->record("playSound " + std::to_string(sound));
    return impl_->isSound(sound) ? 0 : -1;
}

// Every sound has ended as soon as it started.
int HeadlessBackend::isSoundPlaying(int sound) {
    const int answer = impl_->isSound(sound) ? 0 : -1;
    impl_->record("isSoundPlaying " + std::to_string(sound) + " " + std::to_string(answer));
    return answer;
}

int HeadlessBackend::stopSound(int sound) {
    impl_->record("stopSound " + std::to_string(sound));
    return impl_->isSound(sound) ? 0 : -1;
}

// Decoded like the SDL backend does, so the answer is the same; PlayWait
// returns at once since the sound has already ended.
int HeadlessBackend::playSoundFile(const char* path, int playType) {
    impl_->record("playSoundFile " + shownPath(path) + " " + std::to_string(playType));
    return impl_->library.fileSound(path) ? 0 : -1;
}

int HeadlessBackend::loadMusic(const char* path) {
    const int music = impl_->library.loadMusic(path);
    impl_->record("loadMusic " + shownPath(path) + " " + std::to_string(music));
    return music;
}

int HeadlessBackend::playMusic(int music, int playType) {
    impl_->record("playMusic " + std::to_string(music) + " " + std::to_string(playType));
    return impl_->isMusic(music) ? 0 : -1;
}

int HeadlessBackend::stopMusic() {
    impl_->record("stopMusic");
    return 0;
}

int HeadlessBackend::stopMusicPiece(int music) {
    impl_->record("stopMusicPiece " + std::to_string(music));
    return impl_->isMusic(music) ? 0 : -1;
}
