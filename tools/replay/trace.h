// One JSON line per pass of the main loop: the state, the random generator,
// the match on show with its field, camera, actors and particles, and the
// sounds started or stopped in the pass.
#pragma once

#include <string>
#include <vector>

#include "game/main_loop.h"
#include "platform/headless/headless_backend.h"

// The sounds and music started or stopped in the pass, one line each, with
// their handles named by the sound table ("playSound seCharge", "playMusic
// bgmTitle 3", "playSoundFile sound/決定.mp3 0", "stopMusic"), or by the file
// path of a handle the table does not know.
std::vector<std::string> describeSoundEvents(const std::vector<SoundEvent>& events);

std::string traceLine(int pass, int state, const Scenes& scenes,
                      const std::vector<std::string>& soundEvents);
