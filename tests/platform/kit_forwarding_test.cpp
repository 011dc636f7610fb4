/*
 * Installs a recording backend, calls two kit drawing functions, removes the backend, and checks
 * the recorded call strings, so each kit call is shown to reach the backend with its arguments
 * unchanged.
 */
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/kit.h"
#include "tests/support/recording_backend.h"

TEST(KitForwarding, CallsReachTheInstalledBackendWithTheirArguments) {
    RecordingBackend fake;
    installBackend(&fake);
    drawPictureRotated(640, 480, 256, 96, 1.0, 0.5, 7, 1, 0);
    drawTextScaled(0, 0, 10.0, 10.0, makeColour(255, 255, 0), "CLEAR%s", "!!");
    installBackend(nullptr);
    // The colour reaches drawTextScaled as 16776960, which is 0xFFFF00, and the text arrives with
    // its %s already filled in.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{
                              "drawPictureRotated(640, 480, 256, 96, 1, 0.5, 7, 1, 0)",
                              "makeColour(255, 255, 0)",
                              "drawTextScaled(0, 0, 10, 10, 16776960, CLEAR!!)",
                          }));
}
