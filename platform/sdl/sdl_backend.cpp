#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/sound/audio_device.h"
#include "platform/canvas/canvas.h"
#include "platform/common/data_folder.h"
#include "platform/common/path_resolver.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/instance_lock.h"
#include "platform/sdl/joypads.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/screen_description.h"
#include "platform/sdl/sdl_error.h"
#include "platform/common/log.h"
#include "platform/sound/sound_player.h"

namespace {

constexpr int FramesPerSecond = 60;
// How long a wait for events lasts while the window is inactive; only a
// safety net, since every event ends the wait at once.
constexpr int InactiveWaitMilliseconds = 100;

// SDL's video drivers that show nothing. SDL falls back to "offscreen" where
// there is no display; tests and tools choose "dummy" on purpose.
bool showsNothing(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

// Whether the driver was asked for by name through SDL_VIDEODRIVER (a list of
// names separated by commas).
bool chosenByUser(const std::string& driver) {
    const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!wanted) return false;
    const std::string list = wanted;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        if (SDL_strcasecmp(list.substr(start, comma - start).c_str(), driver.c_str()) == 0)
            return true;
        start = comma + 1;
    }
    return false;
}

// Why SDL opened no display, in a player's words: the displays that DISPLAY
// and WAYLAND_DISPLAY name for the drivers SDL was to try, or a DISPLAY that
// SDL_VIDEODRIVER's "x11" needs and lacks. Empty where they name none.
std::string unopenedDisplays() {
    const char* wished = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool anyDriver = !wished || !*wished;
    std::string causes;
    const auto add = [&causes](const std::string& cause) {
        causes += (causes.empty() ? "" : "; ") + cause;
    };
    const char* x11 = std::getenv("DISPLAY");
    if (anyDriver || chosenByUser("x11")) {
        if (x11 && *x11) {
            add("the display \"" + std::string(x11) + "\" named by DISPLAY could not be opened");
        } else if (!anyDriver) {
            add("SDL_VIDEODRIVER asks for X11 (\"x11\") but DISPLAY is not set, so there is no "
                "X display to open a window on");
        }
    }
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((anyDriver || chosenByUser("wayland")) && wayland && *wayland) {
        add("the Wayland display \"" + std::string(wayland) +
            "\" named by WAYLAND_DISPLAY could not be opened");
    }
    return causes;
}

// The folder that holds the program, or empty where SDL cannot tell.
std::filesystem::path programFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    // SDL ends it with a separator; the parent of "/a/b/" is "/a/b".
    const std::filesystem::path folder = std::filesystem::path(base).parent_path();
    SDL_free(base);
    return folder;
}

// Displays that report 59 or 61 Hz run at 60 Hz give or take rounding.
bool runsAtSixtyHertz(int refreshRate) { return refreshRate >= 59 && refreshRate <= 61; }

}  // namespace

struct SdlBackend::Impl {
    Settings settings;
    int wishWidth = ScreenWidth;
    int wishHeight = ScreenHeight;
    int wishColourBits = 32;
    int wishRefreshRate = FramesPerSecond;

    InstanceLock lock;
    bool started = false;
    bool padsStarted = false;
    SDL_Window* window = nullptr;
    std::unique_ptr<Presenter> presenter;
    bool vsync = false;
    FramePacer pacer{FramesPerSecond};
    Joypads joypads;
    bool audioOpen = false;
    std::unique_ptr<SoundPlayer> sound;

    bool focused = true;
    bool minimised = false;
    bool quitRequested = false;
    // The keys pressed since the frame began: a key pressed and released
    // again between two frames still reads as held for one frame.
    std::bitset<SDL_NUM_SCANCODES> pressedThisFrame;

    bool active() const { return focused && !minimised; }
    bool keyDown(const Uint8* state, SDL_Scancode key) const {
        return key != SDL_SCANCODE_UNKNOWN && (state[key] || pressedThisFrame[key]);
    }
    bool openWindow();
    bool openPresenter();
    void openSound();
    void openJoypads();
    void closeEverything();
    void handleEvent(const SDL_Event& event);
    void waitWhileInactive();
};

bool SdlBackend::Impl::openWindow() {
    // Sized like the desktop too, so that it covers the screen even where no
    // window manager carries out the full-screen request.
    SDL_DisplayMode desktop{};
    SDL_GetDesktopDisplayMode(0, &desktop);
    window = SDL_CreateWindow("DxLib", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              desktop.w > 0 ? desktop.w : ScreenWidth,
                              desktop.h > 0 ? desktop.h : ScreenHeight,
                              SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
    if (window) {
        SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &desktop);
        int width = 0;
        int height = 0;
        SDL_GetWindowSizeInPixels(window, &width, &height);
        kitlog::line("Screen: desktop full screen " + std::to_string(width) + " x " +
                     std::to_string(height) + ", " + refreshRateText(desktop.refresh_rate) +
                     ", the 640 x 480 picture " + pictureFit(width, height));
    } else {
        kitlog::line("Full screen failed: " + sdlError());
        window = SDL_CreateWindow("DxLib", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  ScreenWidth, ScreenHeight, 0);
        if (!window) {
            kitlog::warn("Cannot open a window: " + sdlError());
            return false;
        }
        SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &desktop);
        kitlog::line("Screen: a 640 x 480 window, the picture shown at 1:1");
    }
    vsync = settings.paced && runsAtSixtyHertz(desktop.refresh_rate);
    SDL_ShowCursor(SDL_DISABLE);
    return true;
}

bool SdlBackend::Impl::openPresenter() {
    std::string failure;
    presenter = Presenter::open(window, vsync, &failure);
    if (!presenter) {
        kitlog::warn("Cannot present: " + failure);
        return false;
    }
    vsync = presenter->waitsForVerticalBlank();
    kitlog::line("Presenting: " + presenter->description());
    if (!settings.paced) {
        kitlog::line("Frame pacing: off");
    } else if (vsync) {
        kitlog::line("Frame pacing: the vertical blank");
    } else {
        kitlog::line("Frame pacing: a timer, 60 frames a second");
    }
    return true;
}

void SdlBackend::Impl::openSound() {
    const AudioStatus audio = openAudio(true);
    audioOpen = audio.open;
    if (!audio.open) {
        kitlog::line("Audio is off, no sound or music loads: " + audio.failure);
        return;
    }
    if (!audio.failure.empty()) {
        kitlog::line("No audio device (" + audio.failure + "): sounds and music play silently");
    } else {
        kitlog::line("Audio driver: " + audio.driver +
                     (audio.silent ? ": sounds and music play silently" : ""));
    }
    sound = std::make_unique<SoundPlayer>();
}

void SdlBackend::Impl::openJoypads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        kitlog::line("Joypads unavailable: " + sdlError());
        return;
    }
    padsStarted = true;
    const std::vector<std::string> names = joypads.openConnected();
    if (names.empty()) kitlog::line("Joypads: none");
    for (size_t i = 0; i < names.size(); ++i) {
        kitlog::line("Joypad " + std::to_string(i + 1) + ": " + names[i]);
    }
}

void SdlBackend::Impl::closeEverything() {
    sound.reset();
    if (audioOpen) closeAudio();
    audioOpen = false;
    joypads.closeAll();
    if (padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padsStarted = false;
    presenter.reset();
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // SDL_Quit also frees what SDL set up beside the subsystems (its D-Bus
    // connection, for one); not while a test still uses some of SDL.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    lock.release();
}

void SdlBackend::Impl::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quitRequested = true;
        break;
    case SDL_KEYDOWN:
        pressedThisFrame.set(event.key.keysym.scancode);
        if (event.key.keysym.sym == SDLK_F4 && (event.key.keysym.mod & KMOD_ALT)) {
            quitRequested = true;
        }
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED: minimised = false; break;
        default: break;
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
        joypads.handleEvent(event);
        break;
    default:
        break;
    }
}

// The game stands still while the window is minimised or without the focus,
// and so do its sounds.
void SdlBackend::Impl::waitWhileInactive() {
    if (sound) sound->pauseAll();
    while (!active() && !quitRequested) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, InactiveWaitMilliseconds)) handleEvent(event);
    }
    if (sound) sound->resumeAll();
    pacer.restart();
}

SdlBackend::SdlBackend() : SdlBackend(Settings{}) {}

SdlBackend::SdlBackend(Settings settings) : impl_(std::make_unique<Impl>()) {
    impl_->settings = std::move(settings);
}

SdlBackend::~SdlBackend() { endKit(); }

int SdlBackend::setScreenMode(int width, int height, int colourBits, int refreshRate) {
    impl_->wishWidth = width;
    impl_->wishHeight = height;
    impl_->wishColourBits = colourBits;
    impl_->wishRefreshRate = refreshRate;
    return 0;
}

int SdlBackend::startKit() {
    Impl& d = *impl_;
    if (d.started) return 0;
    // The lock comes first: a copy refused its start only adds its reason to
    // the log, which belongs to the copy that runs.
    std::string reason;
    const std::vector<std::string> lockPaths =
        d.settings.lockPaths.empty() ? InstanceLock::defaultPaths() : d.settings.lockPaths;
    if (!d.lock.acquireFirstOf(lockPaths, &reason)) {
        kitlog::appendWarning("Cannot start: " + reason);
        return -1;
    }
    kitlog::open();
    const std::string& passedOver = d.lock.passedOver();
    kitlog::line("Lock file: " + d.lock.heldPath() +
                 (passedOver.empty() ? "" : " (" + passedOver + ")"));
    kitlog::line("Screen mode asked for: " + std::to_string(d.wishWidth) + " x " +
                 std::to_string(d.wishHeight) + ", " + std::to_string(d.wishColourBits) +
                 " bits, " + std::to_string(d.wishRefreshRate) + " Hz");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string displays = unopenedDisplays();
        kitlog::warn(displays.empty() ? "Cannot open the display: " + sdlError()
                                      : "Cannot start: " + displays);
        d.lock.release();
        return -1;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    kitlog::line("Video driver: " + driver);
    if (showsNothing(driver) && !chosenByUser(driver)) {
        std::string why = unopenedDisplays();
        if (why.empty()) {
            why = "there is no display to open a window on (SDL found only its \"" + driver +
                  "\" video driver, which shows nothing)";
        }
        kitlog::warn("Cannot start: " + why);
        d.closeEverything();
        return -1;
    }
    if (!d.openWindow() || !d.openPresenter()) {
        d.closeEverything();
        return -1;
    }
    chooseDataFolder(programFolder());
    d.openSound();
    d.openJoypads();
    d.focused = true;
    d.minimised = false;
    d.quitRequested = false;
    d.pacer.restart();
    d.started = true;
    return 0;
}

int SdlBackend::endKit() {
    Impl& d = *impl_;
    if (!d.started) return 0;
    d.closeEverything();
    releaseDrawing();
    setDataFolder({});
    kitlog::close();
    d.started = false;
    return 0;
}

int SdlBackend::flipScreen() {
    Impl& d = *impl_;
    if (!d.started) return -1;
    d.presenter->present(canvas().pixels(), Canvas::stride() * static_cast<int>(sizeof(uint32_t)));
    if (d.settings.paced && !d.vsync) d.pacer.waitForNextFrame();
    return 0;
}

int SdlBackend::processMessages() {
    Impl& d = *impl_;
    if (d.started) {
        // The game has made its start-up loads by its first pass; said once.
        reportDataFiles();
        d.pressedThisFrame.reset();
        d.joypads.beginFrame();
        SDL_Event event;
        while (SDL_PollEvent(&event)) d.handleEvent(event);
        if (!d.active() && !d.quitRequested) d.waitWhileInactive();
    }
    return d.quitRequested ? -1 : 0;
}

int SdlBackend::isKeyDown(int keyCode) {
    if (!impl_->started || !impl_->active()) return 0;
    const KeyScancodes key = scancodesForKeyCode(keyCode);
    const Uint8* state = SDL_GetKeyboardState(nullptr);
    return impl_->keyDown(state, key.primary) || impl_->keyDown(state, key.alternate) ? 1 : 0;
}

int SdlBackend::getPadButtons(int pad) { return impl_->joypads.buttons(pad); }

int SdlBackend::getPadStick(int* x, int* y, int pad) {
    impl_->joypads.stick(pad, x, y);
    return 0;
}

int SdlBackend::loadSound(const char* path, int bufferCount) {
    return impl_->sound ? impl_->sound->loadSound(path, bufferCount) : -1;
}

// Every play starts from the beginning, whatever fromStart says.
int SdlBackend::playSound(int sound, int playType, int /*fromStart*/) {
    return impl_->sound ? impl_->sound->playSound(sound, playType) : -1;
}

int SdlBackend::isSoundPlaying(int sound) {
    return impl_->sound ? impl_->sound->isSoundPlaying(sound) : -1;
}

int SdlBackend::stopSound(int sound) { return impl_->sound ? impl_->sound->stopSound(sound) : -1; }

int SdlBackend::playSoundFile(const char* path, int playType) {
    if (!impl_->sound) return -1;
    return impl_->sound->playSoundFile(path, playType, [this] { return processMessages() == 0; });
}

int SdlBackend::loadMusic(const char* path) {
    return impl_->sound ? impl_->sound->loadMusic(path) : -1;
}

int SdlBackend::playMusic(int music, int playType) {
    return impl_->sound ? impl_->sound->playMusic(music, playType) : -1;
}

int SdlBackend::stopMusic() { return impl_->sound ? impl_->sound->stopMusic() : -1; }

int SdlBackend::stopMusicPiece(int music) {
    return impl_->sound ? impl_->sound->stopMusicPiece(music) : -1;
}
