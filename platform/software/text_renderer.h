// Text in the kit's default font: a monospaced Japanese Gothic face at 16
// pixels without anti-aliasing (IPAGothic found through fontconfig, any
// monospace face otherwise), drawn through a Canvas with nearest-pixel scaling.
#pragma once

#include <string>

class Canvas;

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws UTF-8 text with its top-left corner at (x, y), scaled by scaleX
    // and scaleY, in colour 0x00RRGGBB, with the canvas's blend mode and
    // brightness. Without a font nothing is drawn (and the log says so once).
    void draw(Canvas& canvas, int x, int y, double scaleX, double scaleY, unsigned int colour,
              const std::string& text);
    // Closes the font; the next draw opens it again.
    void release();

private:
    bool open();

    void* font_ = nullptr;  // TTF_Font
    bool ttfStarted_ = false;
    bool failureLogged_ = false;
};
