// SDL's message for its last failure, for the log.
#pragma once

#include <SDL.h>

#include <string>

inline std::string sdlError() { return SDL_GetError(); }
