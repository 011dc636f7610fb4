// The busiest frame of a match composited on our software Canvas and, in the
// same run, the nearest equivalent done by pixman (premultiplied sources,
// solid masks for the constant alphas, nearest-filter transforms). Reports
// the median milliseconds per frame of both and their ratio as counters
// (canvas_ms, pixman_ms, ratio; mean_diff is how far the two pictures lie
// apart, per channel). Run from the
// repository root so that the data files of Resources/ are found.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/kit.h"
#include "platform/canvas/png_loader.h"

namespace {

Picture load(const char* path) {
    Picture picture;
    std::string reason;
    if (!decodePngFile(path, &picture, &reason)) std::fprintf(stderr, "%s: %s\n", path, reason.c_str());
    return picture;
}

Picture tile(const Picture& sheet, int index, int across, int width, int height) {
    std::vector<Picture> tiles;
    std::string reason;
    cutTiles(sheet, index + 1, across, 1, width, height, &tiles, &reason);
    return tiles.empty() ? Picture{} : tiles.back();
}

struct Sprite {
    int x, y;
    const Picture* picture;
};

struct Rotated {
    int x, y, pivotX, pivotY;
    double scale, angle;
    const Picture* picture;
    int mode, parameter;
};

// The frame: magma, ice, fog, time bar and icon, 22 bodies, 2 arrows and 32
// particles, as the match draws them at its busiest.
struct Scene {
    Picture magma = tile(load("Resources/anim/maguma.png"), 0, 6, 640, 480);
    Picture ice = load("Resources/image/ice.png");
    Picture fog = load("Resources/fog/fog_4.png");
    Picture timeBar = load("Resources/image/time.png");
    Picture icon = load("Resources/image/icon.png");
    Picture player = tile(load("Resources/anim/player.png"), 0, 8, 64, 64);
    Picture slime = tile(load("Resources/anim/slime.png"), 1, 6, 64, 64);
    Picture arrow = load("Resources/anim/arrow.png");
    Picture hit = load("Resources/image/hit.png");
    Picture steam = load("Resources/image/steam.png");
    int magmaX = 200, magmaY = 150, fogOffset = 300;
    double iceScale = 200.0 / 240.0;
    std::vector<Sprite> sprites;
    std::vector<Rotated> rotated;

    bool loaded() const {
        for (const Picture* p : {&magma, &ice, &fog, &timeBar, &icon, &player, &slime, &arrow, &hit, &steam})
            if (p->pixels.empty()) return false;
        return true;
    }

    Scene() {
        for (int i = 0; i < 22; ++i)
            sprites.push_back({110 + (i * 97) % 400, 60 + (i * 53) % 340, i < 2 ? &player : &slime});
        rotated.push_back({300, 200, 0, 32, 0.5, 0.7, &arrow, BlendNone, 255});
        rotated.push_back({380, 260, 0, 32, 0.35, -2.2, &arrow, BlendNone, 255});
        for (int i = 0; i < 32; ++i) {
            const bool steamy = i % 2 == 1;
            rotated.push_back({40 + (i * 71) % 560, 40 + (i * 37) % 400, 64, 64, 0.5 + (i % 5) * 0.25,
                               i * 0.61, steamy ? &steam : &hit, steamy ? BlendAdd : BlendAlpha,
                               120 + (i * 13) % 120});
        }
    }
};

void drawOnCanvas(const Scene& s, Canvas& canvas) {
    canvas.clear();
    const int mx = s.magmaX, my = s.magmaY;
    for (const auto& [x, y] : {std::pair{mx - 640, my - 480}, {mx - 640, my}, {mx, my - 480}, {mx, my}})
        canvas.drawPicture(x, y, s.magma, false);
    canvas.drawPictureRotated(320, 240, 240, 240, s.iceScale, 0.0, s.ice, true, false);
    canvas.setBlendMode(BlendAlpha, 80);
    const int v = s.fogOffset;
    for (const auto& [x, y] : {std::pair{v - 800, v - 800}, {v - 800, v}, {v, v - 800}, {v, v}})
        canvas.drawPicture(x, y, s.fog, false);
    canvas.setBlendMode(BlendNone, 64);
    canvas.drawPicture(0, 0, s.timeBar, true);
    canvas.drawPicture(300, 0, s.icon, true);
    for (const Sprite& sprite : s.sprites) canvas.drawPicture(sprite.x, sprite.y, *sprite.picture, true);
    for (const Rotated& r : s.rotated) {
        canvas.setBlendMode(r.mode, r.parameter);
        canvas.drawPictureRotated(r.x, r.y, r.pivotX, r.pivotY, r.scale, r.angle, *r.picture, true, false);
    }
    canvas.setBlendMode(BlendNone, 0);
}

// pixman images of the scene's pictures: premultiplied ARGB, or the colour
// alone (x8r8g8b8) where the frame draws without transparency.
struct PixmanScene {
    std::vector<std::vector<uint32_t>> buffers;
    pixman_image_t* magma;
    pixman_image_t* ice;
    pixman_image_t* fog;
    pixman_image_t* timeBar;
    pixman_image_t* icon;
    std::vector<pixman_image_t*> sprites, rotated;
    std::vector<pixman_image_t*> owned;

    pixman_image_t* image(const Picture& p, bool premultiplied) {
        std::vector<uint32_t> pixels = p.pixels;
        if (premultiplied)
            for (uint32_t& px : pixels) {
                const uint32_t a = px >> 24;
                const auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
                px = a << 24 | mul((px >> 16) & 255) << 16 | mul((px >> 8) & 255) << 8 | mul(px & 255);
            }
        buffers.push_back(std::move(pixels));
        pixman_image_t* img = pixman_image_create_bits(premultiplied ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8,
                                                       p.width, p.height, buffers.back().data(), p.width * 4);
        owned.push_back(img);
        return img;
    }

    explicit PixmanScene(const Scene& s) {
        buffers.reserve(64);
        magma = image(s.magma, false);
        ice = image(s.ice, true);
        fog = image(s.fog, false);
        timeBar = image(s.timeBar, true);
        icon = image(s.icon, true);
        pixman_image_t* player = image(s.player, true);
        pixman_image_t* slime = image(s.slime, true);
        pixman_image_t* arrow = image(s.arrow, true);
        pixman_image_t* hit = image(s.hit, true);
        pixman_image_t* steam = image(s.steam, true);
        for (const Sprite& sprite : s.sprites) sprites.push_back(sprite.picture == &s.player ? player : slime);
        for (const Rotated& r : s.rotated)
            rotated.push_back(r.picture == &s.arrow ? arrow : r.picture == &s.steam ? steam : hit);
        for (pixman_image_t* img : {ice, player, slime, arrow, hit, steam})
            pixman_image_set_filter(img, PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
    ~PixmanScene() {
        for (pixman_image_t* img : owned) pixman_image_unref(img);
    }
};

pixman_image_t* solidAlpha(int parameter) {
    const pixman_color_t colour{0, 0, 0, static_cast<uint16_t>(parameter * 257)};
    return pixman_image_create_solid_fill(&colour);
}

// Draws src with its point (pivotX, pivotY) on (x, y), scaled and turned,
// through pixman's nearest-filter transform.
void compositeTransformed(pixman_op_t op, pixman_image_t* src, pixman_image_t* mask, pixman_image_t* dst,
                          int width, int height, int x, int y, int pivotX, int pivotY, double scale,
                          double angle) {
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
    const int x1 = std::min(640, int(std::ceil(right))), y1 = std::min(480, int(std::ceil(bottom)));
    if (x0 < x1 && y0 < y1)
        pixman_image_composite32(op, src, mask, dst, x0, y0, 0, 0, x0, y0, x1 - x0, y1 - y0);
    pixman_image_set_transform(src, nullptr);
}

void drawWithPixman(const Scene& s, PixmanScene& p, pixman_image_t* dst, pixman_image_t* fogMask,
                    const std::vector<pixman_image_t*>& particleMasks) {
    const pixman_box32_t screen{0, 0, 640, 480};
    const pixman_color_t black{0, 0, 0, 0xFFFF};
    pixman_image_fill_boxes(PIXMAN_OP_SRC, dst, &black, 1, &screen);
    const auto blit = [dst](pixman_op_t op, pixman_image_t* src, pixman_image_t* mask, int x, int y, int w, int h) {
        const int x0 = std::max(0, x), y0 = std::max(0, y);
        const int x1 = std::min(640, x + w), y1 = std::min(480, y + h);
        if (x0 < x1 && y0 < y1)
            pixman_image_composite32(op, src, mask, dst, x0 - x, y0 - y, 0, 0, x0, y0, x1 - x0, y1 - y0);
    };
    const int mx = s.magmaX, my = s.magmaY;
    for (const auto& [x, y] : {std::pair{mx - 640, my - 480}, {mx - 640, my}, {mx, my - 480}, {mx, my}})
        blit(PIXMAN_OP_SRC, p.magma, nullptr, x, y, 640, 480);
    compositeTransformed(PIXMAN_OP_OVER, p.ice, nullptr, dst, 480, 480, 320, 240, 240, 240, s.iceScale, 0.0);
    const int v = s.fogOffset;
    for (const auto& [x, y] : {std::pair{v - 800, v - 800}, {v - 800, v}, {v, v - 800}, {v, v}})
        blit(PIXMAN_OP_OVER, p.fog, fogMask, x, y, 800, 800);
    blit(PIXMAN_OP_OVER, p.timeBar, nullptr, 0, 0, s.timeBar.width, s.timeBar.height);
    blit(PIXMAN_OP_OVER, p.icon, nullptr, 300, 0, s.icon.width, s.icon.height);
    for (size_t i = 0; i < s.sprites.size(); ++i)
        blit(PIXMAN_OP_OVER, p.sprites[i], nullptr, s.sprites[i].x, s.sprites[i].y, 64, 64);
    for (size_t i = 0; i < s.rotated.size(); ++i) {
        const Rotated& r = s.rotated[i];
        const pixman_op_t op = r.mode == BlendAdd ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
        compositeTransformed(op, p.rotated[i], particleMasks[i], dst, r.picture->width, r.picture->height, r.x,
                             r.y, r.pivotX, r.pivotY, r.scale, r.angle);
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_BusiestFrameCanvasVersusPixman(benchmark::State& state) {
    static const Scene scene;
    if (!scene.loaded()) {
        state.SkipWithError("data files missing: run from the repository root");
        return;
    }
    Canvas canvas;
    PixmanScene pixmanScene(scene);
    std::vector<uint32_t> pixmanPixels(640 * 480);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, 640, 480, pixmanPixels.data(), 640 * 4);
    pixman_image_t* fogMask = solidAlpha(80);
    std::vector<pixman_image_t*> particleMasks;
    for (const Rotated& r : scene.rotated) particleMasks.push_back(r.mode == BlendNone ? nullptr : solidAlpha(r.parameter));

    using Clock = std::chrono::steady_clock;
    std::vector<double> canvasMs, pixmanMs;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        drawOnCanvas(scene, canvas);
        benchmark::DoNotOptimize(canvas.pixels());
        const auto t1 = Clock::now();
        drawWithPixman(scene, pixmanScene, dst, fogMask, particleMasks);
        benchmark::DoNotOptimize(pixmanPixels.data());
        const auto t2 = Clock::now();
        canvasMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        pixmanMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    // How far the two pictures lie apart: the mean difference per channel.
    double difference = 0;
    for (int i = 0; i < 640 * 480; ++i)
        for (const int shift : {0, 8, 16})
            difference += std::abs(int((canvas.pixels()[i] >> shift) & 255) - int((pixmanPixels[i] >> shift) & 255));
    const double canvasMedian = median(canvasMs), pixmanMedian = median(pixmanMs);
    state.counters["canvas_ms"] = canvasMedian;
    state.counters["pixman_ms"] = pixmanMedian;
    state.counters["ratio"] = canvasMedian / pixmanMedian;
    state.counters["mean_diff"] = difference / (640.0 * 480 * 3);
    for (pixman_image_t* mask : particleMasks)
        if (mask) pixman_image_unref(mask);
    pixman_image_unref(fogMask);
    pixman_image_unref(dst);
}
BENCHMARK(BM_BusiestFrameCanvasVersusPixman)->MinTime(3.0)->Unit(benchmark::kMillisecond);

}  // namespace
