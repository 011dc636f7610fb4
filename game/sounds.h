// The sound table: the handles of the 24 sound effects and voice clips and of
// the 3 music pieces, filled once at start-up and only read afterwards. A
// handle whose file failed to load holds -1.
#pragma once

#include <span>

struct Sounds {
    int seCollision1 = -1;
    int seCollision2 = -1;
    int seCollisionBig = -1;
    int seCharge = -1;
    int seWhoosh = -1;
    int seBreakNabe = -1;
    int seBreakSlime = -1;
    int seBreakSuccess = -1;
    int voiceP1Hot = -1;
    int voiceP1Roar = -1;
    int voiceP1ItsOver = -1;
    int voiceP1WhatNow = -1;
    int voiceP1NoWay = -1;
    int voiceP1OneMore = -1;
    int voiceP1DidIt = -1;
    int voiceP1Death = -1;
    int voiceP2Hot = -1;
    int voiceP2Ouch = -1;
    int voiceP2Roar = -1;
    int voiceP2TooSlow = -1;
    int voiceP2OnceMore = -1;
    int voiceP2DidIt = -1;
    int voiceP2UhOh = -1;
    int voiceP2Death = -1;
    int bgmMain = -1;
    int bgmTitle = -1;
    int bgmTutorial = -1;
};

// One row of the table: the handle's name, its member and the file it is
// loaded from.
struct SoundFile {
    const char* name;
    int Sounds::*handle;
    const char* path;
};

// The 24 sounds, then the 3 music pieces, each in load order.
std::span<const SoundFile> soundFiles();
std::span<const SoundFile> musicFiles();

// The program's one table.
const Sounds& sounds();
// Loads the sounds (3 buffers each), then the music pieces.
void loadSounds();
// Sets every handle back to -1 (tests and tools that install a new backend).
void forgetSounds();
