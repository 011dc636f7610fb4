// Compiled as if it were a game file: it must not build, since the game sees
// the kit alone and SDL stays below it.
#include <SDL.h>

int gameFileThatReachesSdl() { return SDL_GetTicks() != 0; }
