// One JSON line per pass of the main loop: the state, the random generator,
// the match on show with its field, camera, actors and particles, and the
// sounds started or stopped in the pass.
#pragma once

#include <string>
#include <vector>

#include "game/main_loop.h"

class HeadlessBackend;

// The sounds and music started or stopped in the pass, with their handles
// replaced by the sound table's names ("playSound seCharge"), or by the file
// path of a handle the table does not know.
std::vector<std::string> describeSoundEvents(const std::vector<std::string>& events,
                                             const HeadlessBackend& backend);

std::string traceLine(int pass, int state, const Scenes& scenes,
                      const std::vector<std::string>& soundEvents);
