// Writes PNG fixtures with libpng: any colour type, bit depth, palette, tRNS
// and interlacing, from rows already packed as the file stores them.
#pragma once

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

// The rows hold each row's bytes exactly as the file stores them, sub-byte samples packed. The
// palette and its alpha are written only when not empty, and colourKey only when hasColourKey is
// set.
struct PngFixture {
    int width = 0;
    int height = 0;
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::vector<unsigned char>> rows;  // packed, 16-bit samples big-endian
    std::vector<png_color> palette;
    std::vector<unsigned char> paletteAlpha;       // tRNS of a palette
    bool hasColourKey = false;                     // tRNS of grey or RGB
    png_color_16 colourKey{};
};

// Returns false when the file cannot be opened or libpng raises an error. On an error, libpng
// jumps back to the setjmp below, which frees libpng's structures and closes the partly written
// file. The row pointers point into fixture.rows, so the fixture must stay alive until the write
// ends.
inline bool writePngFixture(const std::string& path, const PngFixture& fixture) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::vector<png_bytep> rows;
    for (const auto& row : fixture.rows) rows.push_back(const_cast<png_bytep>(row.data()));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, fixture.width, fixture.height, fixture.bitDepth, fixture.colourType,
                 fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!fixture.palette.empty())
        png_set_PLTE(png, info, fixture.palette.data(), static_cast<int>(fixture.palette.size()));
    if (!fixture.paletteAlpha.empty())
        png_set_tRNS(png, info, fixture.paletteAlpha.data(),
                     static_cast<int>(fixture.paletteAlpha.size()), nullptr);
    // For grey or RGB, tRNS carries a single colour key instead of per-entry alphas.
    if (fixture.hasColourKey) png_set_tRNS(png, info, nullptr, 0, &fixture.colourKey);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}
