// Saves the back buffer as a PNG file.
#pragma once

#include <string>

class Canvas;

// Writes the canvas as an 8-bit RGB PNG; false (with the reason in `error`) on failure.
bool writeCanvasPng(const Canvas& canvas, const std::string& path, std::string& error);
