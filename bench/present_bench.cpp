// The cost of presenting one 640 x 480 frame in a 1280 x 960 window (the
// picture uploaded and scaled up 2x) by each presenting path: SDL's renderer
// (OpenGL where the display offers it), SDL's software renderer, and the
// window surface scaled by our own code. Needs a display: run under Xvfb, e.g.
//   xvfb-run -s "-screen 0 1280x960x24" build/release/bench/frame_bench --benchmark_filter=Present
// Each result's label names what drew it; the renderer path draws on
// threads of the driver as well, so compare the real times. Mesa's software
// rasteriser on one core: LP_NUM_THREADS=0 taskset -c 0 ...
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/sdl/presenter.h"

namespace {

constexpr int TargetWidth = 1280;
constexpr int TargetHeight = 960;

// A frame with some of everything: every row differs, every pixel too.
std::vector<uint32_t> testFrame() {
    std::vector<uint32_t> pixels(static_cast<size_t>(ScreenWidth) * ScreenHeight);
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            pixels[static_cast<size_t>(y) * ScreenWidth + x] =
                static_cast<uint32_t>(x * 0x010203 + y * 0x030201) & 0xFFFFFFu;
    return pixels;
}

void presentFrame(benchmark::State& state, Presenter::Path path) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string reason = "no display (run under Xvfb): " + std::string(SDL_GetError());
        state.SkipWithError(reason.c_str());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("present_bench", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, TargetWidth, TargetHeight, 0);
    std::string failure = window ? "" : SDL_GetError();
    std::unique_ptr<Presenter> presenter =
        window ? Presenter::openPath(window, path, false, &failure) : nullptr;
    if (presenter) {
        const std::vector<uint32_t> frame = testFrame();
        const int pitch = ScreenWidth * static_cast<int>(sizeof(uint32_t));
        presenter->present(frame.data(), pitch);  // the first frame sets up lazily
        for (auto _ : state) presenter->present(frame.data(), pitch);
        state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + ": " + presenter->description());
    } else {
        state.SkipWithError(failure.c_str());
    }
    presenter.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_PresentRendererTexture(benchmark::State& state) {
    presentFrame(state, Presenter::Path::Renderer);
}
void BM_PresentSoftwareRenderer(benchmark::State& state) {
    presentFrame(state, Presenter::Path::SoftwareRenderer);
}
void BM_PresentWindowSurface(benchmark::State& state) {
    presentFrame(state, Presenter::Path::WindowSurface);
}

}  // namespace

BENCHMARK(BM_PresentRendererTexture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PresentSoftwareRenderer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PresentWindowSurface)->Unit(benchmark::kMillisecond)->UseRealTime();
