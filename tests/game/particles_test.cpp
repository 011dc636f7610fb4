/*
 * Checks how particles are built, stepped, drawn and dropped, using the fixture's recording fake
 * (`fake.calls`) and the shared `gameRandom()` generator, whose draw count stands for the random
 * numbers each step used. Building a particle draws its angle, and the first of each kind loads
 * its picture. `ParticleList` holds at most 32 particles: it refuses extras, and on each update it
 * drops finished ones before it updates the rest. The hit and steam tests step and draw whole
 * lifetimes and compare the recorded blend and draw calls frame by frame.
 */
#include <memory>
#include <string>
#include <vector>

#include "game/camera.h"
#include "game/particles.h"
#include "game/random.h"
#include "tests/support/game_fixture.h"

namespace {
using Calls = std::vector<std::string>;

// Adds nothing to `GameTest`; the draw counts expected below assume each test starts with the
// generator unused.
class ParticlesTest : public GameTest {};

// A particle that counts its updates and its release, finished or not at will.
class Probe : public Particle {
public:
    // Like the other particles, a probe's construction makes one draw, so 32 held probes plus one
    // refused probe give the 33 draws checked below.
    Probe(int* updates, int* releases)
        : Particle(ParticleKind::Particle, 1, -1), updates_(updates), releases_(releases) {}
    // A release is counted only when the owner destroys the probe, so `releases` shows whether the
    // list dropped or refused it.
    ~Probe() override { ++*releases_; }
    void update() override { ++*updates_; }
    void draw(const Camera&) override {}

private:
    int* updates_;
    int* releases_;
};

// Declared before the list that holds the probes: the list's end releases
// them and so writes to the counts.
struct ProbeCounts {
    int updates = 0;
    int releases = 0;
};

// `alive` is set after construction so that a finished probe can be put in a list; the next
// `update` should drop it without updating it.
std::unique_ptr<Probe> probe(ProbeCounts& counts, bool alive = true) {
    auto particle = std::make_unique<Probe>(&counts.updates, &counts.releases);
    particle->alive = alive;
    return particle;
}

// Steps the list and draws what it holds, as the match does in one frame.
void stepAndDraw(ParticleList& list, const Camera& camera) {
    // Update comes first, so finished particles are already gone and slots 0 to `count`-1 all hold
    // particles when they are drawn.
    list.update();
    for (int i = 0; i < list.count; ++i) list.slots[static_cast<size_t>(i)]->draw(camera);
}
}  // namespace

// Two hit particles load `hit.png` once and share the handle; steam loads its own picture. Three
// constructions make three draws. The angle is the draw times 6.28/32767, so 41 gives about
// 0.00786.
TEST_F(ParticlesTest, EachConstructionDrawsItsAngleAndTheFirstOfAKindLoadsThePicture) {
    EXPECT_TRUE(fake.calls.empty());
    HitParticle first;
    HitParticle second;
    SteamParticle steam;
    EXPECT_EQ(fake.calls, (Calls{"loadPicture(Resources\\image\\hit.png)",
                                 "loadPicture(Resources\\image\\steam.png)"}));
    EXPECT_EQ(second.picture, first.picture);
    EXPECT_NE(steam.picture, first.picture);
    EXPECT_EQ(gameRandom().drawCount(), 3u);
    // The run's first draws are 41 and 18467.
    EXPECT_EQ(first.angle, static_cast<float>(41.0 * 6.28 / 32767.0));
    EXPECT_EQ(second.angle, static_cast<float>(18467.0 * 6.28 / 32767.0));
    // `framesLeft` starts equal to `lifetime`: 10 for a hit, 60 for steam.
    EXPECT_EQ(first.lifetime, 10);
    EXPECT_EQ(first.framesLeft, 10);
    EXPECT_EQ(steam.lifetime, 60);
    EXPECT_EQ(steam.framesLeft, 60);
    EXPECT_EQ(first.kind, ParticleKind::Hit);
    EXPECT_EQ(steam.kind, ParticleKind::Steam);
}

// Capacity is 32. The 33rd `add` destroys the refused particle at once and leaves slot 31 as it
// was, yet its construction still cost a draw.
TEST_F(ParticlesTest, FullListRefusesAndReleasesTheNextParticleWhoseNumberIsStillDrawn) {
    ProbeCounts held, refused;
    ParticleList list;
    for (int i = 0; i < 32; ++i) list.add(probe(held));
    const Particle* last = list.slots[31].get();

    list.add(probe(refused));
    EXPECT_EQ(list.count, 32);
    EXPECT_EQ(list.slots[31].get(), last);
    EXPECT_EQ(refused.releases, 1);
    EXPECT_EQ(held.releases, 0);
    EXPECT_EQ(gameRandom().drawCount(), 33u);

    // The draw happens in the constructor, before the list refuses: the count still rises to 34.
    list.add(std::make_unique<SteamParticle>());
    EXPECT_EQ(list.count, 32);
    EXPECT_EQ(gameRandom().drawCount(), 34u);
}

// Finished particles in slots 0, 1 and 3 all go in one update and none of them is updated. The
// living one moves to slot 0.
TEST_F(ParticlesTest, AdjacentFinishedParticlesLeaveInOnePassBeforeTheUpdates) {
    ProbeCounts finished, living;
    ParticleList list;
    list.add(probe(finished, false));
    list.add(probe(finished, false));
    list.add(probe(living));
    const Particle* survivor = list.slots[2].get();
    list.add(probe(finished, false));

    list.update();
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.slots[0].get(), survivor);
    // Every emptied slot is reset to null, so no slot beyond `count` keeps an old particle.
    for (int i = 1; i < 32; ++i) EXPECT_EQ(list.slots[static_cast<size_t>(i)], nullptr) << i;
    EXPECT_EQ(finished.releases, 3);
    EXPECT_EQ(finished.updates, 0);
    EXPECT_EQ(living.updates, 1);
    EXPECT_EQ(living.releases, 0);
}

// Removing the last slot moves nothing, so the 31 living particles keep their slots and each is
// updated once.
TEST_F(ParticlesTest, FinishedParticleInTheLastSlotLeavesTheOthersInPlace) {
    ProbeCounts living, finished;
    ParticleList list;
    std::vector<const Particle*> before;
    for (int i = 0; i < 31; ++i) {
        list.add(probe(living));
        before.push_back(list.slots[static_cast<size_t>(i)].get());
    }
    list.add(probe(finished, false));

    list.update();
    EXPECT_EQ(list.count, 31);
    EXPECT_EQ(list.slots[31], nullptr);
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(list.slots[static_cast<size_t>(i)].get(), before[static_cast<size_t>(i)]);
    EXPECT_EQ(finished.releases, 1);
    EXPECT_EQ(living.updates, 31);

    // A step on an empty list does nothing.
    ParticleList empty;
    empty.update();
    EXPECT_EQ(empty.count, 0);
}

// The blend values are 255·k/10 truncated, for k from 10 frames left down to 2; for example 9
// gives 229. The tenth step finishes the particle, so it is drawn 9 times. Each draw restores
// blend mode 0.
TEST_F(ParticlesTest, HitParticleFadesOverNineDrawnFramesAndLeavesOnTheEleventhStep) {
    ParticleList list;
    auto hit = std::make_unique<HitParticle>();
    const HitParticle* particle = hit.get();
    list.add(std::move(hit));
    fake.clearCalls();

    for (int frame = 0; frame < 10; ++frame) stepAndDraw(list, Camera{});
    EXPECT_EQ(fake.callsStartingWith("setBlendMode(1"),
              (Calls{"setBlendMode(1, 255)", "setBlendMode(1, 229)", "setBlendMode(1, 204)",
                     "setBlendMode(1, 178)", "setBlendMode(1, 153)", "setBlendMode(1, 127)",
                     "setBlendMode(1, 102)", "setBlendMode(1, 76)", "setBlendMode(1, 51)"}));
    EXPECT_EQ(fake.callsStartingWith("drawPictureRotated").size(), 9u);
    EXPECT_EQ(fake.callsStartingWith("setBlendMode(0, 0)").size(), 9u);
    // After ten steps the particle is finished but still listed; only the eleventh `update`
    // removes it.
    EXPECT_FALSE(particle->alive);
    // Scale grows by 1.05 per update: 1.05^10 ≈ 1.6289.
    EXPECT_EQ(particle->alpha, 25.0f);
    EXPECT_NEAR(particle->scale, 1.6289, 0.0001);

    list.update();
    EXPECT_EQ(list.count, 0);
}

// The screen position is the world position minus the camera, 100-20 and 50-10. One update has
// raised the scale to 1.05.
TEST_F(ParticlesTest, HitParticleDrawIsAlphaBlendedAboutItsPivot) {
    HitParticle hit;
    hit.x = 100.0f;
    hit.y = 50.0f;
    hit.update();
    fake.clearCalls();
    hit.draw(Camera{20.0f, 10.0f});
    EXPECT_EQ(fake.calls, (Calls{"setBlendMode(1, 255)",
                                 "drawPictureRotated(80, 40, 64, 64, " +
                                     formatDouble(static_cast<double>(1.05f)) + ", " +
                                     formatDouble(static_cast<double>(hit.angle)) + ", " +
                                     std::to_string(hit.picture) + ", 1, 0)",
                                 "setBlendMode(0, 0)"}));
}

// The blend parameter is framesLeft·32/60: 60 gives 32, and 2 gives 1 (64/60 truncated). The 60th
// step finishes the particle, so 59 frames are drawn.
TEST_F(ParticlesTest, SteamIsAddedOnFiftyNineFramesFromThirtyTwoDownToOne) {
    ParticleList list;
    list.add(std::make_unique<SteamParticle>());
    fake.clearCalls();
    for (int frame = 0; frame < 60; ++frame) stepAndDraw(list, Camera{});

    Calls expected;
    for (int framesLeft = 60; framesLeft > 1; --framesLeft)
        expected.push_back("setBlendMode(2, " + std::to_string(framesLeft * 32 / 60) + ")");
    EXPECT_EQ(fake.callsStartingWith("setBlendMode(2"), expected);
    EXPECT_EQ(expected.size(), 59u);
    EXPECT_EQ(expected.front(), "setBlendMode(2, 32)");
    EXPECT_EQ(expected.back(), "setBlendMode(2, 1)");
    EXPECT_EQ(fake.callsStartingWith("drawPictureRotated").size(), 59u);
}

// The position moves by the velocity held before it changes, so the first update leaves y at 300
// and the second moves it by about -0.095. The sixtieth update ends it with alpha 0, and x never
// changes.
TEST_F(ParticlesTest, SteamRisesStraightUpByThePreviousVelocity) {
    SteamParticle steam;
    steam.x = 123.25f;
    steam.y = 300.0f;
    steam.update();
    EXPECT_EQ(steam.y, 300.0f);
    EXPECT_EQ(steam.alpha, 32.0f);
    EXPECT_EQ(steam.scale, 1.02f);
    steam.update();
    EXPECT_NEAR(steam.y - 300.0f, -0.095, 0.0005);
    for (int i = 2; i < 59; ++i) steam.update();
    EXPECT_NEAR(steam.vy, -1.89, 0.01);
    EXPECT_NEAR(steam.y - 300.0f, -78.4, 0.1);
    EXPECT_EQ(steam.x, 123.25f);
    EXPECT_TRUE(steam.alive);
    steam.update();
    EXPECT_FALSE(steam.alive);
    EXPECT_EQ(steam.alpha, 0.0f);
}

// -10.7 becomes -10, not -11, so the cast truncates rather than rounds down.
TEST_F(ParticlesTest, ScreenPositionTruncatesTowardZero) {
    SteamParticle steam;
    steam.x = 5.3f;   // 5.3 - 16 = -10.7
    steam.y = 20.7f;  // 20.7 - 10 = 10.7
    fake.clearCalls();
    steam.draw(Camera{16.0f, 10.0f});
    const Calls draws = fake.callsStartingWith("drawPictureRotated");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].rfind("drawPictureRotated(-10, 10, 64, 64, ", 0), 0u) << draws[0];
}

// A failed load leaves handle -1, and the draw still sets and restores the blend, with scale 1
// since nothing updated it. A finished particle makes no calls at all.
TEST_F(ParticlesTest, FinishedParticleDrawsNothingAndMissingPictureStillSetsTheBlend) {
    fake.failingPaths = {"Resources\\image\\hit.png"};
    HitParticle hit;
    fake.clearCalls();
    hit.draw(Camera{});
    EXPECT_EQ(fake.calls, (Calls{"setBlendMode(1, 255)",
                                 "drawPictureRotated(0, 0, 64, 64, 1, " +
                                     formatDouble(static_cast<double>(hit.angle)) + ", -1, 1, 0)",
                                 "setBlendMode(0, 0)"}));
    hit.alive = false;
    fake.clearCalls();
    hit.draw(Camera{});
    EXPECT_TRUE(fake.calls.empty());
}
