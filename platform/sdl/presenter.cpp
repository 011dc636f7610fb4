#include "platform/sdl/presenter.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/canvas/canvas.h"
#include "platform/sdl/letterbox_scaler.h"
#include "platform/sdl/screen_description.h"
#include "platform/sdl/sdl_error.h"

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Why OpenGL could only draw in software here, found without loading it; empty
// where a renderer may be hardware-accelerated. On Linux a hardware OpenGL
// driver works through a DRM device (/dev/dri) or NVIDIA's own device.
std::string softwareOnlyReason() {
    bool acceleratedDriver = false;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) != "software") {
            acceleratedDriver = true;
        }
    }
    if (!acceleratedDriver) return "SDL has no accelerated renderer";
#ifdef __linux__
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidiactl", error)) return "";
    const std::filesystem::directory_iterator devices("/dev/dri", error);
    if (devices != std::filesystem::directory_iterator()) return "";
    return "no graphics device in /dev/dri";
#else
    return "";
#endif
}

// The OpenGL renderer string of a renderer whose context is current.
std::string openGlRendererName() {
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Why each of SDL's render drivers, or its software one alone, cannot draw
// into the window: where every driver fails SDL says only that none matched.
std::string renderDriverFailures(SDL_Window* window, bool softwareOnly) {
    std::string failures;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
        const std::string name = info.name;
        if (softwareOnly && name != "software") continue;
        SDL_ClearError();
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, i, 0)) {
            SDL_DestroyRenderer(renderer);
            continue;
        }
        // SDL's software renderer fails without a word where the window
        // has no surface to draw into.
        std::string why = sdlError();
        if (why.empty()) why = name == "software" ? "no window surface" : "SDL gives no reason";
        failures += (failures.empty() ? "" : "; ") + (softwareOnly ? why : name + ": " + why);
    }
    return failures;
}

class RendererPresenter final : public Presenter {
public:
    RendererPresenter(SDL_Renderer* renderer, SDL_Texture* texture)
        : renderer_(renderer), texture_(texture) {}
    ~RendererPresenter() override {
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
    }

    // SDL's renderer for the window, or SDL's software renderer.
    static std::unique_ptr<RendererPresenter> create(SDL_Window* window, bool software,
                                                     std::string* failure) {
        SDL_ClearError();
        SDL_Renderer* renderer =
            SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0);
        if (!renderer) {
            const std::string sdlSays = sdlError();
            const std::string why = renderDriverFailures(window, software);
            *failure = (software ? "no software renderer: " : "no renderer: ") +
                       (why.empty() ? sdlSays : why);
            return nullptr;
        }
        SDL_RenderSetLogicalSize(renderer, ScreenWidth, ScreenHeight);
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, ScreenWidth,
                                                 ScreenHeight);
        if (!texture) {
            *failure = "cannot create the screen texture: " + sdlError();
            SDL_DestroyRenderer(renderer);
            return nullptr;
        }
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        return std::make_unique<RendererPresenter>(renderer, texture);
    }

    void present(const uint32_t* pixels, int pitch) override {
        SDL_UpdateTexture(texture_, nullptr, pixels, pitch);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    // The renderer's name, and for OpenGL the driver's renderer string.
    std::string name() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        const std::string name = info.name ? info.name : "unknown";
        if (name.rfind("opengl", 0) != 0) return name;
        return name + " on " + openGlRendererName();
    }

    // Why the renderer draws in software; empty where it is accelerated.
    std::string softwareReason() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        if (std::string(info.name) == "software" || !(info.flags & SDL_RENDERER_ACCELERATED)) {
            return "SDL's renderer draws in software";
        }
        const std::string rendererName = lowerCase(name());
        for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
            if (rendererName.find(rasteriser) != std::string::npos) {
                return "SDL's renderer " + name() + " is a software rasteriser";
            }
        }
        return "";
    }

    // Asks for presenting that waits for the vertical blank. Some drivers
    // grant it and then present at once; a few black frames show whether
    // presenting really waits (60 Hz gives 100 ms for six, racing next to
    // nothing).
    void waitForTheVerticalBlank() {
        SDL_RendererInfo info{};
        if (SDL_RenderSetVSync(renderer_, 1) != 0 || SDL_GetRendererInfo(renderer_, &info) != 0 ||
            !(info.flags & SDL_RENDERER_PRESENTVSYNC)) {
            return;
        }
        constexpr int Frames = 6;
        const Uint64 start = SDL_GetPerformanceCounter();
        for (int i = 0; i < Frames; ++i) {
            SDL_RenderClear(renderer_);
            SDL_RenderPresent(renderer_);
        }
        const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                               static_cast<double>(SDL_GetPerformanceFrequency());
        waitsForVerticalBlank_ = seconds > Frames / 120.0;
    }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
};

// Our own scaling into the window surface, which SDL then shows as it is;
// presenting never waits for the vertical blank.
class SurfacePresenter final : public Presenter {
public:
    explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

    static std::unique_ptr<SurfacePresenter> create(SDL_Window* window, std::string* failure) {
        SDL_ClearError();
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) {
            // SDL says nothing where the video driver has no framebuffer for
            // windows (Wayland, KMS/DRM) and may not use a renderer for one.
            const std::string why = sdlError();
            *failure = "no window surface: " +
                       (why.empty() ? std::string("SDL's \"") + SDL_GetCurrentVideoDriver() +
                                          "\" video driver gives windows none of their own"
                                    : why);
            return nullptr;
        }
        const Uint32 format = surface->format->format;
        if (format != SDL_PIXELFORMAT_XRGB8888 && format != SDL_PIXELFORMAT_ARGB8888) {
            *failure = std::string("the window surface is ") + SDL_GetPixelFormatName(format);
            return nullptr;
        }
        return std::make_unique<SurfacePresenter>(window);
    }

    void present(const uint32_t* pixels, int pitch) override {
        // SDL renews the surface after the window changes size.
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface || SDL_LockSurface(surface) != 0) return;
        scaler_.scale(pixels, pitch, static_cast<uint32_t*>(surface->pixels), surface->pitch,
                      surface->w, surface->h);
        SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(window_);
    }

private:
    SDL_Window* window_;
    LetterboxScaler scaler_;
};

// Without this SDL may back the window surface, and so its software
// renderer, with a texture of an OpenGL renderer.
void keepTheWindowSurfaceInSoftware() { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

}  // namespace

std::unique_ptr<Presenter> Presenter::open(SDL_Window* window, bool vsync, std::string* failure) {
    keepTheWindowSurfaceInSoftware();  // before any renderer can make the surface
    const Tries tries{
        [&](std::string* why) -> std::unique_ptr<Presenter> {
            *why = softwareOnlyReason();
            if (!why->empty()) return nullptr;
            auto renderer = RendererPresenter::create(window, false, why);
            if (!renderer) return nullptr;
            *why = renderer->softwareReason();
            if (!why->empty()) return nullptr;
            if (vsync) renderer->waitForTheVerticalBlank();
            renderer->description_ =
                "SDL's renderer " + renderer->name() + ", hardware-accelerated";
            return renderer;
        },
        [&](std::string* why) { return openPath(window, Path::WindowSurface, vsync, why); },
        [&](std::string* why) { return openPath(window, Path::SoftwareRenderer, vsync, why); },
        [&](std::string* why) {
            // SDL's default lets it back a window without a framebuffer of its
            // own with a texture, which its software renderer can draw into.
            SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
            return openPath(window, Path::Renderer, vsync, why);
        }};
    return choose(tries, failure);
}

std::unique_ptr<Presenter> Presenter::choose(const Tries& tries, std::string* failure) {
    const Try* const order[] = {&tries.acceleratedRenderer, &tries.windowSurface,
                                &tries.softwareRenderer, &tries.anyRenderer};
    std::string failures;
    for (const Try* attempt : order) {
        std::string why;
        if (auto presenter = (*attempt)(&why)) {
            if (attempt == &tries.anyRenderer) {
                presenter->description_ +=
                    ", since neither the window surface nor SDL's software renderer can be had";
            }
            if (!failures.empty()) presenter->description_ += " (" + failures + ")";
            return presenter;
        }
        failures += (failures.empty() ? "" : "; ") + why;
    }
    *failure = failures;
    return nullptr;
}

std::unique_ptr<Presenter> Presenter::openPath(SDL_Window* window, Path path, bool vsync,
                                               std::string* failure) {
    // SDL's renderer draws without the window surface; it keeps the setting
    // it finds, SDL's default in the last of open()'s tries.
    if (path != Path::Renderer) keepTheWindowSurfaceInSoftware();
    if (path == Path::WindowSurface) {
        auto surface = SurfacePresenter::create(window, failure);
        if (surface) {
            // Said for the window's size now, as the screen line is.
            int width = 0;
            int height = 0;
            SDL_GetWindowSizeInPixels(window, &width, &height);
            surface->description_ =
                "the window surface, the picture " + pictureScale(width, height) + " by the game";
        }
        return surface;
    }
    const bool software = path == Path::SoftwareRenderer;
    auto renderer = RendererPresenter::create(window, software, failure);
    if (!renderer) return nullptr;
    if (vsync) renderer->waitForTheVerticalBlank();
    renderer->description_ =
        software ? "SDL's software renderer" : "SDL's renderer " + renderer->name();
    return renderer;
}
