#include "game/sounds.h"

#include "platform/kit.h"

namespace {
Sounds table;
}

const Sounds& sounds() { return table; }

void loadSounds() {
    struct Entry {
        int Sounds::*handle;
        const char* path;
    };
    static const Entry effects[] = {
        {&Sounds::seCollision1, "Resources\\sound\\衝突１.mp3"},
        {&Sounds::seCollision2, "Resources\\sound\\衝突２.mp3"},
        {&Sounds::seCollisionBig, "Resources\\sound\\衝突（派手）.mp3"},
        {&Sounds::seCharge, "Resources\\sound\\チャージ.mp3"},
        {&Sounds::seWhoosh, "Resources\\sound\\（ぴゅーん).mp3"},
        {&Sounds::seBreakNabe, "Resources\\sound\\破壊（ラーメン１） (2).mp3"},
        {&Sounds::seBreakSlime, "Resources\\sound\\破壊（スライム） (1).mp3"},
        {&Sounds::seBreakSuccess, "Resources\\sound\\破壊成功.mp3"},
        {&Sounds::voiceP1Hot, "Resources\\voice\\1_あつい.wav"},
        {&Sounds::voiceP1Roar, "Resources\\voice\\1_うおおお.wav"},
        {&Sounds::voiceP1ItsOver, "Resources\\voice\\1_おわりだ.wav"},
        {&Sounds::voiceP1WhatNow, "Resources\\voice\\1_なにすんだ.wav"},
        {&Sounds::voiceP1NoWay, "Resources\\voice\\1_むり.wav"},
        {&Sounds::voiceP1OneMore, "Resources\\voice\\1_もういっちょ.wav"},
        {&Sounds::voiceP1DidIt, "Resources\\voice\\1_やったぜ.wav"},
        {&Sounds::voiceP1Death, "Resources\\voice\\1_死亡.wav"},
        {&Sounds::voiceP2Hot, "Resources\\voice\\2_あつい.wav"},
        {&Sounds::voiceP2Ouch, "Resources\\voice\\2_いて.wav"},
        {&Sounds::voiceP2Roar, "Resources\\voice\\2_うおおお.wav"},
        {&Sounds::voiceP2TooSlow, "Resources\\voice\\2_おせー.wav"},
        {&Sounds::voiceP2OnceMore, "Resources\\voice\\2_もういっかい.wav"},
        {&Sounds::voiceP2DidIt, "Resources\\voice\\2_やったね.wav"},
        {&Sounds::voiceP2UhOh, "Resources\\voice\\2_やばい.wav"},
        {&Sounds::voiceP2Death, "Resources\\voice\\2_死亡.wav"},
    };
    static const Entry music[] = {
        {&Sounds::bgmMain, "Resources\\music\\main.mp3"},
        {&Sounds::bgmTitle, "Resources\\music\\op.mp3"},
        {&Sounds::bgmTutorial, "Resources\\music\\vumbrel_kaze_kouya01.mp3"},
    };
    for (const Entry& entry : effects) table.*entry.handle = loadSound(entry.path, 3);
    for (const Entry& entry : music) table.*entry.handle = loadMusic(entry.path);
}
