// Opens SDL's audio and SDL2_mixer. Where no real device can be opened, or
// none is wanted, the mixer runs on SDL's dummy driver: sound files are still
// decoded and sounds still play and end in time, only silently.
#pragma once

#include <string>

struct AudioStatus {
    bool open = false;    // the mixer runs (on a device or the dummy driver)
    bool silent = true;   // on the dummy driver
    std::string driver;   // the SDL audio driver in use
    std::string failure;  // why the device or the mixer could not be opened
};

// wantDevice false: the dummy driver from the start (the headless backend).
AudioStatus openAudio(bool wantDevice);
void closeAudio();
