// Drawing a frame with pixman, as close to the Canvas as pixman comes:
// premultiplied sources (pure black made transparent for pictures without
// alpha), solid masks for the blend parameter and the draw brightness,
// nearest-filter transforms, each picture cropped to the part that can
// change the screen (visibleBounds) and no clear of what plain copies cover
// (the magma), as on the Canvas. pixman has no saturating subtraction:
// BlendSub uses its difference, BlendMulAlpha its multiply. Mirrored draws
// (the game makes none) are drawn unmirrored.
#pragma once

#include <pixman.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "bench/long_run_play.h"
#include "platform/canvas/picture.h"

// Where a drawn pixel's alpha comes from, as in the Canvas.
enum class PixmanSource { Opaque, Channel, BlackKey };

// pixman images of pictures or of parts of them, made once and kept.
class PixmanImages {
public:
    PixmanImages() = default;
    PixmanImages(const PixmanImages&) = delete;
    PixmanImages& operator=(const PixmanImages&) = delete;
    ~PixmanImages();
    // The rectangle (x, y, width, height) of the picture.
    pixman_image_t* of(const Picture& picture, PixmanSource source, int x, int y, int width,
                       int height);
    pixman_image_t* of(const Picture& picture, PixmanSource source) {
        return of(picture, source, 0, 0, picture.width, picture.height);
    }
    // A solid mask: the parameter as alpha, times the brightness per channel.
    pixman_image_t* mask(int parameter, int red = 255, int green = 255, int blue = 255);

private:
    std::map<std::tuple<const Picture*, PixmanSource, int, int, int, int>, pixman_image_t*> images_;
    std::map<std::tuple<int, int, int, int>, pixman_image_t*> masks_;
    std::vector<std::unique_ptr<uint32_t[]>> buffers_;
};

// src's rectangle (srcX, srcY, width, height) with its corner on (x, y), clipped to the screen.
void compositeClipped(pixman_op_t op, pixman_image_t* src, pixman_image_t* mask,
                      pixman_image_t* dst, int x, int y, int srcX, int srcY, int width, int height);

// Draws a width x height src with its point (pivotX, pivotY) on (x, y),
// scaled and turned, through a nearest-filter transform.
void compositeTransformed(pixman_op_t op, pixman_image_t* src, pixman_image_t* mask,
                          pixman_image_t* dst, int width, int height, int x, int y, int pivotX,
                          int pivotY, double scale, double angle);

// Draws the recorded calls onto a 640 x 480 x8r8g8b8 destination.
void drawWithPixman(const RecordedFrame& frame, PixmanImages& images, pixman_image_t* dst);
