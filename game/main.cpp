// The program's entry (WinMain on Windows, main elsewhere) and the one place
// that wires the program: it creates the SDL backend and installs it under
// the kit before the game runs.
#include "fresh_run.h"
#include "main_loop.h"
#include "platform/sdl/sdl_backend.h"

namespace {
int runOnSdl() {
    SdlBackend backend;
    const FreshRun run(backend);
    return runGame();
}
}  // namespace

#if defined(_WIN32)
#include <windows.h>
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return runOnSdl(); }
#else
int main() { return runOnSdl(); }
#endif
