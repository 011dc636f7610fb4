// Sound and music files decoded by SDL2_mixer into handles, shared by the SDL
// and the headless backends so that both accept exactly the same files. Sound
// and music handles are numbered together from 1 in load order; a file that
// cannot be decoded gets -1 and one log line with its path and the reason.
// The mixer must be open (platform/audio_device.h) for anything to decode.
#pragma once

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;
using Mix_Music = struct _Mix_Music;

class SoundLibrary {
public:
    SoundLibrary() = default;
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;
    ~SoundLibrary();

    int loadSound(const char* gamePath);
    int loadMusic(const char* gamePath);

    // nullptr for any number that is not a handle of that kind.
    Mix_Chunk* sound(int handle) const;
    Mix_Music* music(int handle) const;
    // The game path a handle was loaded from, or "".
    std::string pathOf(int handle) const;

    // A sound file played by name, decoded on its first play and kept;
    // nullptr when it cannot be played (logged once per path).
    Mix_Chunk* fileSound(const char* gamePath);

    // Frees every sound and piece; the mixer must play none of them.
    void clear();

private:
    struct Entry {
        std::string path;
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
    };
    const Entry* entry(int handle) const;
    int add(Entry entry);

    std::vector<Entry> entries_;  // handle n at index n - 1
    std::map<std::string, Mix_Chunk*> fileSounds_;
};
