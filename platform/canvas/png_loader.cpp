/*
 * Decodes PNG data through libpng into Picture's packed 0xAARRGGBB pixels, reads a file whole into
 * memory before decoding it, and cuts pictures into tiles. readRgba drives libpng with
 * readFromMemory as its input and onPngError as its error handler, which records the message and
 * longjmps back to readRgba's setjmp; PngRead carries all state across that jump. decodePngMemory
 * then repacks the RGBA bytes, computes the visible bounds, frees the buffers and turns each
 * failure into a reason string.
 */
#include "platform/canvas/png_loader.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Everything that lives across libpng's longjmp is plain data: no object with
// a destructor may be skipped by the jump.
struct PngRead {
    const unsigned char* data = nullptr;  // the whole file
    size_t size = 0;
    size_t offset = 0;  // where libpng reads next
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool hasAlpha = false;
    // Set when a side exceeds MaxPictureSide; decoding then stops before any pixel buffer is
    // allocated.
    bool tooLarge = false;
    unsigned char* rgba = nullptr;  // malloc'd, width·height·4 bytes
    png_bytep* rows = nullptr;      // malloc'd
    // Left empty, the failure is reported as out of memory.
    char error[256] = {};
};

void onPngError(png_structp png, png_const_charp message) {
    auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
    std::snprintf(read->error, sizeof read->error, "%s", message);
    // The handler must not return to libpng; the jump lands at readRgba's setjmp.
    png_longjmp(png, 1);
}

// Warnings are dropped and decoding goes on.
void onPngWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, size_t length) {
    auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
    // Compared against what remains rather than offset + length against size, so the sum cannot
    // overflow; every read is checked, so offset never passes size.
    if (length > read->size - read->offset) png_error(png, "unexpected end of file");
    std::memcpy(out, read->data + read->offset, length);
    read->offset += length;
}

// Reads the whole image as 8-bit RGBA rows. Returns false with read->error
// (or read->tooLarge) set; the caller frees read->rgba and read->rows.
bool readRgba(PngRead* read) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, read, onPngError, onPngWarning);
    if (!png) {
        std::snprintf(read->error, sizeof read->error, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp returns nonzero when onPngError jumps back after any later libpng failure; png and
    // info are destroyed here, info possibly null.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (!read->error[0]) std::snprintf(read->error, sizeof read->error, "out of memory");
        return false;
    }
    png_set_read_fn(png, read, readFromMemory);
    png_read_info(png, info);
    read->width = png_get_image_width(png, info);
    read->height = png_get_image_height(png, info);
    // Checked after only the header is read, so an oversized image is refused before
    // width·height·4 bytes are allocated.
    if (read->width > MaxPictureSide || read->height > MaxPictureSide) {
        read->tooLarge = true;
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    const int colourType = png_get_color_type(png, info);
    // Decided before the transforms below, which turn tRNS into a real alpha channel.
    read->hasAlpha =
        (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);

    // Whatever the file holds, deliver 8 bits of R, G, B, A per pixel.
    png_set_expand(png);  // palette to RGB, low grey depths to 8 bits, tRNS to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    // Only images without alpha get a filler byte of 255 after each pixel's RGB, so every pixel
    // ends up four bytes.
    if (!read->hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Lets png_read_image assemble interlaced passes into whole rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The repacking in decodePngMemory assumes exactly four bytes per pixel.
    if (png_get_rowbytes(png, info) != size_t{read->width} * 4)
        png_error(png, "unexpected row layout");

    const size_t rowBytes = size_t{read->width} * 4;
    // Each side is at most 16384, so rowBytes·height is at most 65536·16384 = 2^30.
    read->rgba = static_cast<unsigned char*>(std::malloc(rowBytes * read->height));
    read->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * read->height));
    // Goes through png_error so cleanup stays in one place; a buffer already allocated stays in
    // read for the caller to free.
    if (!read->rgba || !read->rows) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < read->height; ++y) read->rows[y] = read->rgba + rowBytes * y;
    png_read_image(png, read->rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool fail(std::string* reason, const std::string& text) {
    *reason = text;
    return false;
}

}  // namespace

bool decodePngMemory(const unsigned char* data, size_t size, Picture* picture,
                     std::string* reason) {
    if (size == 0) return fail(reason, "empty file");
    // Shorter data is refused before libpng sees it.
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return fail(reason, "not a PNG file");
    PngRead read;
    read.data = data;
    read.size = size;
    const bool ok = readRgba(&read);
    if (ok) {
        picture->width = static_cast<int>(read.width);
        picture->height = static_cast<int>(read.height);
        picture->hasAlpha = read.hasAlpha;
        picture->pixels.resize(size_t{read.width} * read.height);
        const unsigned char* p = read.rgba;
        for (uint32_t& pixel : picture->pixels) {
            // Bytes arrive R, G, B, A and are repacked with alpha in the top byte.
            pixel = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
            p += 4;
        }
        findVisibleBounds(*picture);
    }
    // Freed on both paths; free of a null pointer does nothing when allocation never happened.
    std::free(read.rgba);
    std::free(read.rows);
    if (ok) return true;
    if (read.tooLarge)
        return fail(reason, "picture of " + std::to_string(read.width) + " x " +
                                std::to_string(read.height) + " is over " +
                                std::to_string(MaxPictureSide) + " pixels a side");
    return fail(reason, std::string("broken or truncated PNG: ") + read.error);
}

bool decodePngFile(const std::string& filePath, Picture* picture, std::string* reason) {
    std::FILE* file = std::fopen(filePath.c_str(), "rb");
    if (!file) return fail(reason, std::string("cannot open: ") + std::strerror(errno));
    std::vector<unsigned char> bytes;
    unsigned char block[65536];
    size_t got = 0;
    // fread returns 0 both at end of file and on error; ferror below tells them apart.
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.insert(bytes.end(), block, block + got);
    const bool readError = std::ferror(file) != 0;
    // Captured before fclose, which may change errno.
    const int readErrno = errno;
    std::fclose(file);
    if (readError) return fail(reason, std::string("cannot read: ") + std::strerror(readErrno));
    return decodePngMemory(bytes.data(), bytes.size(), picture, reason);
}

bool cutTiles(const Picture& picture, int count, int across, int down, int tileWidth,
              int tileHeight, std::vector<Picture>* tiles, std::string* reason) {
    if (across <= 0 || down <= 0 || tileWidth <= 0 || tileHeight <= 0)
        return fail(reason, "empty tile grid");
    // int64_t keeps across·down from overflowing int.
    if (count <= 0 || int64_t{count} > int64_t{across} * down)
        return fail(reason, "tile count " + std::to_string(count) + " does not fit a grid of " +
                                std::to_string(across) + " x " + std::to_string(down));
    if (int64_t{across} * tileWidth > picture.width || int64_t{down} * tileHeight > picture.height)
        return fail(reason, "picture of " + std::to_string(picture.width) + " x " +
                                std::to_string(picture.height) + " is too small for " +
                                std::to_string(across) + " x " + std::to_string(down) +
                                " tiles of " + std::to_string(tileWidth) + " x " +
                                std::to_string(tileHeight));
    // Cleared only once every check has passed, so a failed call leaves tiles as they were.
    tiles->clear();
    for (int i = 0; i < count; ++i) {
        // Tile i sits at column i % across, row i / across: with across 4, tile 6 is at column 2,
        // row 1.
        const int left = (i % across) * tileWidth, top = (i / across) * tileHeight;
        Picture tile;
        tile.width = tileWidth;
        tile.height = tileHeight;
        tile.hasAlpha = picture.hasAlpha;
        tile.pixels.reserve(size_t(tileWidth) * tileHeight);
        for (int y = 0; y < tileHeight; ++y) {
            const uint32_t* row = picture.pixels.data() + size_t(top + y) * picture.width + left;
            tile.pixels.insert(tile.pixels.end(), row, row + tileWidth);
        }
        // Each tile gets bounds of its own, so a tile whose pixels all have alpha 0 gets a 0 x 0
        // visible rectangle.
        findVisibleBounds(tile);
        tiles->push_back(std::move(tile));
    }
    return true;
}
