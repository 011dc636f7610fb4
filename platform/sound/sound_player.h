// The kit's sound and music rules on SDL2_mixer, for the SDL backend.
//
// Each sound owns as many mixer channels as it has playback buffers and uses
// them in turn, so a fourth overlapping play of a three-buffer sound restarts
// the oldest. Channel 0 belongs to the sound files played by name, one at a
// time. One music piece plays at a time.
#pragma once

#include <functional>
#include <map>

#include "platform/sound/sound_library.h"

class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();

    int loadSound(const char* path, int bufferCount);
    int playSound(int sound, int playType);  // always from the start
    int isSoundPlaying(int sound) const;     // 1, 0, or -1 for an invalid handle
    int stopSound(int sound);
    // Ends the previous file sound and plays this one; -1 when it cannot be
    // played. With PlayWait it returns once the sound has ended, calling
    // keepWaiting meanwhile, and early once keepWaiting answers false.
    int playSoundFile(const char* path, int playType, const std::function<bool()>& keepWaiting);

    int loadMusic(const char* path);
    int playMusic(int music, int playType);  // nothing for an invalid handle
    int stopMusic();
    int stopMusicPiece(int music);  // stops whichever piece plays

    void pauseAll();
    void resumeAll();

private:
    struct Buffers {
        int firstChannel = 0;
        int count = 0;
        int next = 0;  // the buffer the next play takes
    };

    SoundLibrary library_;
    std::map<int, Buffers> buffers_;  // by sound handle
    int channelsInUse_ = 1;           // channel 0 is the file sound's
};
