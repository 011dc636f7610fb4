// The game controllers, hot-pluggable: pad 1 and pad 2 are the first two
// connected, in the order they were connected.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

// Stick values within this distance of the centre (of 1000) read 0.
constexpr int PadDeadZone = 250;

// One stick axis as the game reads it: -1000..1000, 0 inside the dead zone.
int padAxisValue(Sint16 raw);

class Joypads {
public:
    Joypads() = default;
    Joypads(const Joypads&) = delete;
    Joypads& operator=(const Joypads&) = delete;
    ~Joypads();

    // Opens every controller already connected; returns their names.
    std::vector<std::string> openConnected();
    // Follows SDL_CONTROLLERDEVICEADDED, SDL_CONTROLLERDEVICEREMOVED and
    // SDL_CONTROLLERBUTTONDOWN.
    void handleEvent(const SDL_Event& event);
    // Forgets the buttons pressed in the frame before: a button pressed and
    // released again between two frames reads as held for one frame.
    void beginFrame();
    void closeAll();

    // The direction bits from the d-pad or the stick past the dead zone, and
    // the first button from the south face button; 0 without such a pad.
    int buttons(int pad) const;
    // The left stick; 0, 0 without such a pad.
    void stick(int pad, int* x, int* y) const;

private:
    // The controller of pad 1 or 2, or nullptr.
    SDL_GameController* controller(int pad) const;
    // Opens the controller at this device index unless it is open already.
    SDL_GameController* open(int deviceIndex);

    std::vector<SDL_GameController*> controllers_;
    // Per controller, one bit per SDL_GameControllerButton pressed this frame.
    std::map<SDL_JoystickID, Uint32> pressedThisFrame_;
};
