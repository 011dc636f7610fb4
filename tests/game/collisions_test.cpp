#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/actor.h"
#include "game/enemies.h"
#include "game/field.h"
#include "game/match.h"
#include "game/random.h"
#include "game/sounds.h"
#include "tests/support/game_fixture.h"

namespace {

std::string played(int sound) { return "playSound(" + std::to_string(sound) + ", 1, 1)"; }

}  // namespace

// A match with its field; bodies are added in list order. collide() runs the
// stage once from a fresh generator (first draws 41, 18467, 6334, 26500) and
// keeps only the calls that it makes. newMatch() starts over, for tables.
class CollisionsTest : public GameTest {
protected:
    CollisionsTest() { newMatch(); }

    void newMatch() {
        match_ = std::make_unique<Match>();
        match_->addField(&field);
    }

    template <class T>
    T& add(std::unique_ptr<T> actor, float x, float y, float vx = 0.0f, float vy = 0.0f) {
        T& body = *actor;
        body.x = x;
        body.y = y;
        body.vx = vx;
        body.vy = vy;
        match_->addActor(std::move(actor));
        return body;
    }
    Player& player(int number, float x, float y, float vx = 0.0f) {
        return add(std::make_unique<Player>(number), x, y, vx);
    }
    void collide() {
        gameRandom().reset();
        fake.clearCalls();
        match_->collidePairs();
    }
    std::vector<std::string> soundCalls() const { return fake.callsStartingWith("playSound"); }
    std::uint64_t draws() const { return gameRandom().drawCount(); }
    int particleCount() const { return match_->particles.count; }
    const Particle& particle(int index) const {
        return *match_->particles.slots[static_cast<size_t>(index)];
    }

    const Sounds& s = sounds();
    Field field;
    std::unique_ptr<Match> match_;
};

TEST_F(CollisionsTest, RestingBodiesExactlyTouchingCollideWithoutMoving) {
    Player& p1 = player(1, 300.0f, 240.0f);
    Slime& slime = add(std::make_unique<Slime>(0.0f), 340.0f, 240.0f);
    collide();
    EXPECT_EQ(p1.x, 300.0f);
    EXPECT_EQ(slime.x, 340.0f);
    EXPECT_EQ(p1.vx, 0.0f);
    EXPECT_EQ(slime.vx, 0.0f);
    EXPECT_EQ(soundCalls(), std::vector<std::string>{played(s.seCollision2)});  // 41 is odd
    EXPECT_EQ(draws(), 2u);  // collision sound, hit particle
    ASSERT_EQ(particleCount(), 1);
    EXPECT_EQ(particle(0).x, 320.0f);
    EXPECT_EQ(particle(0).y, 240.0f);

    // Nothing remembers the contact: the next frame collides again.
    collide();
    EXPECT_EQ(soundCalls().size(), 1u);
    EXPECT_EQ(particleCount(), 2);
}

TEST_F(CollisionsTest, PlayerTwoRunsIntoRestingPlayerOne) {
    Player& p1 = player(1, 339.0f, 240.0f);
    Player& p2 = player(2, 300.0f, 240.0f, 10.0f);
    collide();
    EXPECT_NEAR(p2.vx, 0.95, 1e-5);
    EXPECT_NEAR(p1.vx, 9.05, 1e-5);
    EXPECT_EQ(p2.vy, 0.0f);
    EXPECT_EQ(p1.vy, 0.0f);
    EXPECT_EQ(p2.x, 299.5f);
    EXPECT_EQ(p1.x, 339.5f);
    // Player 1 leaves faster than 5 and marks player 2; player 2 marks nothing.
    EXPECT_EQ(p2.launchTimer, 20);
    EXPECT_EQ(p2.launcher, &p1);
    EXPECT_EQ(p1.launchTimer, -1);
    EXPECT_EQ(p1.launcher, nullptr);
    // 41 and 18467 are odd: the second collision sound, player 2's "ouch".
    EXPECT_EQ(soundCalls(),
              (std::vector<std::string>{played(s.seCollision2), played(s.voiceP2Ouch)}));
    EXPECT_EQ(draws(), 3u);
    ASSERT_EQ(particleCount(), 1);
    EXPECT_EQ(particle(0).x, 319.5f);
    EXPECT_EQ(particle(0).y, 240.0f);
}

TEST_F(CollisionsTest, PlayerRunsIntoRestingEnemyAndMarksIt) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Actor>()> make;
        float enemyX;  // one pixel of overlap with the player at 300
        double enemyVx;
        double playerVx;
    };
    const Case cases[] = {
        {"slime", [] { return std::make_unique<Slime>(0.0f); }, 339.0f, 3.02, -5.08},
        {"heater", [] { return std::make_unique<Heater>(0.0f); }, 349.0f, 0.58, -7.52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newMatch();
        Player& p1 = player(1, 300.0f, 240.0f, 10.0f);
        Actor& enemy = add(c.make(), c.enemyX, 240.0f);
        collide();
        EXPECT_NEAR(enemy.vx, c.enemyVx, 0.005);
        EXPECT_NEAR(p1.vx, c.playerVx, 0.005);
        EXPECT_EQ(enemy.launchTimer, 20);
        EXPECT_EQ(enemy.launcher, &p1);
        EXPECT_EQ(p1.launchTimer, -1);
    }
}

// A slime launched by player 1 (timer 5) rolls at 2 px/frame into one resting
// player; the same push unmarked gives the plain exchange.
TEST_F(CollisionsTest, LaunchedEnemyGetsTheComboOnlyFromThePlayerThatDidNotLaunchIt) {
    struct Case {
        const char* name;
        int metPlayer;
        float boost;
        int timerAfter;
        bool comboVoice;
    };
    const Case cases[] = {
        {"meets player 2", 2, 4.0f, -1, true},
        {"meets its launcher, player 1", 1, 1.0f, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float plainVx = 0.0f;
        for (bool marked : {false, true}) {
            newMatch();
            const bool metIsP1 = c.metPlayer == 1;
            Player& p1 = player(1, metIsP1 ? 300.0f : 100.0f, metIsP1 ? 240.0f : 100.0f);
            Player& p2 = player(2, metIsP1 ? 100.0f : 300.0f, metIsP1 ? 100.0f : 240.0f);
            Slime& slime = add(std::make_unique<Slime>(0.0f), 339.0f, 240.0f, -2.0f, 0.5f);
            if (marked) {
                slime.launchTimer = 5;
                slime.launcher = &p1;
            }
            collide();
            if (!marked) {
                plainVx = slime.vx;
                continue;
            }
            EXPECT_EQ(slime.vx, plainVx * c.boost);
            EXPECT_EQ(slime.launchTimer, c.timerAfter);
            EXPECT_EQ(slime.launcher, &p1);
            EXPECT_LT(std::fabs((metIsP1 ? p1 : p2).vx), 5.0f);  // the player marks nothing back
            // 41 % 4 = 1: player 2's "once more"; then 41 or 18467, both odd: collision sound 2.
            std::vector<std::string> expected;
            if (c.comboVoice) expected.push_back(played(s.voiceP2OnceMore));
            expected.push_back(played(s.seCollision2));
            EXPECT_EQ(soundCalls(), expected);
            EXPECT_EQ(draws(), c.comboVoice ? 3u : 2u);
        }
    }
}

// The slime sits between the players; one of them runs into it at 10 px/frame
// and bounces back fast enough to mark it, and the slime rolls on into the
// other. Its pair with player 1 comes before its pair with player 2.
TEST_F(CollisionsTest, MarksCountFromTheNextPairOfTheSameFrame) {
    struct Case {
        const char* name;
        int runner;
        int timerAfter;
        int launcherNumber;
        bool combo;
    };
    const Case cases[] = {
        {"marked by player 1, then meets player 2: combo", 1, -1, 1, true},
        {"meets player 1 first, then marked by player 2: no combo", 2, 20, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newMatch();
        const bool p1Runs = c.runner == 1;
        player(1, p1Runs ? 281.0f : 359.0f, 240.0f, p1Runs ? 10.0f : 0.0f);
        player(2, p1Runs ? 359.0f : 281.0f, 240.0f, p1Runs ? 0.0f : 10.0f);
        Slime& slime = add(std::make_unique<Slime>(0.0f), 320.0f, 240.0f);
        collide();
        EXPECT_EQ(slime.launchTimer, c.timerAfter);
        ASSERT_NE(slime.launcher, nullptr);
        EXPECT_EQ(slime.launcher->playerNumber, c.launcherNumber);
        EXPECT_EQ(draws(), c.combo ? 5u : 4u);
        EXPECT_EQ(particleCount(), 2);
    }
}

TEST_F(CollisionsTest, PlayerOneMarkedByPlayerTwoGetsTheComboUntilItMarksPlayerTwo) {
    Player& p1 = player(1, 339.0f, 240.0f);
    Player& p2 = player(2, 300.0f, 240.0f, 2.0f);
    p1.launchTimer = 10;
    p1.launcher = &p2;
    collide();
    // The plain exchange gives player 1 1.81 px/frame; the combo makes it 7.24.
    EXPECT_NEAR(p1.vx, 7.24, 1e-5);
    EXPECT_EQ(p1.launchTimer, -1);
    EXPECT_NEAR(p2.vx, 0.19, 1e-5);
    // 41 % 4 = 1, 18467 odd, 6334 even.
    EXPECT_EQ(soundCalls(),
              (std::vector<std::string>{played(s.seCollisionBig), played(s.voiceP2OnceMore),
                                        played(s.seCollision2), played(s.voiceP1WhatNow)}));
    EXPECT_EQ(draws(), 4u);
    // Leaving at 7.24, player 1 has now marked player 2.
    EXPECT_EQ(p2.launcher, &p1);

    // The same meeting again, with player 1 marked by player 2 again: no combo.
    p1.x = 339.0f;
    p2.x = 300.0f;
    p1.vx = 0.0f;
    p2.vx = 2.0f;
    p1.launchTimer = 10;
    collide();
    EXPECT_NEAR(p1.vx, 1.81, 1e-5);
    EXPECT_EQ(p1.launchTimer, 10);
    EXPECT_EQ(soundCalls(),
              (std::vector<std::string>{played(s.seCollision2), played(s.voiceP2Ouch)}));
    EXPECT_EQ(draws(), 3u);
}

TEST_F(CollisionsTest, DyingBodyCollidesOnlyWithLaterListedBodies) {
    Player& p1 = player(1, 300.0f, 240.0f, 3.0f);
    Slime& dying = add(std::make_unique<Slime>(0.0f), 330.0f, 240.0f);
    dying.die();
    collide();
    // The pair (slime, player 1) has the dying body as A: skipped entirely.
    EXPECT_EQ(p1.x, 300.0f);
    EXPECT_EQ(p1.vx, 3.0f);
    EXPECT_EQ(dying.x, 330.0f);
    EXPECT_EQ(draws(), 0u);
    EXPECT_TRUE(soundCalls().empty());
    EXPECT_EQ(particleCount(), 0);

    // A nabe listed after it still pushes the dying slime and is turned back.
    Nabe& nabe = add(std::make_unique<Nabe>(0.0f), 370.0f, 240.0f, -2.0f);
    collide();
    EXPECT_GT(nabe.vx, -2.0f);
    EXPECT_LT(dying.vx, 0.0f);
    EXPECT_LT(dying.x, 330.0f);
    EXPECT_EQ(draws(), 2u);
    EXPECT_EQ(particleCount(), 1);
}

// Coinciding centres use the normal (1, 0): the later-listed body goes left,
// the other right, until they just touch; everything stays finite.
TEST_F(CollisionsTest, CoincidingCentresSeparateAlongX) {
    Slime& slime = add(std::make_unique<Slime>(0.0f), 320.0f, 240.0f, 1.0f, -1.5f);
    Heater& heater = add(std::make_unique<Heater>(0.0f), 320.0f, 240.0f, 0.0f, 2.0f);
    collide();
    EXPECT_EQ(heater.x, 295.0f);
    EXPECT_EQ(slime.x, 345.0f);
    EXPECT_EQ(heater.y, 240.0f);
    EXPECT_EQ(slime.y, 240.0f);
    for (const Actor* body :
         {static_cast<const Actor*>(&slime), static_cast<const Actor*>(&heater)}) {
        EXPECT_TRUE(std::isfinite(body->vx));
        EXPECT_TRUE(std::isfinite(body->vy));
    }
    // Only the x parts are exchanged; the y parts pass unchanged.
    EXPECT_EQ(slime.vy, -1.5f);
    EXPECT_EQ(heater.vy, 2.0f);
    EXPECT_GT(heater.vx, 0.0f);
    EXPECT_LT(slime.vx, 1.0f);
    EXPECT_EQ(particle(0).x, 320.0f);
}

TEST_F(CollisionsTest, FullParticleListTakesTheSameDraws) {
    Player& p1 = player(1, 300.0f, 240.0f);
    add(std::make_unique<Slime>(0.0f), 330.0f, 240.0f);
    for (int i = 0; i < 32; ++i) match_->particles.add(std::make_unique<HitParticle>());
    collide();
    EXPECT_EQ(draws(), 2u);
    EXPECT_EQ(particleCount(), 32);
    EXPECT_EQ(p1.x, 295.0f);
}
