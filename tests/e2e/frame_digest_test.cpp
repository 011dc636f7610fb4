// The pictures the game draws: the canvas's pixels at a few passes of scripted
// runs, kept as SHA-256 digests in tests/e2e/data/frames.sha256, so that any
// change of a drawn pixel shows. The passes put every layer and blend mode on
// screen: the title with its glow, the tutorial with its explanation picture
// and "CLEAR!!", a match with the busiest particles (pass 8450 of the long run
// is its costliest frame), fog, burning, launched and dying bodies, "CLEAR!!",
// and both players' danger overlays and border markers.
//
// After a change that is meant to alter the pictures, write the digests anew
// (from the repository root, where the data files are):
//   FLOE_WRITE_FRAME_DIGESTS=1 build/test/tests/e2e_tests --gtest_filter='FrameDigests.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/fresh_run.h"
#include "game/main_loop.h"
#include "platform/canvas/canvas.h"
#include "platform/headless/headless_backend.h"
#include "tests/e2e/sha256.h"
#include "tests/support/read_file.h"
#include "tests/support/source_directory.h"
#include "tools/replay/input_script.h"

namespace fs = std::filesystem;

namespace {

struct Run {
    const char* script;  // under tests/e2e/data
    int startState;
    std::vector<int> passes;
};

const Run runs[] = {
    {"long_run.txt", StateTitle, {20, 329, 3925, 4331, 8450, 11400, 11488}},
    {"off_the_ice.txt", StateMatch, {165}},
};

fs::path dataDirectory() { return sourceDirectory() / "tests" / "e2e" / "data"; }

// The screen as R, G, B bytes, row after row. The kept digests hold on any
// machine with the font that scripts/setup installs (fonts-ipafont-gothic's
// IPAGothic), with which "CLEAR!!" is drawn.
std::string screenDigest(const Canvas& canvas) {
    std::string rgb;
    rgb.reserve(static_cast<size_t>(ScreenWidth) * ScreenHeight * 3);
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            const uint32_t pixel = canvas.pixel(x, y);
            for (const int shift : {16, 8, 0}) rgb.push_back(static_cast<char>(pixel >> shift));
        }
    return sha256Hex(rgb);
}

// Lines "<digest>  <script>:<pass>", in the order of `runs`.
std::string renderedDigests() {
    std::string lines;
    for (const Run& run : runs) {
        InputScript script;
        std::string error;
        EXPECT_TRUE(loadInputScript((dataDirectory() / run.script).string(), script, error))
            << error;
        HeadlessBackend backend;
        backend.setInputSource([&script](int pass) { return inputAt(script, pass); });
        backend.setPassLimit(run.passes.back() + 1);
        const FreshRun fresh(backend);
        int pass = 0;
        LoopHooks hooks;
        hooks.startState = run.startState;
        hooks.onDrawn = [&](int, const Scenes&) {
            if (std::find(run.passes.begin(), run.passes.end(), pass) != run.passes.end())
                lines += screenDigest(backend.canvas()) + "  " + run.script + ":" +
                         std::to_string(pass) + "\n";
            ++pass;
        };
        EXPECT_EQ(runGame(hooks), 0);
    }
    return lines;
}

TEST(FrameDigests, RenderedFramesMatchTheKeptDigests) {
    const fs::path kept = dataDirectory() / "frames.sha256";
    const std::string rendered = renderedDigests();
    if (std::getenv("FLOE_WRITE_FRAME_DIGESTS")) {
        std::ofstream(kept, std::ios::binary) << rendered;
        GTEST_SKIP() << "wrote " << kept;
    }
    EXPECT_EQ(rendered, readFile(kept))
        << "A drawn frame changed. If that is meant (new pictures, a new way of drawing), "
           "write the digests anew with FLOE_WRITE_FRAME_DIGESTS=1 and say why in the commit.";
}

}  // namespace
