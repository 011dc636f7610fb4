// The cost of a match's frames on the headless backend (the real software
// canvas) with the data files of Resources/:
// - every pass of the match in the long run, as the game plays it: the
//   update's and the drawing's (clear and draw) mean, 99th percentile and
//   longest time, and the drawing of its costliest pass;
// - a made-up match, more crowded than any the game reaches, kept to compare
//   with earlier figures: 2 players, the 20 enemies of a whole spawn schedule
//   at once and a full list of 32 particles (its floe melts to nothing).
// Run from the repository root so that the data files are found.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/long_run_play.h"

#include "game/camera.h"
#include "game/field.h"
#include "game/fresh_run.h"
#include "game/match.h"
#include "game/particles.h"
#include "game/random.h"
#include "game/scene_setup.h"
#include "game/sounds.h"
#include "platform/headless/headless_backend.h"
#include "platform/kit.h"

namespace {

// The headless backend installed on a fresh run, started, with the sounds
// loaded: set up by the first benchmark, shared by the rest.
struct StartedHeadless {
    StartedHeadless() {
        setScreenMode(640, 480, 16, 60);
        startKit();
        setDrawTarget(BackBuffer);
        loadSounds();
    }
    HeadlessBackend backend;
    FreshRun fresh{backend};
};

HeadlessBackend& useHeadless() {
    static StartedHeadless started;
    return started.backend;
}

// A match as it stands late in play: both players at their starting points,
// every enemy of the spawn schedule, the particle list full, the schedule over.
struct BusiestMatch {
    BusiestMatch() {
        gameRandom().reset();
        match.addField(&field);
        addPlayers(match, createPlayers());
        match.camera = &camera;
        for (int t = 0; t <= 6600; ++t) {
            match.frame = t;
            match.spawnEnemies(field.radius);
        }
        for (int i = 0; match.particles.count < 32; ++i) {
            const Actor& at = *match.actors[static_cast<size_t>(i % match.actorCount)];
            std::unique_ptr<Particle> particle;
            if (i % 2 == 0)
                particle = std::make_unique<HitParticle>();
            else
                particle = std::make_unique<SteamParticle>();
            particle->x = at.x;
            particle->y = at.y;
            match.particles.add(std::move(particle));
        }
        match.frame = 6601;
        useHeadless().clearSoundEvents();
    }
    bool isBusiest() const { return match.actorCount == 22 && match.particles.count == 32; }

    Field field;
    Camera camera;
    Match match;
};

// Times `frame` on a freshly built busiest match, building it outside the timing.
template <class Frame>
void timeFreshFrames(benchmark::State& state, Frame frame) {
    useHeadless();
    if (!BusiestMatch().isBusiest()) state.SkipWithError("the busiest match was not built");
    for (auto _ : state) {
        BusiestMatch busiest;
        const auto start = std::chrono::steady_clock::now();
        frame(busiest.match);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        benchmark::DoNotOptimize(busiest.match.actorCount);
    }
}

void BM_MatchUpdate(benchmark::State& state) {
    timeFreshFrames(state, [](Match& match) { benchmark::DoNotOptimize(match.update()); });
}
BENCHMARK(BM_MatchUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MatchUpdateAndDraw(benchmark::State& state) {
    timeFreshFrames(state, [](Match& match) {
        benchmark::DoNotOptimize(match.update());
        match.draw();
    });
}
BENCHMARK(BM_MatchUpdateAndDraw)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The draw changes nothing but the camera, so one state serves every iteration.
void BM_MatchDraw(benchmark::State& state) {
    useHeadless();
    BusiestMatch busiest;
    if (!busiest.isBusiest()) state.SkipWithError("the busiest match was not built");
    for (auto _ : state) busiest.match.draw();
}
BENCHMARK(BM_MatchDraw)->Unit(benchmark::kMicrosecond);

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (double value : values) sum += value;
    return sum / static_cast<double>(values.size());
}

void BM_LongRunMatchPasses(benchmark::State& state) {
    PassTimes times;
    std::string error;
    for (auto _ : state) {
        times = PassTimes{};
        if (!playLongRun(nullptr, &times, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["update_mean_us"] = mean(times.update);
    state.counters["update_p99_us"] = percentile(times.update, 0.99);
    state.counters["update_max_us"] = percentile(times.update, 1.0);
    state.counters["draw_mean_us"] = mean(times.draw);
    state.counters["draw_p99_us"] = percentile(times.draw, 0.99);
    state.counters["draw_worst_pass_us"] = times.worstPassDraw;
}
BENCHMARK(BM_LongRunMatchPasses)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
