/*
 * Resets the picture cache, sound table and random generator around one backend installation, and
 * undoes the installation in reverse order on teardown.
 */
#include "fresh_run.h"

#include "picture_cache.h"
#include "random.h"
#include "sounds.h"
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
