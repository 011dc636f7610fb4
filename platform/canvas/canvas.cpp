#include "platform/canvas/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/row_sampling.h"
#include "platform/kit.h"

namespace {

// Positions inside a picture are walked in fixed point (FixedShift), rounded
// to the nearest step.
constexpr double FixedOne = double(int64_t{1} << FixedShift);
// The range of that walk, far from overflow: positions within ±2^26 pixels,
// steps within ±2^20 pixels per screen pixel. A row outside it (a picture
// shrunk about a million times, or a row far from the picture) is walked
// pixel by pixel in floating point.
constexpr double PositionLimit = 67108864.0;
constexpr double StepLimit = 1048576.0;

int clampByte(int value) { return std::clamp(value, 0, 255); }

int64_t toFixed(double value) { return static_cast<int64_t>(std::llround(value * FixedOne)); }

int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

// Narrows [lo, hi] to the X with 0 <= start + step·X < size, give or take a
// pixel at each end (rounding); leaves them when that cannot be worked out.
// Returns false when no X is left. (An empty range is not marked by moving
// hi below lo: far beyond 2^53, lo − 1 is lo.)
bool narrowRoughly(double start, double step, double size, double& lo, double& hi) {
    if (step == 0.0) return start >= 0.0 && start < size;
    double first = -start / step, last = (size - start) / step;
    if (step < 0.0) std::swap(first, last);
    if (std::isfinite(first)) lo = std::max(lo, std::floor(first) - 1.0);
    if (std::isfinite(last)) hi = std::min(hi, std::ceil(last) + 1.0);
    return lo <= hi;
}

// Narrows [lo, hi] to the X with 0 <= start + step·X <= last.
void narrow(int64_t start, int64_t step, int64_t last, int64_t& lo, int64_t& hi) {
    if (step == 0) {
        if (start < 0 || start > last) hi = lo - 1;
        return;
    }
    if (step > 0) {
        lo = std::max(lo, ceilDiv(-start, step));
        hi = std::min(hi, floorDiv(last - start, step));
    } else {
        lo = std::max(lo, ceilDiv(last - start, step));
        hi = std::min(hi, floorDiv(-start, step));
    }
}

}  // namespace

Canvas::Canvas()
    : pixels_(ScreenWidth * ScreenHeight, 0u),
      uncleared_(ScreenHeight),
      rowBuffer_(ScreenWidth),
      columns_(ScreenWidth) {}

void Canvas::clear() {
    std::fill(uncleared_.begin(), uncleared_.end(), Uncleared{true, 0, 0});
    unclearedRows_ = ScreenHeight;
}

void Canvas::clearRows(int top, int bottom) const {
    if (unclearedRows_ == 0) return;
    for (int row = top; row < bottom; ++row) {
        Uncleared& u = uncleared_[row];
        if (!u.pending) continue;
        uint32_t* line = pixels_.data() + int64_t{row} * ScreenWidth;
        std::fill(line, line + u.left, 0u);
        std::fill(line + u.right, line + ScreenWidth, 0u);
        u.pending = false;
        --unclearedRows_;
    }
}

void Canvas::coverRow(int row, int left, int right) {
    Uncleared& u = uncleared_[row];
    if (!u.pending) return;
    if (u.left == u.right) {
        u.left = left, u.right = right;
    } else if (left <= u.right && right >= u.left) {
        u.left = std::min(u.left, left), u.right = std::max(u.right, right);
    } else {
        clearRows(row, row + 1);  // a second run: clear the row now
        return;
    }
    if (u.left == 0 && u.right == ScreenWidth) u.pending = false, --unclearedRows_;
}

void Canvas::setBlendMode(int mode, int parameter) {
    const bool known = mode >= BlendNone && mode <= BlendMulAlpha;
    style_.mode = known ? mode : BlendNone;
    style_.parameter = clampByte(parameter);
}

void Canvas::setBrightness(int red, int green, int blue) {
    style_.red = clampByte(red);
    style_.green = clampByte(green);
    style_.blue = clampByte(blue);
}

AlphaSource Canvas::alphaSource(const Picture& picture, bool transparent) const {
    if (!transparent) return AlphaSource::Opaque;
    return picture.hasAlpha ? AlphaSource::Channel : AlphaSource::BlackKey;
}

SpanBlender Canvas::blender(const Picture& picture, bool transparent) const {
    return selectSpanBlender(style_, alphaSource(picture, transparent));
}

void Canvas::drawPicture(int x, int y, const Picture& picture, bool transparent) {
    blitRows(x, y, picture, Rect{0, 0, picture.width, picture.height}, transparent, false);
}

void Canvas::drawPicturePart(int x, int y, int srcX, int srcY, int width, int height,
                             const Picture& picture, bool transparent, bool mirrored) {
    // Keep the part of the rectangle that lies in the picture, where it would
    // have landed uncut.
    const int64_t left = std::max<int64_t>(srcX, 0);
    const int64_t top = std::max<int64_t>(srcY, 0);
    const int64_t right = std::min<int64_t>(int64_t{srcX} + width, picture.width);
    const int64_t bottom = std::min<int64_t>(int64_t{srcY} + height, picture.height);
    if (left >= right || top >= bottom) return;
    const int64_t screenX = mirrored ? int64_t{x} + (int64_t{srcX} + width - right)
                                     : int64_t{x} + (left - srcX);
    const int64_t screenY = int64_t{y} + (top - srcY);
    if (screenX >= ScreenWidth || screenY >= ScreenHeight) return;
    blitRows(static_cast<int>(screenX), static_cast<int>(screenY), picture,
             Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                  static_cast<int>(bottom - top)},
             transparent, mirrored);
}

void Canvas::blitRows(int x, int y, const Picture& picture, Rect source, bool transparent,
                      bool mirrored) {
    if (!mirrored && alphaSource(picture, transparent) == AlphaSource::Channel) {
        const Rect visible = visiblePart(picture, source);
        x += visible.x - source.x, y += visible.y - source.y;
        source = visible;
    }
    const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
    const int64_t x1 = std::min<int64_t>(int64_t{x} + source.width, ScreenWidth);
    const int64_t y1 = std::min<int64_t>(int64_t{y} + source.height, ScreenHeight);
    if (x0 >= x1 || y0 >= y1) return;
    const SpanBlender blend = blender(picture, transparent);
    if (!blend) return;
    const int count = static_cast<int>(x1 - x0);
    // Screen column X shows source column source.x + (X − x), or counted from
    // the right edge when mirrored.
    const int firstColumn = mirrored ? source.x + source.width - 1 - static_cast<int>(x0 - x)
                                     : source.x + static_cast<int>(x0 - x);
    // A plain copy overwrites whatever the screen holds.
    const bool plainCopy = style_.mode == BlendNone && !transparent;
    for (int64_t row = y0; row < y1; ++row) {
        if (plainCopy)
            coverRow(static_cast<int>(row), static_cast<int>(x0), static_cast<int>(x1));
        else
            clearRows(static_cast<int>(row), static_cast<int>(row) + 1);
        const uint32_t* src = picture.pixels.data() +
                              (source.y + (row - y)) * int64_t{picture.width} + firstColumn;
        if (mirrored) {
            for (int i = 0; i < count; ++i) rowBuffer_[i] = src[-i];
            src = rowBuffer_.data();
        }
        blend(pixels_.data() + row * ScreenWidth + x0, src, count, style_);
    }
}

void Canvas::drawPictureRotated(int x, int y, int pivotX, int pivotY, double scale, double angle,
                                const Picture& picture, bool transparent, bool mirrored) {
    if (scale == 0.0 || !std::isfinite(scale) || !std::isfinite(angle)) return;
    // Screen point t = (x, y) + scale·R(angle)·(p − pivot); back into the
    // picture with the transposed rotation.
    const double c = std::cos(angle) / scale, s = std::sin(angle) / scale;
    const Mapping mapping{double(x), double(y), double(pivotX), c, s, double(pivotY), -s, c};
    drawMapped(picture, Rect{0, 0, picture.width, picture.height}, transparent, mirrored, mapping);
}

void Canvas::drawPictureScaled(int x, int y, double scaleX, double scaleY, const Picture& picture,
                               bool transparent) {
    if (scaleX == 0.0 || scaleY == 0.0 || !std::isfinite(scaleX) || !std::isfinite(scaleY))
        return;
    const double ux = 1.0 / scaleX, vy = 1.0 / scaleY;
    const Mapping mapping{double(x), double(y), 0.0, ux, 0.0, 0.0, 0.0, vy};
    drawMapped(picture, Rect{0, 0, picture.width, picture.height}, transparent, false, mapping);
}

Picture::Bounds visibleBounds(const Picture& picture, const BlendStyle& style) {
    // A pixel changes the screen only where its weight divide255(α·p) is not
    // 0, that is where α·p >= 128: at α >= 2^k for the largest such k.
    const int p = style.mode == BlendNone ? 255 : std::max(style.parameter, 1);
    const int faintest = 127 / p + 1;
    int level = 0;
    while (level < 7 && 2 << level <= faintest) ++level;
    return level == 0 ? picture.visible : picture.faintlyVisible[level - 1];
}

Canvas::Rect Canvas::visiblePart(const Picture& picture, Rect source) const {
    const Picture::Bounds v = visibleBounds(picture, style_);
    if (v.width < 0) return source;
    const int left = std::max(source.x, v.x), top = std::max(source.y, v.y);
    const int right = std::min(source.x + source.width, v.x + v.width);
    const int bottom = std::min(source.y + source.height, v.y + v.height);
    return Rect{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

void Canvas::drawMapped(const Picture& picture, Rect source, bool transparent, bool mirrored,
                        Mapping m) {
    const SpanBlender blend = blender(picture, transparent);
    if (!blend) return;
    // Mirrored: the picture's u runs from its right edge, u' = width − u.
    if (mirrored) m.u0 = source.width - m.u0, m.uX = -m.uX, m.uY = -m.uY;
    // With transparency, fully transparent margins change nothing: leave them out.
    if (alphaSource(picture, transparent) == AlphaSource::Channel) {
        const Rect visible = visiblePart(picture, source);
        m.u0 -= visible.x - source.x, m.v0 -= visible.y - source.y;
        source = visible;
    }
    if (source.width <= 0 || source.height <= 0) return;

    // Rows that the picture can reach: its corners mapped onto the screen.
    // The matrix is divided by its largest entry first, so that its
    // determinant neither underflows at huge scales nor overflows at tiny ones.
    const double k = std::max({std::fabs(m.uX), std::fabs(m.uY), std::fabs(m.vX), std::fabs(m.vY)});
    if (!(k > 0.0) || !std::isfinite(k)) return;
    const double det = (m.uX / k) * (m.vY / k) - (m.uY / k) * (m.vX / k);
    if (det == 0.0 || !std::isfinite(det)) return;
    double top = HUGE_VAL, bottom = -HUGE_VAL;
    for (const double u : {0.0, double(source.width)}) {
        for (const double v : {0.0, double(source.height)}) {
            const double ty = m.oy + ((m.uX / k) * (v - m.v0) - (m.vX / k) * (u - m.u0)) / det / k;
            top = std::min(top, ty);
            bottom = std::max(bottom, ty);
        }
    }
    if (!(top <= bottom)) return;
    const int firstRow =
        static_cast<int>(std::clamp(std::floor(top) - 1.0, 0.0, double(ScreenHeight)));
    const int endRow =
        static_cast<int>(std::clamp(std::ceil(bottom) + 1.0, 0.0, double(ScreenHeight)));

    // Along a row, u and v step by fixed amounts from the exact position of
    // an anchor pixel near the origin, so that rounding cannot build up.
    const bool fixedSteps = std::fabs(m.uX) <= StepLimit && std::fabs(m.vX) <= StepLimit;
    const int64_t du = fixedSteps ? toFixed(m.uX) : 0, dv = fixedSteps ? toFixed(m.vX) : 0;
    const int64_t lastU = (int64_t{source.width} << FixedShift) - 1;
    const int64_t lastV = (int64_t{source.height} << FixedShift) - 1;
    const uint32_t* base = picture.pixels.data() + int64_t{source.y} * picture.width + source.x;
    const int64_t stride = picture.width;
    const PictureWindow window{base, stride, source.width, source.height};
    const int anchor = static_cast<int>(std::clamp(std::floor(m.ox), 0.0, double(ScreenWidth - 1)));
    const double anchorX = anchor + 0.5 - m.ox;

    // Unturned, every row has the same span and the same columns: they are
    // worked out once.
    const bool sameColumns = m.uY == 0.0 && dv == 0;
    bool columnsReady = false;

    for (int row = firstRow; row < endRow; ++row) {
        const double ey = row + 0.5 - m.oy;
        const double uAt = m.u0 + m.uX * anchorX + m.uY * ey;
        const double vAt = m.v0 + m.vX * anchorX + m.vY * ey;
        clearRows(row, row + 1);
        uint32_t* line = pixels_.data() + int64_t{row} * ScreenWidth + anchor;
        if (!fixedSteps || !(std::fabs(uAt) <= PositionLimit && std::fabs(vAt) <= PositionLimit)) {
            // Out of the walk's range: the few pixels that the row can show,
            // each mapped on its own. What is left of [lo, hi] lies on the
            // row, so it counts in ints.
            double lo = -anchor, hi = ScreenWidth - 1 - anchor;
            if (!narrowRoughly(uAt, m.uX, source.width, lo, hi) ||
                !narrowRoughly(vAt, m.vX, source.height, lo, hi))
                continue;
            const int first = static_cast<int>(lo), last = static_cast<int>(hi);
            for (int i = first; i <= last; ++i) {
                const double u = m.u0 + m.uX * (anchorX + i) + m.uY * ey;
                const double v = m.v0 + m.vX * (anchorX + i) + m.vY * ey;
                if (!(u >= 0.0 && u < source.width && v >= 0.0 && v < source.height)) continue;
                const uint32_t* pixel =
                    base + static_cast<int64_t>(v) * stride + static_cast<int64_t>(u);
                blend(line + i, pixel, 1, style_);
            }
            continue;
        }
        const int64_t uAnchor = toFixed(uAt), vAnchor = toFixed(vAt);
        // The covered pixels of the row, as offsets from the anchor: an exact
        // span, so the walk below needs no bounds test.
        int64_t lo = -anchor, hi = ScreenWidth - 1 - anchor;
        narrow(uAnchor, du, lastU, lo, hi);
        narrow(vAnchor, dv, lastV, lo, hi);
        if (lo > hi) continue;
        const int count = static_cast<int>(hi - lo + 1);
        const int64_t u = uAnchor + lo * du, v = vAnchor + lo * dv;

        const uint32_t* src = rowBuffer_.data();
        if (du == (int64_t{1} << FixedShift) && dv == 0) {
            src = base + (v >> FixedShift) * stride + (u >> FixedShift);
        } else if (sameColumns) {
            if (!columnsReady) {
                for (int i = 0; i < count; ++i)
                    columns_[i] = static_cast<int32_t>((u + i * du) >> FixedShift);
                columnsReady = true;
            }
            gatherColumns(rowBuffer_.data(), base + (v >> FixedShift) * stride, source.width,
                          columns_.data(), count);
        } else {
            sampleTurned(rowBuffer_.data(), window, u, du, v, dv, count);
        }
        blend(line + lo, src, count, style_);
    }
}
