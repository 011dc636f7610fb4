// DirectInput key codes to SDL scancodes, by physical key position.
//
// The game's key codes are those of a Japanese 106/109 keyboard, so keys are
// placed where they sit on that keyboard: the at-sign key 0x91 is the key
// right of P (SDL_SCANCODE_LEFTBRACKET), the colon key 0x92 the key right of
// the semicolon key (SDL_SCANCODE_APOSTROPHE), and the right-bracket key 0x1B
// the key right of that, which is SDL_SCANCODE_BACKSLASH on most systems and
// SDL_SCANCODE_NONUSHASH on some ISO keyboards: both count. Following the
// same layout, the left-bracket code 0x1A is the key right of the at-sign key
// (SDL_SCANCODE_RIGHTBRACKET). Main Return 0x1C and keypad Enter 0x9C are
// different keys.
#pragma once

#include <SDL_scancode.h>

struct KeyScancodes {
    SDL_Scancode primary = SDL_SCANCODE_UNKNOWN;
    SDL_Scancode alternate = SDL_SCANCODE_UNKNOWN;
};

// Both members are SDL_SCANCODE_UNKNOWN for a code no key has.
KeyScancodes scancodesForKeyCode(int keyCode);
