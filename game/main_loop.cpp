// STUB: replaced by the actor/match helper.
#include "game/main_loop.h"
#include "platform/kit.h"
int runGame() { return startKit() == -1 ? -1 : 0; }
