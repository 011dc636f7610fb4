// The soak: 100 whole plays back to back (title, tutorial, match, title) on
// the headless backend with the data files, unpaced, under random input. No
// play may crash or hang, every number of the bodies stays finite, every
// tutorial and match ends by a clear or a death, and the resident size stays
// flat from the 10th play to the 100th.
//
// FLOE_SOAK_SEED=<number> replays a run with the seed that it printed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "game/actor.h"
#include "game/field.h"
#include "game/game_scene.h"
#include "game/match.h"
#include "game/fresh_run.h"
#include "game/tutorial_scene.h"
#include "platform/headless/headless_backend.h"
#include "tests/soak/soak_players.h"
#include "tests/support/source_directory.h"

namespace fs = std::filesystem;

namespace {

constexpr int plays = 100;
// Play 10 fights through the tutorial and the match, the match to its full
// length, instead of ending early by a walk off the ice; it takes the time of
// a dozen other plays. It comes by play 10, so that what is loaded on first
// use (the font of "CLEAR!!") is in memory when the resident size is first
// taken.
constexpr int foughtPlay = 10;
// Passes a play may take: the title, the tutorial and a match of either kind
// with their freezes fit with room to spare.
constexpr int walkOffPlayPasses = 3000;
constexpr int foughtPlayPasses = 14000;
constexpr long flatMemoryBytes = 2L * 1024 * 1024;

std::uint64_t soakSeed() {
    if (const char* text = std::getenv("FLOE_SOAK_SEED")) return std::strtoull(text, nullptr, 10);
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

// Present in sanitizer builds: hands the memory that the sanitizer's allocator
// holds free back to the system.
extern "C" void __sanitizer_purge_allocator() __attribute__((weak));

long residentBytes() {
    if (__sanitizer_purge_allocator) __sanitizer_purge_allocator();
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

bool finite(float value) { return std::isfinite(value); }

// The first body, particle or floe number of the match that is not finite.
std::string firstNonFinite(const Match& match) {
    const Field& field = *match.fields[match.currentField];
    if (!finite(field.radius)) return "floe radius";
    for (int slot = 0; slot < match.actorCount; ++slot) {
        const Actor& a = *match.actors[slot];
        if (!finite(a.x) || !finite(a.y) || !finite(a.vx) || !finite(a.vy) || !finite(a.radius))
            return "actor in slot " + std::to_string(slot);
    }
    for (int slot = 0; slot < match.particles.count; ++slot) {
        const Particle& p = *match.particles.slots[slot];
        if (!finite(p.x) || !finite(p.y) || !finite(p.scale))
            return "particle in slot " + std::to_string(slot);
    }
    return {};
}

// Watches every pass, feeds the players and ends the run on the first fault.
class Soak {
public:
    explicit Soak(std::uint64_t seed) : players_(seed) { players_.startPlay(fought()); }

    InputState input;  // held in the next pass
    int playsDone = 0;
    int tutorialsCleared = 0, tutorialDeaths = 0;
    int matchesCleared = 0, matchDeaths = 0;
    bool foughtMatchCleared = false;
    long residentAtPlay10 = 0, residentAtPlay100 = 0;
    std::string fault;

    void watch(int state, const Scenes& scenes) {
        if (state != state_) enter(state, scenes);
        ++statePasses_;
        ++playPasses_;
        const int limit = fought() ? foughtPlayPasses : walkOffPlayPasses;
        if (fault.empty() && playPasses_ > limit)
            fault = "play " + std::to_string(playsDone + 1) + " still runs after " +
                    std::to_string(limit) + " passes";
        if (fault.empty()) {
            const Match* shown = state == StateMatch      ? scenes.game.match.get()
                                 : state == StateTutorial ? scenes.tutorial.match.get()
                                                          : nullptr;
            const std::string what = shown ? firstNonFinite(*shown) : std::string();
            if (!what.empty())
                fault = "play " + std::to_string(playsDone + 1) + ", pass " +
                        std::to_string(statePasses_) + " of state " + std::to_string(state) + ": " +
                        what + " is not finite";
        }
        if (!fault.empty()) {
            input = InputState{};
            input.quit = true;
            return;
        }
        input = players_.next(state, statePasses_, scenes);
    }

private:
    bool fought() const { return playsDone + 1 == foughtPlay; }

    void enter(int state, const Scenes& scenes) {
        if (state_ == StateTutorial) {
            const Match& tutorial = *scenes.tutorial.match;
            if (tutorial.cleared) ++tutorialsCleared;
            if (tutorial.playerDied) ++tutorialDeaths;
            if (!tutorial.cleared && !tutorial.playerDied)
                fault = "a tutorial ended without a clear or a death";
        }
        if (state_ == StateMatch) {
            const Match& match = *scenes.game.match;
            if (match.cleared) ++matchesCleared;
            if (fought()) foughtMatchCleared = match.cleared;
            if (match.playerDied) ++matchDeaths;
            if (!match.cleared && !match.playerDied)
                fault = "a match ended without a clear or a death";
            ++playsDone;
            if (playsDone == 10) residentAtPlay10 = residentBytes();
            if (playsDone == plays) {
                residentAtPlay100 = residentBytes();
                players_.leaveOnTitle();
            }
            playPasses_ = 0;
            players_.startPlay(fought());
        }
        state_ = state;
        statePasses_ = 0;
    }

    SoakPlayers players_;
    int state_ = StateTitle;
    int statePasses_ = 0;
    int playPasses_ = 0;
};

TEST(Soak, HundredWholePlaysUnderRandomInput) {
    const fs::path root = sourceDirectory();
    if (!fs::exists(root / "Resources") || !fs::exists(root / "sound"))
        GTEST_SKIP() << "no data files beside the sources";

    const std::uint64_t seed = soakSeed();
    std::printf("soak seed %llu (FLOE_SOAK_SEED=%llu replays this run)\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
    std::fflush(stdout);

    const fs::path previous = fs::current_path();
    fs::current_path(root);
    HeadlessBackend backend;
    FreshRun fresh(backend);
    Soak soak(seed);
    backend.setInputSource([&soak](int) { return soak.input; });
    backend.setPassLimit(plays * foughtPlayPasses);
    LoopHooks hooks;
    hooks.onDrawn = [&](int state, const Scenes& scenes) {
        // The backend records every sound operation; a soak has no use for them.
        backend.clearSoundEvents();
        soak.watch(state, scenes);
    };
    const int exitCode = runGame(hooks);
    fs::current_path(previous);

    std::printf(
        "%d passes, plays %d; tutorials: %d cleared, %d by a death; "
        "matches: %d cleared (the fought one: %s), %d by a death; "
        "resident size after play 10: %ld bytes, after play 100: %ld bytes\n",
        backend.passesStarted(), soak.playsDone, soak.tutorialsCleared, soak.tutorialDeaths,
        soak.matchesCleared, soak.foughtMatchCleared ? "yes" : "no", soak.matchDeaths,
        soak.residentAtPlay10, soak.residentAtPlay100);
    ASSERT_EQ(soak.fault, "") << "seed " << seed;
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(soak.playsDone, plays) << "seed " << seed;
    EXPECT_LE(std::labs(soak.residentAtPlay100 - soak.residentAtPlay10), flatMemoryBytes)
        << "seed " << seed;
}

}  // namespace
