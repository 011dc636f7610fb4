/*
 * Redraws frames with pixman as the software Canvas would draw them, for the speed comparison.
 * PixmanImages caches premultiplied pixman copies of rectangles of Pictures, and solid masks for
 * blend strength and tint. compositeClipped and compositeTransformed place these on the 640×480
 * destination, cropped to the screen. drawWithPixman walks a RecordedFrame, carrying blend and
 * brightness state between calls, mapping each mode to a pixman operator and cropping each picture
 * to its visible part. DeferredClear holds the clear back until a draw reads the screen and fills
 * only what plain copies left uncovered.
 */
#include "bench/pixman_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/canvas.h"
#include "platform/kit.h"

namespace {

constexpr int Width = 640, Height = 480;

// Opaque pixels are kept as they are, since x8r8g8b8 ignores the top byte. Channel uses the
// pixel's own alpha. BlackKey makes pure black transparent and everything else opaque. Rounding
// example: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
uint32_t premultiplied(uint32_t pixel, PixmanSource source) {
    if (source == PixmanSource::Opaque) return pixel;
    const uint32_t a = source == PixmanSource::Channel ? pixel >> 24
                       : (pixel & 0xFFFFFFu)           ? 255u
                                                       : 0u;
    const auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | mul((pixel >> 16) & 255) << 16 | mul((pixel >> 8) & 255) << 8 |
           mul(pixel & 255);
}

// A clear that waits for the first draw that reads the screen and then fills
// only what plain copies have not covered since; so the screen is not filled
// when the magma covers it, as the Canvas does not clear it then.
class DeferredClear {
public:
    // The region is set up here and freed in the destructor. Copying is deleted so that it is
    // freed only once.
    explicit DeferredClear(pixman_image_t* dst) : dst_(dst) { pixman_region32_init(&covered_); }
    DeferredClear(const DeferredClear&) = delete;
    DeferredClear& operator=(const DeferredClear&) = delete;
    ~DeferredClear() { pixman_region32_fini(&covered_); }

    // Called at each Clear: from here on, plain copies count towards what the fill may skip.
    void start() {
        pending_ = true;
        pixman_region32_clear(&covered_);
    }
    // A copy that overwrites the rectangle whatever the screen holds.
    void cover(int x, int y, int width, int height) {
        if (pending_) pixman_region32_union_rect(&covered_, &covered_, x, y, width, height);
    }
    // Fills the screen minus the covered region. When one plain copy covered all 640×480, nothing
    // is left (count 0) and no fill happens. Calling it again does nothing until the next start.
    void finish() {
        if (!pending_) return;
        pending_ = false;
        pixman_region32_t rest;
        pixman_region32_init_rect(&rest, 0, 0, Width, Height);
        pixman_region32_subtract(&rest, &rest, &covered_);
        int count = 0;
        const pixman_box32_t* boxes = pixman_region32_rectangles(&rest, &count);
        const pixman_color_t black{0, 0, 0, 0xFFFF};
        if (count > 0) pixman_image_fill_boxes(PIXMAN_OP_SRC, dst_, &black, count, boxes);
        pixman_region32_fini(&rest);
    }

private:
    pixman_image_t* dst_;
    pixman_region32_t covered_;
    bool pending_ = false;
};

}  // namespace

PixmanImages::~PixmanImages() {
    for (auto& [key, image] : images_) pixman_image_unref(image);
    for (auto& [key, image] : masks_) pixman_image_unref(image);
}

// Keyed by the picture's address, source kind and rectangle, so a cached image stays valid only
// while the Picture stays in place and alive. The rectangle must lie inside the picture, since it
// is read without checks. At least one pixel is allocated so that a zero-sized rectangle still
// gets a buffer.
pixman_image_t* PixmanImages::of(const Picture& picture, PixmanSource source, int x, int y,
                                 int width, int height) {
    const auto key = std::tuple{&picture, source, x, y, width, height};
    if (auto found = images_.find(key); found != images_.end()) return found->second;
    auto pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(std::max(width * height, 1)));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels[row * width + column] =
                premultiplied(picture.pixels[(y + row) * picture.width + x + column], source);
    pixman_image_t* image =
        pixman_image_create_bits(source == PixmanSource::Opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8,
                                 width, height, pixels.get(), width * 4);
    // Nearest-neighbour sampling, so scaled and turned draws take single source pixels.
    pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
    buffers_.push_back(std::move(pixels));
    images_.emplace(key, image);
    return image;
}

// Each channel is parameter × value scaled to 16 bits. For parameter 80 at red 255: 80 × 255 × 257
// / 255 = 20560, the same as the alpha of 80 × 257. Component alpha is turned on only for a tint,
// so red, green and blue can be scaled separately.
pixman_image_t* PixmanImages::mask(int parameter, int red, int green, int blue) {
    const auto key = std::tuple{parameter, red, green, blue};
    if (auto found = masks_.find(key); found != masks_.end()) return found->second;
    const auto channel = [parameter](int value) {
        return static_cast<uint16_t>(parameter * value * 257 / 255);
    };
    const pixman_color_t colour{channel(red), channel(green), channel(blue),
                                static_cast<uint16_t>(parameter * 257)};
    pixman_image_t* image = pixman_image_create_solid_fill(&colour);
    pixman_image_set_component_alpha(image, red != 255 || green != 255 || blue != 255);
    masks_.emplace(key, image);
    return image;
}

void compositeClipped(pixman_op_t op, pixman_image_t* src, pixman_image_t* mask,
                      pixman_image_t* dst, int x, int y, int srcX, int srcY, int width,
                      int height) {
    // Crops the destination rectangle to the screen and shifts the source by the same amount. For
    // x = −100 and width 640, drawing starts at screen x 0 and source x srcX + 100, 540 wide.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(Width, x + width), y1 = std::min(Height, y + height);
    if (x0 < x1 && y0 < y1)
        pixman_image_composite32(op, src, mask, dst, srcX + x0 - x, srcY + y0 - y, 0, 0, x0, y0,
                                 x1 - x0, y1 - y0);
}

// pixman transforms map destination points to source points, so the inverse of the turn and scale
// is built. The four corners then give the screen box to composite, cropped to the screen. For a
// 64×64 picture with pivot 32, 32, scale 1 and angle 0 at 100, 100, the box is 68..132 on both
// axes.
void compositeTransformed(pixman_op_t op, pixman_image_t* src, pixman_image_t* mask,
                          pixman_image_t* dst, int width, int height, int x, int y, int pivotX,
                          int pivotY, double scale, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    // Screen to picture: u = pivotX + (c·(X − x) + s·(Y − y)) / scale, and so on.
    pixman_f_transform inverse;
    pixman_f_transform_init_identity(&inverse);
    inverse.m[0][0] = c / scale, inverse.m[0][1] = s / scale;
    inverse.m[0][2] = pivotX - (c * x + s * y) / scale;
    inverse.m[1][0] = -s / scale, inverse.m[1][1] = c / scale;
    inverse.m[1][2] = pivotY - (-s * x + c * y) / scale;
    pixman_transform transform;
    pixman_transform_from_pixman_f_transform(&transform, &inverse);
    pixman_image_set_transform(src, &transform);
    // The screen box that the turned picture covers.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const double u : {0.0, double(width)})
        for (const double v : {0.0, double(height)}) {
            const double du = (u - pivotX) * scale, dv = (v - pivotY) * scale;
            const double sx = x + c * du - s * dv, sy = y + s * du + c * dv;
            left = std::min(left, sx), right = std::max(right, sx);
            top = std::min(top, sy), bottom = std::max(bottom, sy);
        }
    const int x0 = std::max(0, int(std::floor(left))), y0 = std::max(0, int(std::floor(top)));
    const int x1 = std::min(Width, int(std::ceil(right))),
              y1 = std::min(Height, int(std::ceil(bottom)));
    if (x0 < x1 && y0 < y1)
        pixman_image_composite32(op, src, mask, dst, x0, y0, 0, 0, x0, y0, x1 - x0, y1 - y0);
    // The transform is removed because the cached image may next be drawn untransformed.
    pixman_image_set_transform(src, nullptr);
}

void drawWithPixman(const RecordedFrame& frame, PixmanImages& images, pixman_image_t* dst) {
    // The same starting state as an unblended, untinted canvas. It changes only through the
    // frame's Blend and Brightness calls.
    int mode = BlendNone, parameter = 255, red = 255, green = 255, blue = 255;
    DeferredClear clear(dst);
    for (const DrawCall& call : frame.calls) {
        if (call.kind == DrawCall::Clear) {
            clear.start();
            continue;
        }
        if (call.kind == DrawCall::Blend) {
            mode = call.mode, parameter = std::clamp(call.parameter, 0, 255);
            continue;
        }
        if (call.kind == DrawCall::Brightness) {
            red = std::clamp(call.red, 0, 255), green = std::clamp(call.green, 0, 255);
            blue = std::clamp(call.blue, 0, 255);
            continue;
        }
        const auto found = frame.pictures.find(call.picture);
        if (found == frame.pictures.end()) continue;
        const Picture& picture = found->second;
        // Non-transparent draws ignore alpha. Transparent draws use the alpha channel when the
        // picture has one and the black key otherwise.
        const PixmanSource source = !call.transparent ? PixmanSource::Opaque
                                    : picture.hasAlpha ? PixmanSource::Channel
                                                       : PixmanSource::BlackKey;
        const bool tinted = red != 255 || green != 255 || blue != 255;
        // A blended draw of strength 0 changes nothing, so it is skipped.
        if (mode != BlendNone && parameter == 0) continue;
        pixman_image_t* mask = mode == BlendNone
                                   ? (tinted ? images.mask(255, red, green, blue) : nullptr)
                                   : images.mask(parameter, red, green, blue);
        // Maps the Canvas modes onto the nearest pixman operators. An unblended opaque draw
        // becomes a plain copy with SRC.
        const pixman_op_t op = mode == BlendAdd        ? PIXMAN_OP_ADD
                               : mode == BlendSub      ? PIXMAN_OP_DIFFERENCE
                               : mode == BlendMulAlpha ? PIXMAN_OP_MULTIPLY
                               : mode == BlendNone && source == PixmanSource::Opaque
                                   ? PIXMAN_OP_SRC
                                   : PIXMAN_OP_OVER;
        // The part of the picture outside which the draw leaves the screen as it is.
        const Picture::Bounds visible = visibleBounds(picture, {mode, parameter, red, green, blue});
        // Only alpha-channel pictures with a non-negative visible width are cropped; others are
        // drawn whole.
        int left = 0, top = 0, right = picture.width, bottom = picture.height;
        if (source == PixmanSource::Channel && visible.width >= 0)
            left = visible.x, top = visible.y, right = left + visible.width,
            bottom = top + visible.height;
        if (call.kind == DrawCall::Rotated) {
            // Skips empty crops and scale 0. A turned draw reads the screen, so any pending clear
            // must be done first.
            if (left >= right || top >= bottom || call.scale == 0.0) continue;
            clear.finish();
            pixman_image_t* src = images.of(picture, source, left, top, right - left, bottom - top);
            // The pivot is moved by the crop's offset so that the cropped picture lands where the
            // whole one would have.
            compositeTransformed(op, src, mask, dst, right - left, bottom - top, call.x, call.y,
                                 call.pivotX - left, call.pivotY - top, call.scale, call.angle);
            continue;
        }
        int srcX = 0, srcY = 0, width = picture.width, height = picture.height;
        if (call.kind == DrawCall::Part)
            srcX = call.srcX, srcY = call.srcY, width = call.width, height = call.height;
        // Intersects the requested part with the visible bounds and the picture itself. The screen
        // position then moves by as much as the part's start moved.
        const int x0 = std::max({srcX, left, 0}), y0 = std::max({srcY, top, 0});
        const int x1 = std::min({srcX + width, right, picture.width});
        const int y1 = std::min({srcY + height, bottom, picture.height});
        if (x0 >= x1 || y0 >= y1) continue;
        const int x = call.x + x0 - srcX, y = call.y + y0 - srcY;
        // Only an unmasked SRC copy overwrites regardless of what is beneath, so only it may cover
        // the clear. Every other draw reads the screen and forces the clear first.
        if (op == PIXMAN_OP_SRC && !mask)
            clear.cover(x, y, x1 - x0, y1 - y0);
        else
            clear.finish();
        compositeClipped(op, images.of(picture, source), mask, dst, x, y, x0, y0, x1 - x0, y1 - y0);
    }
    // Fills whatever is still pending when no draw after the last Clear read the screen.
    clear.finish();
}
