// Fuzzes the PNG decoder and the tile cutter. The input is a 20-byte header of
// five little-endian 32-bit integers (tile count, tiles across, tiles down,
// tile width, tile height) followed by the bytes of a PNG file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/canvas/png_loader.h"

namespace {

constexpr size_t HeaderSize = 20;

int32_t readInt(const uint8_t* bytes) {
    return static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 |
                                uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24);
}

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < HeaderSize) return 0;
    const int count = readInt(data), across = readInt(data + 4), down = readInt(data + 8);
    const int tileWidth = readInt(data + 12), tileHeight = readInt(data + 16);

    Picture picture;
    std::string reason;
    if (!decodePngMemory(data + HeaderSize, size - HeaderSize, &picture, &reason)) {
        check(!reason.empty());
        return 0;
    }
    check(picture.width >= 1 && picture.width <= MaxPictureSide);
    check(picture.height >= 1 && picture.height <= MaxPictureSide);
    check(picture.pixels.size() == size_t(picture.width) * size_t(picture.height));

    std::vector<Picture> tiles;
    if (!cutTiles(picture, count, across, down, tileWidth, tileHeight, &tiles, &reason)) {
        check(!reason.empty());
        return 0;
    }
    check(tiles.size() == size_t(count));
    for (const Picture& tile : tiles) {
        check(tile.width == tileWidth && tile.height == tileHeight);
        check(tile.pixels.size() == size_t(tileWidth) * size_t(tileHeight));
    }
    return 0;
}
