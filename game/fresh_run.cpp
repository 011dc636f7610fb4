#include "game/fresh_run.h"

#include "game/picture_cache.h"
#include "game/random.h"
#include "game/sounds.h"
#include "platform/backend.h"

namespace {
void forgetHandles() {
    forgetCachedPictures();
    forgetSounds();
}
}  // namespace

FreshRun::FreshRun(Backend& backend) {
    forgetHandles();
    gameRandom().reset();
    installBackend(&backend);
}

FreshRun::~FreshRun() {
    installBackend(nullptr);
    forgetHandles();
}
