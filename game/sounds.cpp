/*
 * Holds the process-wide sound table and two row lists that map each handle member to its file.
 * loadSounds walks the rows through member pointers and writes whatever the kit returns into the
 * table. forgetSounds overwrites the whole table with a default Sounds, putting every handle back
 * to -1. soundFiles and musicFiles expose the same rows read-only, in load order.
 */
#include "sounds.h"

#include "platform/kit.h"

namespace {

// A file-scope object, so every handle reads -1 before loadSounds runs; callers only ever receive
// a const reference.
Sounds table;

// Each row pairs a member pointer with a path, so a new sound needs both a member in Sounds and a
// row here; a member without a row stays -1.
constexpr SoundFile effects[] = {
    {"seCollision1", &Sounds::seCollision1, "Resources\\sound\\衝突１.mp3"},
    {"seCollision2", &Sounds::seCollision2, "Resources\\sound\\衝突２.mp3"},
    {"seCollisionBig", &Sounds::seCollisionBig, "Resources\\sound\\衝突（派手）.mp3"},
    {"seCharge", &Sounds::seCharge, "Resources\\sound\\チャージ.mp3"},
    {"seWhoosh", &Sounds::seWhoosh, "Resources\\sound\\（ぴゅーん).mp3"},
    {"seBreakNabe", &Sounds::seBreakNabe, "Resources\\sound\\破壊（ラーメン１） (2).mp3"},
    {"seBreakSlime", &Sounds::seBreakSlime, "Resources\\sound\\破壊（スライム） (1).mp3"},
    {"seBreakSuccess", &Sounds::seBreakSuccess, "Resources\\sound\\破壊成功.mp3"},
    {"voiceP1Hot", &Sounds::voiceP1Hot, "Resources\\voice\\1_あつい.wav"},
    {"voiceP1Roar", &Sounds::voiceP1Roar, "Resources\\voice\\1_うおおお.wav"},
    {"voiceP1ItsOver", &Sounds::voiceP1ItsOver, "Resources\\voice\\1_おわりだ.wav"},
    {"voiceP1WhatNow", &Sounds::voiceP1WhatNow, "Resources\\voice\\1_なにすんだ.wav"},
    {"voiceP1NoWay", &Sounds::voiceP1NoWay, "Resources\\voice\\1_むり.wav"},
    {"voiceP1OneMore", &Sounds::voiceP1OneMore, "Resources\\voice\\1_もういっちょ.wav"},
    {"voiceP1DidIt", &Sounds::voiceP1DidIt, "Resources\\voice\\1_やったぜ.wav"},
    {"voiceP1Death", &Sounds::voiceP1Death, "Resources\\voice\\1_死亡.wav"},
    {"voiceP2Hot", &Sounds::voiceP2Hot, "Resources\\voice\\2_あつい.wav"},
    {"voiceP2Ouch", &Sounds::voiceP2Ouch, "Resources\\voice\\2_いて.wav"},
    {"voiceP2Roar", &Sounds::voiceP2Roar, "Resources\\voice\\2_うおおお.wav"},
    {"voiceP2TooSlow", &Sounds::voiceP2TooSlow, "Resources\\voice\\2_おせー.wav"},
    {"voiceP2OnceMore", &Sounds::voiceP2OnceMore, "Resources\\voice\\2_もういっかい.wav"},
    {"voiceP2DidIt", &Sounds::voiceP2DidIt, "Resources\\voice\\2_やったね.wav"},
    {"voiceP2UhOh", &Sounds::voiceP2UhOh, "Resources\\voice\\2_やばい.wav"},
    {"voiceP2Death", &Sounds::voiceP2Death, "Resources\\voice\\2_死亡.wav"},
};

constexpr SoundFile music[] = {
    {"bgmMain", &Sounds::bgmMain, "Resources\\music\\main.mp3"},
    {"bgmTitle", &Sounds::bgmTitle, "Resources\\music\\op.mp3"},
    {"bgmTutorial", &Sounds::bgmTutorial, "Resources\\music\\vumbrel_kaze_kouya01.mp3"},
};

}  // namespace

std::span<const SoundFile> soundFiles() { return effects; }
std::span<const SoundFile> musicFiles() { return music; }

const Sounds& sounds() { return table; }

void loadSounds() {
    // table.*entry.handle writes through the row's member pointer; effects get 3 buffers each,
    // while loadMusic takes no buffer count.
    for (const SoundFile& entry : effects) table.*entry.handle = loadSound(entry.path, 3);
    for (const SoundFile& entry : music) table.*entry.handle = loadMusic(entry.path);
}

void forgetSounds() { table = Sounds{}; }
