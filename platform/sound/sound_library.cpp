#include "platform/sound/sound_library.h"

#include <SDL_mixer.h>

#include "platform/common/log.h"
#include "platform/common/path_resolver.h"

namespace {

// Resolves and decodes a file with decode; nullptr with a log line on failure.
template <typename Decoded>
Decoded* decodeFile(const char* gamePath, const char* kind, Decoded* (*decode)(const char*)) {
    std::string reason;
    const std::string path = gamePath ? resolvePath(gamePath, &reason) : std::string();
    Decoded* decoded = nullptr;
    if (!path.empty()) {
        decoded = decode(path.c_str());
        // The decoder's own words can be cryptic ("I am done with this track"),
        // so the log says plainly what went wrong first.
        if (!decoded)
            reason = std::string("not a sound file that can be decoded (") + Mix_GetError() + ")";
    }
    if (!decoded) kitlog::loadFailed(kind, gamePath, reason);
    return decoded;
}

// Mix_LoadWAV leaks the file's stream when an MP3 fails to decode, so the
// stream is closed here whatever the decoder did.
Mix_Chunk* decodeChunk(const char* path) {
    SDL_RWops* stream = SDL_RWFromFile(path, "rb");
    if (!stream) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 0);
    SDL_RWclose(stream);
    return chunk;
}

}  // namespace

SoundLibrary::~SoundLibrary() { clear(); }

int SoundLibrary::add(Entry entry) {
    entries_.push_back(std::move(entry));
    return static_cast<int>(entries_.size());
}

int SoundLibrary::loadSound(const char* gamePath) {
    Mix_Chunk* chunk = decodeFile(gamePath, "sound", decodeChunk);
    return chunk ? add({gamePath, chunk, nullptr}) : -1;
}

int SoundLibrary::loadMusic(const char* gamePath) {
    Mix_Music* music = decodeFile(gamePath, "music", Mix_LoadMUS);
    return music ? add({gamePath, nullptr, music}) : -1;
}

const SoundLibrary::Entry* SoundLibrary::entry(int handle) const {
    if (handle < 1 || handle > static_cast<int>(entries_.size())) return nullptr;
    return &entries_[handle - 1];
}

Mix_Chunk* SoundLibrary::sound(int handle) const {
    const Entry* e = entry(handle);
    return e ? e->chunk : nullptr;
}

Mix_Music* SoundLibrary::music(int handle) const {
    const Entry* e = entry(handle);
    return e ? e->music : nullptr;
}

std::string SoundLibrary::pathOf(int handle) const {
    const Entry* e = entry(handle);
    return e ? e->path : std::string();
}

Mix_Chunk* SoundLibrary::fileSound(const char* gamePath) {
    const std::string key = gamePath ? gamePath : "";
    const auto known = fileSounds_.find(key);
    if (known != fileSounds_.end()) return known->second;
    Mix_Chunk* chunk = decodeFile(gamePath, "sound", decodeChunk);
    fileSounds_.emplace(key, chunk);
    return chunk;
}

void SoundLibrary::clear() {
    for (const Entry& e : entries_) {
        if (e.chunk) Mix_FreeChunk(e.chunk);
        if (e.music) Mix_FreeMusic(e.music);
    }
    entries_.clear();
    for (const auto& [path, chunk] : fileSounds_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    fileSounds_.clear();
}
