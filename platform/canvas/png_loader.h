// PNG files decoded by libpng into ARGB8888 pictures, and the cutting of a
// picture into equal tiles.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/canvas/picture.h"

// The largest width or height accepted.
constexpr int MaxPictureSide = 16384;

// Decodes the PNG file at filePath (a path of this file system). Every colour
// type, bit depth and interlacing is accepted; hasAlpha is set when the file
// has an alpha channel or a transparent palette or colour (tRNS). On failure
// returns false with the reason in *reason.
bool decodePngFile(const std::string& filePath, Picture* picture, std::string* reason);
// The same for the bytes of a whole PNG file held in memory.
bool decodePngMemory(const unsigned char* data, size_t size, Picture* picture,
                     std::string* reason);

// Cuts count tiles of tileWidth x tileHeight from a grid of across x down,
// taken left to right, then top to bottom. Fails with a reason when the grid
// is empty or does not fit in the picture, or count is not between 1 and
// across x down.
bool cutTiles(const Picture& picture, int count, int across, int down, int tileWidth,
              int tileHeight, std::vector<Picture>* tiles, std::string* reason);
