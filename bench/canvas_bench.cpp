// Frames composited on our software Canvas and, in the same run, the nearest
// equivalent done by pixman (bench/pixman_frame.h). Reports the median
// milliseconds per frame of both and their ratio as counters (canvas_ms,
// pixman_ms, ratio; mean_diff is how far the two pictures lie apart, per
// channel). Two frames:
// - the long run's costliest pass, redrawn from its recorded calls, with
//   pixman doing the same work as the Canvas: every picture cropped to the
//   part that can change the screen, and no clear under the magma;
// - a made-up busy frame (22 bodies, 32 particles, no ice) with pixman given
//   whole pictures and a full clear, kept to compare with earlier figures.
// Run from the repository root so that the data files of Resources/ are found.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/long_run_play.h"
#include "bench/pixman_frame.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/png_loader.h"
#include "platform/kit.h"

namespace {

// Decodes a PNG file and, on failure, prints the path and the reason to stderr. A failed load is
// not reported here; it shows up later when Scene::loaded finds the picture's pixels empty.
Picture load(const char* path) {
    Picture picture;
    std::string reason;
    if (!decodePngFile(path, &picture, &reason))
        std::fprintf(stderr, "%s: %s\n", path, reason.c_str());
    return picture;
}

// Asks cutTiles for the first index + 1 tiles of the sheet (width × height each, across per row,
// one row) and keeps the last one cut. If cutTiles yields nothing, for example from an empty
// sheet, an empty Picture comes back and Scene::loaded reports it.
Picture tile(const Picture& sheet, int index, int across, int width, int height) {
    std::vector<Picture> tiles;
    std::string reason;
    cutTiles(sheet, index + 1, across, 1, width, height, &tiles, &reason);
    return tiles.empty() ? Picture{} : tiles.back();
}

// A picture drawn whole, with its top-left corner at x, y. The picture is borrowed from the Scene,
// which must outlive the sprite.
struct Sprite {
    int x, y;
    const Picture* picture;
};

// The arguments of one drawPictureRotated call, plus the blend mode (a Blend constant) and
// parameter set just before it.
struct Rotated {
    int x, y, pivotX, pivotY;
    double scale, angle;
    const Picture* picture;
    int mode, parameter;
};

// The made-up frame: magma, ice, fog, time bar and icon, 22 bodies, 2 arrows
// and 32 particles at scales 0.5 to 1.5.
struct Scene {
    // The first 640×480 tile of the magma sheet: a full screen's worth.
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
    // The four magma tiles meet at magmaX, magmaY, and the four fog tiles meet at fogOffset on
    // both axes, 800 apart. iceScale shrinks the ice, drawn about pivot 240, 240, to 200/240 ≈
    // 0.83.
    int magmaX = 200, magmaY = 150, fogOffset = 300;
    double iceScale = 200.0 / 240.0;
    std::vector<Sprite> sprites;
    std::vector<Rotated> rotated;

    // True only when every one of the ten pictures has pixels. A failed load or an empty tile
    // makes it false.
    bool loaded() const {
        for (const Picture* p :
             {&magma, &ice, &fog, &timeBar, &icon, &player, &slime, &arrow, &hit, &steam})
            if (p->pixels.empty()) return false;
        return true;
    }

    // Places the sprites by modular steps so that they spread over the screen. For i = 5: x = 110
    // + 485 mod 400 = 195, y = 60 + 265 mod 340 = 325. Sprites 0 and 1 are players and the other
    // 20 are slimes.
    Scene() {
        for (int i = 0; i < 22; ++i)
            sprites.push_back(
                {110 + (i * 97) % 400, 60 + (i * 53) % 340, i < 2 ? &player : &slime});
        // The two arrows pivot on their left edge at height 32 and are drawn without blending.
        rotated.push_back({300, 200, 0, 32, 0.5, 0.7, &arrow, BlendNone, 255});
        rotated.push_back({380, 260, 0, 32, 0.35, -2.2, &arrow, BlendNone, 255});
        // Odd particles are steam drawn with BlendAdd, and even ones are hits drawn with
        // BlendAlpha. The scale cycles 0.5, 0.75, …, 1.5. The parameter is 120 + 13i mod 120: for
        // i = 10 that is 120 + 10 = 130.
        for (int i = 0; i < 32; ++i) {
            const bool steamy = i % 2 == 1;
            rotated.push_back({40 + (i * 71) % 560, 40 + (i * 37) % 400, 64, 64,
                               0.5 + (i % 5) * 0.25, i * 0.61, steamy ? &steam : &hit,
                               steamy ? BlendAdd : BlendAlpha, 120 + (i * 13) % 120});
        }
    }
};

// Draws the made-up frame on the Canvas. With magmaX = 200 and magmaY = 150, the four 640×480
// tiles span x −440..840 and y −330..630, so together they cover the whole screen.
void drawOnCanvas(const Scene& s, Canvas& canvas) {
    canvas.clear();
    const int mx = s.magmaX, my = s.magmaY;
    for (const auto& [x, y] :
         {std::pair{mx - 640, my - 480}, {mx - 640, my}, {mx, my - 480}, {mx, my}})
        canvas.drawPicture(x, y, s.magma, false);
    canvas.drawPictureRotated(320, 240, 240, 240, s.iceScale, 0.0, s.ice, true, false);
    // The fog is mixed in at strength 80 with BlendAlpha. The blend mode stays in force until the
    // next setBlendMode.
    canvas.setBlendMode(BlendAlpha, 80);
    const int v = s.fogOffset;
    for (const auto& [x, y] : {std::pair{v - 800, v - 800}, {v - 800, v}, {v, v - 800}, {v, v}})
        canvas.drawPicture(x, y, s.fog, false);
    canvas.setBlendMode(BlendNone, 64);
    canvas.drawPicture(0, 0, s.timeBar, true);
    canvas.drawPicture(300, 0, s.icon, true);
    for (const Sprite& sprite : s.sprites)
        canvas.drawPicture(sprite.x, sprite.y, *sprite.picture, true);
    for (const Rotated& r : s.rotated) {
        canvas.setBlendMode(r.mode, r.parameter);
        canvas.drawPictureRotated(r.x, r.y, r.pivotX, r.pivotY, r.scale, r.angle, *r.picture, true,
                                  false);
    }
    // Leaves the canvas without blending, so the last particle's mode does not carry into the next
    // iteration's magma.
    canvas.setBlendMode(BlendNone, 0);
}

// The made-up frame with pixman: every picture whole.
void drawSceneWithPixman(const Scene& s, PixmanImages& images, pixman_image_t* dst) {
    // A full black clear before anything else, unlike the Canvas path. This is the extra work
    // named in the benchmark's label.
    const pixman_box32_t screen{0, 0, 640, 480};
    const pixman_color_t black{0, 0, 0, 0xFFFF};
    pixman_image_fill_boxes(PIXMAN_OP_SRC, dst, &black, 1, &screen);
    // Composites a whole picture at x, y, cropped to the screen. Pictures are converted once and
    // cached in images.
    const auto blit = [&](pixman_op_t op, const Picture& picture, PixmanSource source,
                          pixman_image_t* mask, int x, int y) {
        compositeClipped(op, images.of(picture, source), mask, dst, x, y, 0, 0, picture.width,
                         picture.height);
    };
    const int mx = s.magmaX, my = s.magmaY;
    for (const auto& [x, y] :
         {std::pair{mx - 640, my - 480}, {mx - 640, my}, {mx, my - 480}, {mx, my}})
        blit(PIXMAN_OP_SRC, s.magma, PixmanSource::Opaque, nullptr, x, y);
    // The ice is passed as a 480×480 source, turned and scaled about 240, 240 and drawn over the
    // screen by its alpha channel.
    compositeTransformed(PIXMAN_OP_OVER, images.of(s.ice, PixmanSource::Channel), nullptr, dst, 480,
                         480, 320, 240, 240, 240, s.iceScale, 0.0);
    const int v = s.fogOffset;
    for (const auto& [x, y] : {std::pair{v - 800, v - 800}, {v - 800, v}, {v, v - 800}, {v, v}})
        blit(PIXMAN_OP_OVER, s.fog, PixmanSource::Opaque, images.mask(80), x, y);
    blit(PIXMAN_OP_OVER, s.timeBar, PixmanSource::Channel, nullptr, 0, 0);
    blit(PIXMAN_OP_OVER, s.icon, PixmanSource::Channel, nullptr, 300, 0);
    for (const Sprite& sprite : s.sprites)
        blit(PIXMAN_OP_OVER, *sprite.picture, PixmanSource::Channel, nullptr, sprite.x, sprite.y);
    for (const Rotated& r : s.rotated) {
        // BlendAdd becomes PIXMAN_OP_ADD and every other mode becomes OVER. Only blended particles
        // get a mask, sized by their parameter.
        const pixman_op_t op = r.mode == BlendAdd ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
        compositeTransformed(op, images.of(*r.picture, PixmanSource::Channel),
                             r.mode == BlendNone ? nullptr : images.mask(r.parameter), dst,
                             r.picture->width, r.picture->height, r.x, r.y, r.pivotX, r.pivotY,
                             r.scale, r.angle);
    }
}

// The recorded frame on the Canvas.
void drawOnCanvas(const RecordedFrame& frame, Canvas& canvas) {
    // Replays each recorded call on the Canvas. A call whose picture handle has no copy in the
    // frame is skipped. Clear, Blend and Brightness change state exactly as they did in the game.
    for (const DrawCall& call : frame.calls) {
        const auto found = frame.pictures.find(call.picture);
        const Picture* picture = found == frame.pictures.end() ? nullptr : &found->second;
        switch (call.kind) {
        case DrawCall::Clear: canvas.clear(); break;
        case DrawCall::Blend: canvas.setBlendMode(call.mode, call.parameter); break;
        case DrawCall::Brightness: canvas.setBrightness(call.red, call.green, call.blue); break;
        case DrawCall::Whole:
            if (picture) canvas.drawPicture(call.x, call.y, *picture, call.transparent);
            break;
        case DrawCall::Part:
            if (picture)
                canvas.drawPicturePart(call.x, call.y, call.srcX, call.srcY, call.width,
                                       call.height, *picture, call.transparent, call.mirrored);
            break;
        case DrawCall::Rotated:
            if (picture)
                canvas.drawPictureRotated(call.x, call.y, call.pivotX, call.pivotY, call.scale,
                                          call.angle, *picture, call.transparent, call.mirrored);
            break;
        }
    }
}

// Takes the values by copy, sorts them and returns the element at size / 2, the upper middle for
// even counts: with 4 values, the third smallest. The vector must not be empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times both drawings of a frame, alternately, and reports the counters.
void compare(benchmark::State& state, const std::function<void(Canvas&)>& onCanvas,
             const std::function<void(pixman_image_t*)>& withPixman) {
    // The pixman destination wraps pixmanPixels as a 640×480 image with a stride of 640 × 4 bytes,
    // so the vector must stay alive until dst is unreferenced.
    Canvas canvas;
    std::vector<uint32_t> pixmanPixels(640 * 480);
    pixman_image_t* dst =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, 640, 480, pixmanPixels.data(), 640 * 4);
    using Clock = std::chrono::steady_clock;
    std::vector<double> canvasMs, pixmanMs;
    // Each iteration draws the Canvas and then pixman back to back, timing each separately.
    // DoNotOptimize keeps the results in use. The times go into vectors so that medians can be
    // reported instead of the framework's mean.
    for (auto _ : state) {
        const auto t0 = Clock::now();
        onCanvas(canvas);
        benchmark::DoNotOptimize(canvas.pixels());
        const auto t1 = Clock::now();
        withPixman(dst);
        benchmark::DoNotOptimize(pixmanPixels.data());
        const auto t2 = Clock::now();
        canvasMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        pixmanMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    // How far the two pictures lie apart: the mean difference per channel.
    double difference = 0;
    // Compares the low three bytes of each pixel left by the last iteration and ignores the top
    // byte, which x8r8g8b8 does not use. If every channel were off by 2, mean_diff would be 2. The
    // loop reads 640 × 480 Canvas pixels.
    for (int i = 0; i < 640 * 480; ++i)
        for (const int shift : {0, 8, 16})
            difference += std::abs(int((canvas.pixels()[i] >> shift) & 255) -
                                   int((pixmanPixels[i] >> shift) & 255));
    const double canvasMedian = median(canvasMs), pixmanMedian = median(pixmanMs);
    state.counters["canvas_ms"] = canvasMedian;
    state.counters["pixman_ms"] = pixmanMedian;
    // A ratio above 1 means the Canvas took longer than pixman.
    state.counters["ratio"] = canvasMedian / pixmanMedian;
    state.counters["mean_diff"] = difference / (640.0 * 480 * 3);
    // Released only after the comparison has read pixmanPixels.
    pixman_image_unref(dst);
}

void BM_WorstPassCanvasVersusCroppedPixman(benchmark::State& state) {
    // The long run is played once per process through the static initialiser, and any later run of
    // this benchmark reuses the recorded frame. No pass times are gathered.
    static RecordedFrame frame;
    static std::string error;
    static const bool played = playLongRun(&frame, nullptr, &error);
    if (!played) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (frame.drewText) {
        state.SkipWithError("the recorded pass draws text, which pixman cannot redraw");
        return;
    }
    // The cache of converted pictures and masks is built on the first iteration and lives for this
    // run only. Its destructor releases the pixman images.
    PixmanImages images;
    compare(
        state, [](Canvas& canvas) { drawOnCanvas(frame, canvas); },
        [&images](pixman_image_t* dst) { drawWithPixman(frame, images, dst); });
}
// Each benchmark runs for at least 3 seconds so that the medians rest on many frames.
BENCHMARK(BM_WorstPassCanvasVersusCroppedPixman)->MinTime(3.0)->Unit(benchmark::kMillisecond);

void BM_BusiestFrameCanvasVersusPixman(benchmark::State& state) {
    // The pictures are loaded once, on the first call.
    static const Scene scene;
    if (!scene.loaded()) {
        state.SkipWithError("data files missing: run from the repository root");
        return;
    }
    state.SetLabel(
        "pixman also draws the transparent and faint parts and the clear that the canvas skips");
    PixmanImages images;
    compare(
        state, [](Canvas& canvas) { drawOnCanvas(scene, canvas); },
        [&images](pixman_image_t* dst) { drawSceneWithPixman(scene, images, dst); });
}
BENCHMARK(BM_BusiestFrameCanvasVersusPixman)->MinTime(3.0)->Unit(benchmark::kMillisecond);

}  // namespace
