// The 640 x 480 screen in memory (XRGB8888, the top byte always 0) and the
// drawing operations of the kit, done in software.
//
// Sampling rule: a screen pixel (X, Y) is covered by a draw when its centre
// (X + 0.5, Y + 0.5), mapped back into the picture, falls inside the drawn
// rectangle of the picture, and it takes the picture's pixel that contains
// that point (nearest-pixel sampling). Unscaled, unrotated draws are the
// special case in which pixel (X, Y) takes source pixel (X − x, Y − y), so
// every path covers the same pixels for the same placement. Positions along a
// row are stepped in 32.32 fixed point from the exact position of the row's
// first pixel, so a centre that falls exactly on an edge between two pixels
// of a scaled or turned picture takes one of the two. A picture shrunk so far
// (about a million times) or a row so far from it that the fixed-point walk
// would overflow has its few reachable pixels mapped one by one in floating
// point instead.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas/blend_span.h"
#include "platform/canvas/picture.h"

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// The part of a picture outside which a draw using its alpha channel, in
// this style, leaves the screen as it is: every weight divide255(α·p) is 0
// there. A negative width means the whole picture.
Picture::Bounds visibleBounds(const Picture& picture, const BlendStyle& style);

class Canvas {
public:
    Canvas();

    const uint32_t* pixels() const {
        finishClearing();
        return pixels_.data();
    }
    uint32_t pixel(int x, int y) const { return pixels()[y * ScreenWidth + x]; }
    // Row stride in pixels.
    static constexpr int stride() { return ScreenWidth; }

    // To black. A row is cleared when it is first read or drawn on, or never
    // when plain copies (BlendNone without transparency) cover it whole first,
    // as the magma does every frame of a match.
    void clear();

    // Values outside 0..255 are clamped; an unknown mode counts as BlendNone.
    void setBlendMode(int mode, int parameter);
    void setBrightness(int red, int green, int blue);
    const BlendStyle& style() const { return style_; }

    // Top-left corner at (x, y).
    void drawPicture(int x, int y, const Picture& picture, bool transparent);
    // The source rectangle (srcX, srcY, width, height), clipped to the
    // picture, with its top-left corner at (x, y); mirrored flips it
    // horizontally within itself.
    void drawPicturePart(int x, int y, int srcX, int srcY, int width, int height,
                         const Picture& picture, bool transparent, bool mirrored);
    // The picture's point (pivotX, pivotY) lands on the screen point (x, y);
    // scaled by scale and turned by angle (radians, clockwise on the screen)
    // about it. Mirrored flips the picture horizontally first; the pivot is a
    // point of the flipped picture. Scale 0 draws nothing.
    void drawPictureRotated(int x, int y, int pivotX, int pivotY, double scale, double angle,
                            const Picture& picture, bool transparent, bool mirrored);
    // Top-left corner at (x, y), scaled by scaleX across and scaleY down.
    void drawPictureScaled(int x, int y, double scaleX, double scaleY, const Picture& picture,
                           bool transparent);

private:
    struct Rect {
        int x, y, width, height;
    };
    // Maps a screen point t back into the picture, relative to the source
    // rectangle's top-left corner, from an origin o on the screen:
    //   u = u0 + uX·(tx − ox) + uY·(ty − oy),  v = v0 + vX·(tx − ox) + vY·(ty − oy).
    struct Mapping {
        double ox, oy, u0, uX, uY, v0, vX, vY;
    };

    void drawMapped(const Picture& picture, Rect source, bool transparent, bool mirrored,
                    Mapping mapping);
    // The part of source outside which the picture, drawn in the current
    // style, leaves the screen as it is.
    Rect visiblePart(const Picture& picture, Rect source) const;
    void blitRows(int x, int y, const Picture& picture, Rect source, bool transparent,
                  bool mirrored);
    SpanBlender blender(const Picture& picture, bool transparent) const;
    AlphaSource alphaSource(const Picture& picture, bool transparent) const;

    // Clears what plain copies have not covered of rows [top, bottom).
    void clearRows(int top, int bottom) const;
    void finishClearing() const { clearRows(0, ScreenHeight); }
    // Notes that a plain copy covers [left, right) of a row still to be cleared.
    void coverRow(int row, int left, int right);

    // Cleared lazily, so reading clears: mutable.
    mutable std::vector<uint32_t> pixels_;
    // Per row still to be cleared, the one run that plain copies have
    // covered since (empty when left == right).
    struct Uncleared {
        bool pending = false;
        int left = 0, right = 0;
    };
    mutable std::vector<Uncleared> uncleared_;
    mutable int unclearedRows_ = 0;
    std::vector<uint32_t> rowBuffer_;  // sampled source pixels of one screen row
    std::vector<int32_t> columns_;     // source columns of an unturned scaled draw
    BlendStyle style_;
};
