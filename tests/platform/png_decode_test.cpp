/*
 * Writes PNG files with the fixture writer and decodes them, checking every pixel against one ARGB
 * reference, whatever the colour type, bit depth, interlacing or transparency. Broken, missing and
 * oversized files must fail through the backend's loadPicture and loadPictureTiles with exactly
 * one log line, and every tile handle must come back as -1. A small sheet checks that tiles are
 * numbered left to right, then top to bottom. Each test runs in a temporary working directory, so
 * the fixtures are named by relative paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/canvas/canvas.h"
#include "platform/common/log.h"
#include "platform/canvas/png_loader.h"
#include "tests/canvas/drawing_only_backend.h"
#include "tests/platform/png_fixture_writer.h"
#include "tests/platform/temp_working_dir.h"
#include "tests/support/read_file.h"

namespace {

// A 9 x 9 picture also gives 81 palette entries, indices 0 to 80, which fits in an 8-bit palette.
constexpr int Side = 9;  // big enough for every pass of interlacing

// The colour reference: channels r = 28x, g = 28y, b = 3xy, alpha 3(9x + y).
unsigned char red(int x, int) { return static_cast<unsigned char>(28 * x); }
// At the largest coordinate, 8, red and green reach 224, blue 192 and alpha 240, so no channel
// wraps past 255.
unsigned char green(int, int y) { return static_cast<unsigned char>(28 * y); }
unsigned char blue(int x, int y) { return static_cast<unsigned char>(3 * x * y); }
unsigned char alpha(int x, int y) { return static_cast<unsigned char>(3 * (9 * x + y)); }
// The grey reference.
unsigned char grey(int x, int y) { return static_cast<unsigned char>(3 * (9 * x + y)); }

using Sample = std::function<std::vector<unsigned char>(int x, int y)>;

// A fixture whose pixel (x, y) is sample(x, y), 8- or 16-bit samples.
PngFixture fixture(int colourType, int bitDepth, const Sample& sample, int width = Side,
                   int height = Side) {
    PngFixture f;
    f.width = width;
    f.height = height;
    f.colourType = colourType;
    f.bitDepth = bitDepth;
    // Rows hold every sample of each pixel in turn, so this helper only suits 8- and 16-bit
    // depths; the 4-bit case below packs its rows by hand.
    for (int y = 0; y < height; ++y) {
        std::vector<unsigned char> row;
        for (int x = 0; x < width; ++x)
            for (const unsigned char value : sample(x, y)) {
                row.push_back(value);
                if (bitDepth == 16) row.push_back(value);  // v·257 scales back to v exactly
            }
        f.rows.push_back(row);
    }
    return f;
}

PngFixture paletteFixture(bool withAlpha) {
    // Pixel (x, y) holds the index y * Side + x, and entry i of the palette holds the colour of
    // pixel (i % Side, i / Side), so the decoded palette picture matches the direct RGB one.
    PngFixture f = fixture(PNG_COLOR_TYPE_PALETTE, 8, [](int x, int y) {
        return std::vector<unsigned char>{static_cast<unsigned char>(y * Side + x)};
    });
    for (int i = 0; i < Side * Side; ++i) {
        const int x = i % Side, y = i / Side;
        f.palette.push_back(png_color{red(x, y), green(x, y), blue(x, y)});
        // With alpha, tRNS gives one alpha per palette entry, in the same order as the colours.
        if (withAlpha) f.paletteAlpha.push_back(alpha(x, y));
    }
    return f;
}

// Packs into 0xAARRGGBB, the layout the decoded pixels are compared against.
uint32_t argb(unsigned a, unsigned r, unsigned g, unsigned b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// hasAlpha is what the decoder must report, and expected gives the ARGB value it must produce at
// each pixel.
struct DecodeCase {
    const char* name;
    PngFixture file;
    bool hasAlpha;
    std::function<uint32_t(int x, int y)> expected;
};

std::vector<DecodeCase> decodeCases() {
    const auto rgb = [](int x, int y) {
        return std::vector<unsigned char>{red(x, y), green(x, y), blue(x, y)};
    };
    const auto rgba = [](int x, int y) {
        return std::vector<unsigned char>{red(x, y), green(x, y), blue(x, y), alpha(x, y)};
    };
    const auto opaqueColour = [](int x, int y) {
        return argb(255, red(x, y), green(x, y), blue(x, y));
    };
    const auto clearColour = [](int x, int y) {
        return argb(alpha(x, y), red(x, y), green(x, y), blue(x, y));
    };
    const auto opaqueGrey = [](int x, int y) {
        return argb(255, grey(x, y), grey(x, y), grey(x, y));
    };
    const auto clearGrey = [](int x, int y) {
        // Alpha is 255 - grey, so pixel (0, 0), grey 0, is opaque, and pixel (8, 8), grey 240, has
        // alpha 15.
        return argb(255 - grey(x, y), grey(x, y), grey(x, y), grey(x, y));
    };
    const auto greyValue = [](int x, int y) { return std::vector<unsigned char>{grey(x, y)}; };
    const auto greyAlpha = [](int x, int y) {
        return std::vector<unsigned char>{grey(x, y), static_cast<unsigned char>(255 - grey(x, y))};
    };

    std::vector<DecodeCase> cases;
    // hasAlpha is true exactly for the cases with an alpha channel, a palette tRNS or a colour
    // key.
    cases.push_back({"rgb8", fixture(PNG_COLOR_TYPE_RGB, 8, rgb), false, opaqueColour});
    cases.push_back({"rgba8", fixture(PNG_COLOR_TYPE_RGBA, 8, rgba), true, clearColour});
    cases.push_back({"rgb16", fixture(PNG_COLOR_TYPE_RGB, 16, rgb), false, opaqueColour});
    cases.push_back({"rgba16", fixture(PNG_COLOR_TYPE_RGBA, 16, rgba), true, clearColour});
    PngFixture interlaced = fixture(PNG_COLOR_TYPE_RGBA, 8, rgba);
    interlaced.interlaced = true;
    cases.push_back({"rgba8 interlaced", interlaced, true, clearColour});
    cases.push_back({"palette", paletteFixture(false), false, opaqueColour});
    cases.push_back({"palette with tRNS", paletteFixture(true), true, clearColour});
    cases.push_back({"grey8", fixture(PNG_COLOR_TYPE_GRAY, 8, greyValue), false, opaqueGrey});
    cases.push_back({"grey16", fixture(PNG_COLOR_TYPE_GRAY, 16, greyValue), false, opaqueGrey});
    cases.push_back(
        {"grey alpha8", fixture(PNG_COLOR_TYPE_GRAY_ALPHA, 8, greyAlpha), true, clearGrey});
    cases.push_back(
        {"grey alpha16", fixture(PNG_COLOR_TYPE_GRAY_ALPHA, 16, greyAlpha), true, clearGrey});

    // 4-bit grey, two pixels a byte: value (x + y) mod 16, scaled by 17.
    PngFixture grey4;
    grey4.width = grey4.height = Side;
    grey4.colourType = PNG_COLOR_TYPE_GRAY;
    grey4.bitDepth = 4;
    for (int y = 0; y < Side; ++y) {
        std::vector<unsigned char> row((Side + 1) / 2, 0);
        // Even x goes in the high nibble and odd x in the low one; nine pixels take five bytes,
        // and the last low nibble stays zero. For example, x = 3, y = 2 puts 5 in the low nibble
        // of row[1].
        for (int x = 0; x < Side; ++x) row[x / 2] |= ((x + y) % 16) << (x % 2 ? 0 : 4);
        grey4.rows.push_back(row);
    }
    cases.push_back({"grey4", grey4, false, [](int x, int y) {
                         // 17 spreads 0 to 15 over 0 to 255, so 15 gives 255; at (8, 8) the sum 16
                         // wraps to 0.
                         const unsigned v = ((x + y) % 16) * 17;
                         return argb(255, v, v, v);
                     }});

    // An RGB colour key: the pixel (2, 3)'s colour becomes transparent.
    PngFixture keyed = fixture(PNG_COLOR_TYPE_RGB, 8, rgb);
    keyed.hasColourKey = true;
    // The key is (56, 84, 18). Red is unique to each column and green to each row, so no other
    // pixel matches it.
    keyed.colourKey.red = red(2, 3), keyed.colourKey.green = green(2, 3),
    keyed.colourKey.blue = blue(2, 3);
    cases.push_back({"rgb8 colour key", keyed, true, [](int x, int y) {
                         return argb(x == 2 && y == 3 ? 0 : 255, red(x, y), green(x, y),
                                     blue(x, y));
                     }});
    return cases;
}

TEST(PngDecode, EveryColourTypeGivesTheSamePixels) {
    TempWorkingDir dir;
    // Every case overwrites the same file name.
    for (const DecodeCase& c : decodeCases()) {
        ASSERT_TRUE(writePngFixture("fixture.png", c.file)) << c.name;
        Picture picture;
        std::string reason;
        ASSERT_TRUE(decodePngFile("fixture.png", &picture, &reason)) << c.name << ": " << reason;
        ASSERT_EQ(picture.width, Side) << c.name;
        ASSERT_EQ(picture.height, Side) << c.name;
        EXPECT_EQ(picture.hasAlpha, c.hasAlpha) << c.name;
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x)
                ASSERT_EQ(picture.pixels[y * Side + x], c.expected(x, y))
                    << c.name << " at " << x << ", " << y;
    }
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(PngDecode, BrokenFilesFailWithOneLogLineEach) {
    TempWorkingDir dir;
    // decodeCases()[1] is the 8-bit RGBA case.
    ASSERT_TRUE(writePngFixture("good.png", decodeCases()[1].file));
    const std::string good = readFile("good.png");
    writeBytes("empty.png", "");
    writeBytes("truncated.png", good.substr(0, good.size() / 2));
    writeBytes("text.png", "this is not a picture at all");
    std::filesystem::create_directory("folder.png");
    PngFixture wide;
    // One pixel wider than MaxPictureSide; a bit depth of 1 keeps the single row at (width + 7) /
    // 8 bytes.
    wide.width = MaxPictureSide + 1;
    wide.height = 1;
    wide.colourType = PNG_COLOR_TYPE_GRAY;
    wide.bitDepth = 1;
    wide.rows.push_back(std::vector<unsigned char>((wide.width + 7) / 8, 0));
    ASSERT_TRUE(writePngFixture("wide.png", wide));

    DrawingOnlyBackend backend;
    // Each file fails in a different way: it does not exist, is empty, is cut short, is not a PNG,
    // is a directory, or is too wide.
    for (const char* path : {"missing.png", "empty.png", "truncated.png", "text.png", "folder.png",
                             "wide.png"}) {
        kitlog::clearMemory();
        EXPECT_EQ(backend.loadPicture(path), -1) << path;
        ASSERT_EQ(kitlog::lines().size(), 1u) << path;
        EXPECT_NE(kitlog::lines()[0].find(path), std::string::npos) << kitlog::lines()[0];

        kitlog::clearMemory();
        // The handles start at 7, so the checks for -1 show that the failing call overwrote them.
        int handles[3] = {7, 7, 7};
        EXPECT_EQ(backend.loadPictureTiles(path, 3, 3, 1, 2, 2, handles, 0), -1) << path;
        EXPECT_EQ(handles[0], -1);
        EXPECT_EQ(handles[2], -1);
        EXPECT_EQ(kitlog::lines().size(), 1u) << path;
    }
    kitlog::clearMemory();
    // Success gives a positive handle and logs nothing, so the single lines counted above came
    // from the failures alone.
    EXPECT_GT(backend.loadPicture("good.png"), 0);
    EXPECT_TRUE(kitlog::lines().empty());
}

// A 6 x 4 picture of 2 x 2 tiles, each tile one colour: 0x10 · (its number + 1).
PngFixture tileSheet() {
    return fixture(PNG_COLOR_TYPE_RGB, 8, [](int x, int y) {
        // The tile number is the tile row times three plus the tile column; for example, pixel (5,
        // 3) lies in tile 1 * 3 + 2 = 5, whose grey is 0x60.
        const int tile = (y / 2) * 3 + x / 2;
        const unsigned char v = static_cast<unsigned char>(0x10 * (tile + 1));
        return std::vector<unsigned char>{v, v, v};
    }, 6, 4);
}

TEST(PngTiles, TilesRunLeftToRightThenTopToBottom) {
    TempWorkingDir dir;
    ASSERT_TRUE(writePngFixture("tiles.png", tileSheet()));

    DrawingOnlyBackend backend;
    int handles[5] = {};
    // Five of the sheet's six tiles are asked for, and a result of 0 means success.
    ASSERT_EQ(backend.loadPictureTiles("tiles.png", 5, 3, 2, 2, 2, handles, 0), 0);
    for (int i = 0; i < 5; ++i) {
        ASSERT_GT(handles[i], 0);
        // Drawing tile i at x = 2i on row 0 lines the tiles up side by side, so each one's grey
        // can be read back from the canvas.
        backend.drawPicture(2 * i, 0, handles[i], 0);
        const uint32_t v = 0x10u * (i + 1);
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                EXPECT_EQ(backend.canvas().pixel(2 * i + dx, dy), v << 16 | v << 8 | v)
                    << "tile " << i;
    }
    // The five tiles cover x from 0 to 9, so x = 10 is still untouched.
    EXPECT_EQ(backend.canvas().pixel(10, 0), 0u);  // each tile is 2 x 2

    kitlog::clearMemory();
    int tooMany[4] = {};
    // Four tiles across, each 2 pixels wide, need 8 columns of a sheet only 6 wide, so the call
    // fails, sets every handle to -1 and logs one line.
    EXPECT_EQ(backend.loadPictureTiles("tiles.png", 4, 4, 1, 2, 2, tooMany, 0), -1);
    for (const int handle : tooMany) EXPECT_EQ(handle, -1);
    EXPECT_EQ(kitlog::lines().size(), 1u);
}

}  // namespace
