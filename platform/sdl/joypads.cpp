/*
 * Keeps the open game controllers in connection order, so pads 1 and 2 are the first two entries
 * of controllers_, and later pads move down when one is removed. handleEvent opens and closes
 * controllers as they come and go, and records each button press per controller instance.
 * beginFrame clears those records, so a press shorter than a frame still shows in the next buttons
 * call. buttons and stick read the live controller state, with stick values passed through
 * padAxisValue.
 */
#include "platform/sdl/joypads.h"

#include <algorithm>
#include <cstdlib>

#include "platform/kit.h"
#include "platform/common/log.h"

// Scales the raw axis to thousandths with truncation: 16384 gives 500, 32767 gives 1000 and -32768
// gives -1000. 8000 gives 244, which lies inside the dead zone and reads 0.
int padAxisValue(Sint16 raw) {
    const int value = std::clamp(raw * 1000 / 32767, -1000, 1000);
    return std::abs(value) <= PadDeadZone ? 0 : value;
}

Joypads::~Joypads() { closeAll(); }

SDL_GameController* Joypads::open(int deviceIndex) {
    // Returns nullptr for a joystick SDL cannot map as a game controller and for one already open,
    // so callers list or log each controller only once.
    if (!SDL_IsGameController(deviceIndex)) return nullptr;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* controller : controllers_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == id) return nullptr;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller) controllers_.push_back(controller);
    return controller;
}

std::vector<std::string> Joypads::openConnected() {
    std::vector<std::string> names;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_GameController* controller = open(index)) {
            const char* name = SDL_GameControllerName(controller);
            names.push_back(name ? name : "unnamed controller");
        }
    }
    return names;
}

void Joypads::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        // Keyed by joystick instance id, the same id that buttons looks up; bit n stands for
        // SDL_GameControllerButton n.
        pressedThisFrame_[event.cbutton.which] |= 1u << event.cbutton.button;
    } else if (event.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* controller = open(event.cdevice.which)) {
            const char* name = SDL_GameControllerName(controller);
            kitlog::line(std::string("Joypad connected: ") + (name ? name : "unnamed controller"));
        }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        const auto isRemoved = [&](SDL_GameController* c) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == event.cdevice.which;
        };
        // The event's which is matched as an instance id; erasing the entry moves every later
        // controller one pad lower.
        const auto removed = std::find_if(controllers_.begin(), controllers_.end(), isRemoved);
        if (removed != controllers_.end()) {
            SDL_GameControllerClose(*removed);
            controllers_.erase(removed);
            kitlog::line("Joypad removed");
        }
    }
}

void Joypads::beginFrame() { pressedThisFrame_.clear(); }

void Joypads::closeAll() {
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
    controllers_.clear();
}

SDL_GameController* Joypads::controller(int pad) const {
    // Pads are numbered from 1; any number other than 1 or 2, or beyond the count open, has no
    // controller.
    if (pad < 1 || pad > 2 || pad > static_cast<int>(controllers_.size())) return nullptr;
    return controllers_[pad - 1];
}

int Joypads::buttons(int pad) const {
    SDL_GameController* c = controller(pad);
    if (!c) return 0;
    int x = 0;
    int y = 0;
    // The stick is read first so that a stick past the dead zone counts like the matching d-pad
    // direction.
    stick(pad, &x, &y);
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    const auto pressed = pressedThisFrame_.find(id);
    const Uint32 pressedBits = pressed == pressedThisFrame_.end() ? 0 : pressed->second;
    const auto held = [c, pressedBits](SDL_GameControllerButton button) {
        return SDL_GameControllerGetButton(c, button) != 0 || (pressedBits >> button & 1u) != 0;
    };
    int bits = 0;
    // Positive y on the stick is down and negative y is up.
    if (held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > 0) bits |= PadDown;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < 0) bits |= PadLeft;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > 0) bits |= PadRight;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < 0) bits |= PadUp;
    if (held(SDL_CONTROLLER_BUTTON_A)) bits |= PadButton1;
    return bits;
}

void Joypads::stick(int pad, int* x, int* y) const {
    SDL_GameController* c = controller(pad);
    *x = c ? padAxisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX)) : 0;
    *y = c ? padAxisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY)) : 0;
}
