// Helpers for the platform tests that run on SDL's dummy drivers: the dummy
// drivers whatever the environment, small sound files written on the spot,
// and virtual game controllers.
#pragma once

#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/temp_working_dir.h"

inline void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A mono 16-bit PCM WAV file with a quiet square wave of the given length.
inline void writeWav(const std::filesystem::path& path, int milliseconds) {
    constexpr uint32_t rate = 22050;
    const uint32_t samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
    std::vector<uint8_t> bytes;
    const auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    const auto text = [&bytes](const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); };
    text("RIFF");
    put(36 + samples * 2, 4);
    text("WAVE");
    text("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    text("data");
    put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        put(static_cast<uint16_t>(i % 50 < 25 ? 2000 : -2000), 2);
    }
    writeBytes(path, bytes);
}

// Sets an environment variable for the test's lifetime.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            previous_ = old;
            hadValue_ = true;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (hadValue_) ::setenv(name_.c_str(), previous_.c_str(), 1);
        else ::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::string previous_;
    bool hadValue_ = false;
};

// SDL's dummy video and audio drivers for the test's lifetime, whatever the
// environment the test runs in.
struct DummyDrivers {
    ScopedEnvironment video{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnvironment audio{"SDL_AUDIODRIVER", "dummy"};
};

// Joystick input reaches SDL for the helper's lifetime although the dummy
// window never has the focus (SDL drops it for unfocused windows otherwise).
struct JoystickEventsInBackground {
    JoystickEventsInBackground() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }
    ~JoystickEventsInBackground() { SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS); }
    JoystickEventsInBackground(const JoystickEventsInBackground&) = delete;
    JoystickEventsInBackground& operator=(const JoystickEventsInBackground&) = delete;
};

// Attaches a virtual joystick with a game controller's axes and buttons;
// returns its device index, negative on failure with SDL's error set.
inline int attachVirtualController(const char* name) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    return SDL_JoystickAttachVirtualEx(&desc);
}

// Closes an opened virtual joystick and detaches its device.
inline void detachVirtualController(SDL_Joystick* joystick) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
    }
}

// Moves the left stick of an opened virtual controller.
inline void setVirtualStick(SDL_Joystick* joystick, Sint16 x, Sint16 y) {
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, y);
}
