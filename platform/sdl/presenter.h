// Shows the 640 x 480 XRGB8888 canvas in the window, scaled to the largest
// size that fits with nearest sampling and letterboxed with black bars. The
// ways to get it there, in the order they are tried:
// - SDL's renderer, the picture uploaded to a streaming texture that it
//   scales to a logical size: kept where the renderer is hardware-accelerated;
// - the window surface, scaled into by our own code (LetterboxScaler): where
//   SDL would draw through a software rasteriser (Mesa's llvmpipe, softpipe,
//   swrast) or has no accelerated renderer; it costs the least on the CPU;
// - SDL's software renderer: where the window surface is not 32-bit xRGB;
// - SDL's renderer even where it draws in software: where the window has no
//   framebuffer of its own (Wayland, KMS/DRM) or none of 32 bits.
// Where the machine has no graphics device the choice is made without loading
// an OpenGL driver: a software rasteriser alone costs more memory (LLVM) than
// the whole game.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Presenter {
public:
    enum class Path { Renderer, SoftwareRenderer, WindowSurface };

    // The path that suits the machine, opened for the window; vsync asks for
    // presenting that waits for the vertical blank. Null when none opens,
    // with the reason in failure.
    static std::unique_ptr<Presenter> open(SDL_Window* window, bool vsync, std::string* failure);
    // One path as asked for (the benchmarks compare them).
    static std::unique_ptr<Presenter> openPath(SDL_Window* window, Path path, bool vsync,
                                               std::string* failure);

    // One way of presenting: opened, or null with the reason in failure.
    using Try = std::function<std::unique_ptr<Presenter>(std::string* failure)>;
    struct Tries {
        Try acceleratedRenderer;  // SDL's renderer, only where hardware-accelerated
        Try windowSurface;
        Try softwareRenderer;  // draws into the window surface
        Try anyRenderer;       // SDL's renderer, a software rasteriser or not
    };
    // The first of the tries that opens, in the order above, its description
    // completed with why the tries before it failed. Null when none opens,
    // with every try's reason in failure.
    static std::unique_ptr<Presenter> choose(const Tries& tries, std::string* failure);

    virtual ~Presenter() = default;
    // Shows one frame of 640 x 480 pixels; pitch in bytes.
    virtual void present(const uint32_t* pixels, int pitch) = 0;
    // Presenting waits for the vertical blank: asked for, granted and seen.
    bool waitsForVerticalBlank() const { return waitsForVerticalBlank_; }
    // The path taken and why, for the log.
    const std::string& description() const { return description_; }

protected:
    bool waitsForVerticalBlank_ = false;
    std::string description_;
};
