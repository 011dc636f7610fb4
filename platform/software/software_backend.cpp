/*
 * Draws into one canvas in memory, using handles to decoded PNG pictures. A load resolves the
 * path, decodes the file and stores the picture under the next handle. A draw looks the handle up
 * and passes the picture to the canvas, with its int flags turned into bools. releaseDrawing drops
 * every picture and releases the text renderer but keeps the handle counter, so a handle from
 * before it finds nothing afterwards.
 */
#include "platform/software/software_backend.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/common/log.h"
#include "platform/common/path_resolver.h"
#include "platform/canvas/png_loader.h"
#include "platform/software/text_renderer.h"

struct SoftwareBackend::Impl {
    Canvas canvas;
    TextRenderer text;
    // std::map keeps each Picture at one address until it is erased, so the pointers that find
    // returns stay valid across later stores until releaseDrawing clears the map.
    std::map<int, Picture> pictures;
    // Counting starts at 1, so neither 0 nor the failure value -1 is ever a handle.
    int nextPicture = 1;

    const Picture* find(int handle) const {
        auto it = pictures.find(handle);
        return it == pictures.end() ? nullptr : &it->second;
    }
    int store(Picture picture) {
        // Handles only count up, so the key is always new and emplace always inserts.
        const int handle = nextPicture++;
        pictures.emplace(handle, std::move(picture));
        return handle;
    }
    // The decoded file, or false with one log line naming the path and reason.
    bool decode(const char* what, const char* path, Picture* picture) {
        std::string reason;
        // With a null path resolvePath is not called and the reason is set on the next line. An
        // empty resolved name skips decoding, so the reason logged is the one resolvePath left.
        const std::string file = path ? resolvePath(path, &reason) : std::string();
        if (!path) reason = "no path";
        if (!file.empty() && decodePngFile(file, picture, &reason)) return true;
        kitlog::loadFailed(what, path, reason);
        return false;
    }
};

SoftwareBackend::SoftwareBackend() : impl_(std::make_unique<Impl>()) {}
SoftwareBackend::~SoftwareBackend() = default;

// There is one draw target, the back buffer.
int SoftwareBackend::setDrawTarget(int) { return 0; }

int SoftwareBackend::clearScreen() {
    impl_->canvas.clear();
    return 0;
}

int SoftwareBackend::loadPicture(const char* path) {
    Picture picture;
    if (!impl_->decode("picture", path, &picture)) return -1;
    return impl_->store(std::move(picture));
}

int SoftwareBackend::loadPictureTiles(const char* path, int count, int across, int down,
                                      int tileWidth, int tileHeight, int* handles, int) {
    // The slots are marked first, so every failure below leaves all count of them at -1.
    for (int i = 0; i < count; ++i) handles[i] = -1;
    Picture picture;
    if (!impl_->decode("tile strip", path, &picture)) return -1;
    std::vector<Picture> tiles;
    std::string reason;
    if (!cutTiles(picture, count, across, down, tileWidth, tileHeight, &tiles, &reason)) {
        kitlog::loadFailed("tile strip", path, reason);
        return -1;
    }
    // Tile i gets handles[i], in the order cutTiles produced them; this relies on cutTiles
    // succeeding with count tiles.
    for (int i = 0; i < count; ++i) handles[i] = impl_->store(std::move(tiles[i]));
    return 0;
}

int SoftwareBackend::drawPicture(int x, int y, int picture, int transparent) {
    const Picture* found = impl_->find(picture);
    if (!found) return -1;
    // Any nonzero transparent counts as true.
    impl_->canvas.drawPicture(x, y, *found, transparent != 0);
    return 0;
}

int SoftwareBackend::drawPicturePart(int x, int y, int srcX, int srcY, int width, int height,
                                     int picture, int transparent, int mirrored) {
    const Picture* found = impl_->find(picture);
    if (!found) return -1;
    impl_->canvas.drawPicturePart(x, y, srcX, srcY, width, height, *found, transparent != 0,
                                  mirrored != 0);
    return 0;
}

int SoftwareBackend::drawPictureRotated(int x, int y, int pivotX, int pivotY, double scale,
                                        double angle, int picture, int transparent,
                                        int mirrored) {
    const Picture* found = impl_->find(picture);
    if (!found) return -1;
    impl_->canvas.drawPictureRotated(x, y, pivotX, pivotY, scale, angle, *found, transparent != 0,
                                     mirrored != 0);
    return 0;
}

int SoftwareBackend::setBlendMode(int mode, int parameter) {
    impl_->canvas.setBlendMode(mode, parameter);
    return 0;
}

int SoftwareBackend::setDrawBrightness(int red, int green, int blue) {
    impl_->canvas.setBrightness(red, green, blue);
    return 0;
}

unsigned int SoftwareBackend::makeColour(int red, int green, int blue) {
    const auto byte = [](int value) {
        return static_cast<unsigned int>(std::clamp(value, 0, 255));
    };
    // Each channel is clamped to 0 to 255 and packed as red, green, blue from the high byte down;
    // for example, (300, -5, 128) becomes 255, 0, 128, which is 0xFF0080.
    return byte(red) << 16 | byte(green) << 8 | byte(blue);
}

int SoftwareBackend::drawTextScaled(int x, int y, double scaleX, double scaleY,
                                    unsigned int colour, const std::string& text) {
    impl_->text.draw(impl_->canvas, x, y, scaleX, scaleY, colour, text);
    return 0;
}

Canvas& SoftwareBackend::canvas() { return impl_->canvas; }

// Null for an unknown handle; the pointer lasts until releaseDrawing.
const Picture* SoftwareBackend::picture(int handle) const { return impl_->find(handle); }

void SoftwareBackend::releaseDrawing() {
    // nextPicture is left as it is, so a load made after this call never hands out an old handle
    // again.
    impl_->pictures.clear();
    impl_->text.release();
}
