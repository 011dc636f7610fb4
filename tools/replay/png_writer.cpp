/*
 * Copies the canvas pixel by pixel into a packed RGB byte buffer and hands it to libpng's
 * simplified write API, returning libpng's message on failure.
 */
#include "tools/replay/png_writer.h"

#include <png.h>

#include <cstdint>
#include <vector>

#include "platform/canvas/canvas.h"

bool writeCanvasPng(const Canvas& canvas, const std::string& path, std::string& error) {
    // The canvas holds XRGB8888 words; the file gets R, G, B bytes.
    std::vector<png_byte> rgb(static_cast<size_t>(ScreenWidth) * ScreenHeight * 3);
    size_t out = 0;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            const std::uint32_t pixel = canvas.pixel(x, y);
            // The shifts pick out red, green and blue and drop the top byte: 0x00112233 gives
            // 0x11, 0x22, 0x33.
            rgb[out++] = static_cast<png_byte>(pixel >> 16);
            rgb[out++] = static_cast<png_byte>(pixel >> 8);
            rgb[out++] = static_cast<png_byte>(pixel);
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = ScreenWidth;
    image.height = ScreenHeight;
    image.format = PNG_FORMAT_RGB;
    // A row stride of zero lets libpng take each row as width times three bytes.
    if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}
