/*
 * Loads each picture path once through one process-wide map. The first request stores the kit's
 * handles, later requests copy them out, and forgetCachedPictures empties the map.
 */
#include "picture_cache.h"

#include <map>
#include <string>
#include <vector>

#include "platform/kit.h"

namespace {
// Path -> handles (one for a whole picture, one per tile for tiles).
std::map<std::string, std::vector<int>>& cache() {
    static std::map<std::string, std::vector<int>> handles;
    return handles;
}
}  // namespace

int cachedPicture(const char* path) {
    // try_emplace adds an empty vector only for a new path, so the load runs once per path, even
    // when it gave -1.
    auto [it, added] = cache().try_emplace(path);
    if (added) it->second.push_back(loadPicture(path));
    return it->second.front();
}

void cachedPictureTiles(const char* path, int count, int across, int down, int tileWidth,
                        int tileHeight, int* handles, int softwareOnly) {
    auto [it, added] = cache().try_emplace(path);
    if (added) {
        it->second.assign(static_cast<size_t>(count), -1);
        loadPictureTiles(path, count, across, down, tileWidth, tileHeight, it->second.data(),
                         softwareOnly);
    }
    // Asking for more tiles than the first load made yields -1 for the extra ones.
    for (int i = 0; i < count; ++i)
        handles[i] =
            i < static_cast<int>(it->second.size()) ? it->second[static_cast<size_t>(i)] : -1;
}

void forgetCachedPictures() { cache().clear(); }
