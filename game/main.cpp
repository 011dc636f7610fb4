// The program's entry: WinMain on Windows, main elsewhere.
#include "game/main_loop.h"

#if defined(_WIN32)
#include <windows.h>
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return runGame(); }
#else
int main() { return runGame(); }
#endif
