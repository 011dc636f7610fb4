// A started SDL backend on the dummy drivers, unpaced, in a scratch working
// directory with its own lock file.
#pragma once

#include <gtest/gtest.h>

#include "platform/sdl/sdl_backend.h"
#include "tests/platform/sdl_test_support.h"

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(backend.startKit(), 0); }
    void TearDown() override { backend.endKit(); }

    static SdlBackend::Settings unpaced() {
        SdlBackend::Settings settings;
        settings.paced = false;
        settings.lockPaths = {"floe.lock"};
        return settings;
    }

    DummyDrivers drivers;
    TempWorkingDir workingDir;
    SdlBackend backend{unpaced()};
};
