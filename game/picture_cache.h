// Every picture file is loaded through the kit once; its handles are shared by
// every object that draws it. A failed load is remembered as -1 too, so a
// missing file is asked for (and logged) only once.
#pragma once

// The handle of a whole picture.
int cachedPicture(const char* path);
// Fills handles[0..count) with the picture's tiles, as loadPictureTiles cuts them.
void cachedPictureTiles(const char* path, int count, int across, int down, int tileWidth,
                        int tileHeight, int* handles, int softwareOnly);
// Forgets every handle (tests and tools that install a new backend).
void forgetCachedPictures();
