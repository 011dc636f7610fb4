/*
 * Draws UTF-8 text on a Canvas through one font that SDL_ttf opens on first use. fontFile asks
 * fontconfig for a font file, trying IPAGothic first and the generic monospace family second. open
 * starts SDL_ttf and loads that file lazily, and failureLogged_ keeps a failure to one log line.
 * draw renders each string as an 8-bit solid surface and turns it into a Picture of opaque ink on
 * a transparent background, which the canvas scales and blends. release closes the font and
 * SDL_ttf, so the next draw starts over.
 */
#include "platform/software/text_renderer.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "platform/address_sanitizer.h"
#include "platform/canvas/canvas.h"
#include "platform/common/log.h"

namespace {

// Point size handed to TTF_OpenFont.
constexpr int FontPixels = 16;

// The file of fontconfig's best match for family. For a named family the
// match must be that family; for the generic "monospace" whatever fontconfig
// takes for it will do.
std::string fontFile(const std::string& family) {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    // An unparsable name gives an empty string, which the caller treats as no font.
    if (!pattern) return file;
    // The configuration and default substitutions must fill the pattern before FcFontMatch, or
    // aliases such as monospace would not resolve to real faces.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* path = nullptr;
        FcChar8* matchedFamily = nullptr;
        // FcFontMatch can return the closest face of another family, so a named family must match
        // exactly; otherwise a missing IPAGothic would never reach the monospace fallback.
        const bool familyMatches =
            family == "monospace" ||
            (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
             FcStrCmpIgnoreCase(matchedFamily, reinterpret_cast<const FcChar8*>(family.c_str())) ==
                 0);
        // path points into match, so it is copied into the string before match is destroyed.
        if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace

#if FLOE_ADDRESS_SANITIZER
// fontconfig loses a few bytes for good while it parses its configuration;
// the leak checker is told so that sanitized builds that draw text stay clean.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

TextRenderer::TextRenderer() = default;

TextRenderer::~TextRenderer() { release(); }

void TextRenderer::release() {
    if (font_) TTF_CloseFont(static_cast<TTF_Font*>(font_));
    font_ = nullptr;
    // TTF_Quit runs only if this object started SDL_ttf.
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
}

bool TextRenderer::open() {
    // Once a font is open, repeated draws skip all setup.
    if (font_) return true;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            // failureLogged_ is never reset, even by release, so later failures stay silent.
            if (!failureLogged_)
                kitlog::line(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
            failureLogged_ = true;
            return false;
        }
        ttfStarted_ = true;
    }
    std::string file = fontFile("IPAGothic");
    if (file.empty()) file = fontFile("monospace");
    if (!file.empty()) font_ = TTF_OpenFont(file.c_str(), FontPixels);
    if (!font_) {
        if (!failureLogged_)
            kitlog::line(
                "text: no font found (IPAGothic or any monospace face); text is not drawn");
        failureLogged_ = true;
        return false;
    }
    // Monochrome hinting suits the solid rendering, which has no anti-aliasing.
    TTF_SetFontHinting(static_cast<TTF_Font*>(font_), TTF_HINTING_MONO);
    return true;
}

void TextRenderer::draw(Canvas& canvas, int x, int y, double scaleX, double scaleY,
                        unsigned int colour, const std::string& text) {
    if (text.empty() || !open()) return;
    // The glyphs are rendered in white because only zero against non-zero indices matters below;
    // the real colour is applied as ink.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Solid(static_cast<TTF_Font*>(font_), text.c_str(), white);
    if (!surface) return;
    // A solid rendering is 8-bit: index 0 the background, anything else ink.
    Picture glyphs;
    glyphs.width = surface->w;
    glyphs.height = surface->h;
    glyphs.hasAlpha = true;
    glyphs.pixels.resize(size_t(surface->w) * surface->h);
    // The top byte of colour is dropped and the alpha is forced to 255, for example 0x12FF8040
    // becomes 0xFF408040 with low bytes kept: 0xFFFF8040.
    const uint32_t ink = 0xFF000000u | (colour & 0xFFFFFFu);
    SDL_LockSurface(surface);
    for (int row = 0; row < surface->h; ++row) {
        // Rows are addressed by pitch, which can exceed the width.
        const auto* line = static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch;
        for (int column = 0; column < surface->w; ++column)
            glyphs.pixels[size_t(row) * surface->w + column] = line[column] ? ink : 0u;
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    // Background pixels are 0 with alpha 0, so with transparency on only the ink reaches the
    // canvas.
    canvas.drawPictureScaled(x, y, scaleX, scaleY, glyphs, true);
}
