/*
 * Tests Match::update, mostly on the game scene's match with tutorial mode on so no spawns
 * interfere. The checks cover scene reset and picture loading, the 7201-update time limit with its
 * 180-update freeze, and the deaths of enemies and players with their voices and music stops. They
 * also cover the health regain before the death test, velocity integration with friction,
 * animation timing, and the removal of finished enemies. Random draws are compared against a
 * copied generator or the draw count, so extra or missing draws show up.
 */
#include <memory>
#include <string>
#include <vector>

#include "game/actor.h"
#include "game/enemies.h"
#include "game/field.h"
#include "game/game_scene.h"
#include "game/match.h"
#include "game/random.h"
#include "game/sounds.h"
#include "platform/kit.h"
#include "tests/support/game_fixture.h"

namespace {

// A match of the game scene's kind: field, players at (320, 150) and
// (320, 330), camera. Tutorial mode keeps the spawn schedule out of the way.
class MatchTest : public GameTest {
protected:
    MatchTest() {
        scene.reset();
        scene.match->tutorialMode = true;
    }
    // scene.reset() replaces the match, so this returns whichever match is current rather than
    // holding a pointer to one.
    Match& match() { return *scene.match; }

    // A slime placed on the ice, far from every other body.
    Slime& addSlime(float x, float y) {
        auto slime = std::make_unique<Slime>(0.0f);
        slime->x = x;
        slime->y = y;
        // The reference is taken before the unique_ptr is moved into the match, which then owns
        // the slime.
        Slime& added = *slime;
        match().addActor(std::move(slime));
        return added;
    }

    // The plays of the given sound handles, in order.
    std::vector<int> playsOf(const std::vector<int>& handles) const {
        // Each playSound call is matched exactly against each handle, so the result keeps the
        // order of play and ignores other sounds.
        std::vector<int> plays;
        for (const std::string& call : fake.callsStartingWith("playSound("))
            for (int handle : handles)
                if (call == "playSound(" + std::to_string(handle) + ", 1, 1)")
                    plays.push_back(handle);
        return plays;
    }

    GameScene scene;
};

TEST_F(GameTest, GameSceneResetBuildsAFreshMatchWithoutRandomDraws) {
    GameScene scene;
    scene.reset();
    scene.match->frame = 77;  // a mark the fresh match must not carry
    // Two resets in a row: the frame 77 mark must not reach the second match, which shows a new
    // match is built each time.
    scene.reset();
    ASSERT_NE(scene.match, nullptr);
    Match& match = *scene.match;
    EXPECT_EQ(gameRandom().drawCount(), 0u);
    EXPECT_EQ(match.frame, 0);
    EXPECT_FALSE(match.tutorialMode);
    ASSERT_EQ(match.actorCount, 2);
    EXPECT_EQ(match.actors[0], scene.player1);
    EXPECT_EQ(match.actors[1], scene.player2);
    EXPECT_EQ(match.players[0], scene.player1);
    EXPECT_EQ(match.players[1], scene.player2);
    EXPECT_EQ(match.playerCount, 2);
    EXPECT_EQ(scene.player1->x, 320.0f);
    EXPECT_EQ(scene.player1->y, 150.0f);
    EXPECT_EQ(scene.player2->x, 320.0f);
    EXPECT_EQ(scene.player2->y, 330.0f);
    EXPECT_EQ(match.fieldCount, 1);
    EXPECT_EQ(&match.current(), scene.field.get());
    EXPECT_EQ(match.camera, scene.camera.get());
    // The field's music is the main music handle from the loaded sounds.
    EXPECT_EQ(scene.field->music, sounds().bgmMain);
}

TEST_F(GameTest, MatchLoadsItsPicturesInOrder) {
    Match match;
    const std::vector<std::string> expected = {
        "loadPicture(Resources\\image\\time.png)",
        "loadPicture(Resources\\image\\icon.png)",
        "loadPictureTiles(Resources\\anim\\1pdanger.png, 2, 2, 1, 256, 96, 0)",
        "loadPictureTiles(Resources\\anim\\1pdanger_2.png, 2, 2, 1, 256, 96, 0)",
        "loadPictureTiles(Resources\\anim\\2pdanger.png, 2, 2, 1, 256, 96, 0)",
        "loadPictureTiles(Resources\\anim\\2pdanger_2.png, 2, 2, 1, 256, 96, 0)",
    };
    EXPECT_EQ(fake.calls, expected);
    EXPECT_EQ(match.dangerTilesP1[1] + 1, match.dangerTilesP1[2]);
    // The fake hands out handles one after another, so player 1's four danger tiles come first,
    // and player 2's follow four handles later.
    EXPECT_EQ(match.dangerTilesP2[3], match.dangerTilesP1[3] + 4);
    EXPECT_EQ(gameRandom().drawCount(), 0u);
}

// With a field and no players nobody can die, so only the time limit ends it.
TEST_F(GameTest, FullLengthMatchPlays7201UpdatesThenFreezesFor180) {
    Field field;
    Match match;
    match.addField(&field);
    for (int update = 1; update <= 7201; ++update) {
        ASSERT_EQ(match.update(), 0) << "update " << update;
        // cleared turns true on exactly the 7201st update, and update still returns 0 then.
        ASSERT_EQ(match.cleared, update == 7201) << "update " << update;
    }
    EXPECT_EQ(match.frame, 7201);
    // The update that reaches the limit also starts a freeze of 180 updates.
    EXPECT_EQ(match.endDelay, 180);

    const std::uint64_t draws = gameRandom().drawCount();
    const float radius = field.radius;
    const int particles = match.particles.count;
    const int actors = match.actorCount;
    const float firstX = actors > 0 ? match.actors[0]->x : 0.0f;
    fake.clearCalls();
    for (int frozen = 1; frozen < 180; ++frozen)
        ASSERT_EQ(match.update(), 0) << "frozen " << frozen;
    // 7201 + 180 = 7381 is the first update to return 1, and update keeps returning 1 after that.
    EXPECT_EQ(match.update(), 1);  // the 7381st
    EXPECT_EQ(match.update(), 1);
    // endCounter counts every frozen update, including the two that returned 1, so 179 + 2 = 181.
    EXPECT_EQ(match.endCounter, 181);
    // A frozen update changes nothing else.
    EXPECT_EQ(match.frame, 7201);
    EXPECT_EQ(gameRandom().drawCount(), draws);
    EXPECT_EQ(field.radius, radius);
    EXPECT_EQ(match.particles.count, particles);
    EXPECT_EQ(match.actorCount, actors);
    if (actors > 0) {
        EXPECT_EQ(match.actors[0]->x, firstX);
    }
    // Frozen updates issue no platform calls at all.
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(MatchTest, TutorialModeHasNoTimeLimit) {
    match().frame = 7200;
    EXPECT_EQ(match().update(), 0);
    EXPECT_EQ(match().frame, 7201);
    EXPECT_FALSE(match().cleared);
    // With tutorialMode on, frame 7201 sets neither cleared nor the freeze.
    EXPECT_EQ(match().endDelay, 0);
}

TEST_F(MatchTest, EnemyDeathsOfOneUpdateComeInListOrderEachWithADrawAndACheer) {
    Slime& a = addSlime(180.0f, 240.0f);
    Slime& b = addSlime(460.0f, 240.0f);
    Slime& c = addSlime(410.0f, 150.0f);
    EXPECT_EQ(match().current().enemyCount, 3);
    a.health = 0.0f;
    c.health = -3.0f;
    // The copy draws the same numbers the match will, so each death's voice can be predicted
    // before the update.
    Random predicted = gameRandom();
    fake.clearCalls();

    EXPECT_EQ(match().update(), 0);

    const Sounds& s = sounds();
    std::vector<int> cheers;
    for (int death = 0; death < 2; ++death)
        cheers.push_back(predicted.draw() % 2 == 0 ? s.voiceP1DidIt : s.voiceP2DidIt);
    EXPECT_EQ(playsOf({s.voiceP1DidIt, s.voiceP2DidIt}), cheers);
    EXPECT_TRUE(a.dying);
    EXPECT_FALSE(b.dying);
    EXPECT_TRUE(c.dying);
    // Health of -3 dies the same way as 0, with deathCounter starting at 0.
    EXPECT_EQ(c.deathCounter, 0);
    EXPECT_EQ(match().current().enemyCount, 1);
    EXPECT_FALSE(match().playerDied);
    // Enemy deaths leave the music playing.
    EXPECT_TRUE(fake.callsStartingWith("stopMusicPiece").empty());
}

TEST_F(MatchTest, PlayerDeathsStopTheMusicAndFreezeTheMatch) {
    const Sounds& s = sounds();
    const struct {
        const char* name;
        bool first, second;
        std::vector<int> voices;
    } cases[] = {
        {"player 1", true, false, {s.voiceP1Death}},
        {"player 2", false, true, {s.voiceP2Death}},
        {"both, player 1 first", true, true, {s.voiceP1Death, s.voiceP2Death}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene.reset();
        if (c.first) scene.player1->health = -5.0f;
        if (c.second) scene.player2->health = -5.0f;
        fake.clearCalls();
        EXPECT_EQ(match().update(), 0);
        EXPECT_TRUE(match().playerDied);
        EXPECT_EQ(match().endDelay, 180);
        EXPECT_EQ(playsOf({s.voiceP1Death, s.voiceP2Death}), c.voices);
        const std::vector<std::string> stops = fake.callsStartingWith("stopMusicPiece");
        // Each player death stops music piece 25 once, so two deaths in one update stop it twice.
        EXPECT_EQ(stops, std::vector<std::string>(c.voices.size(), "stopMusicPiece(25)"));
        EXPECT_EQ(match().update(), 0);
        // The second update is frozen: frame stays at 1 and endCounter counts 1.
        EXPECT_EQ(match().frame, 1);
        EXPECT_EQ(match().endCounter, 1);
    }
}

TEST_F(MatchTest, DeathInTheUpdateThatReachesTheTimeLimitSetsBothFlags) {
    match().tutorialMode = false;
    match().frame = 7200;
    scene.player1->health = -5.0f;
    fake.clearCalls();
    EXPECT_EQ(match().update(), 0);
    EXPECT_TRUE(match().playerDied);
    EXPECT_TRUE(match().cleared);
    EXPECT_EQ(match().endDelay, 180);
    // A death on the limit update plays one death voice and one music stop, with the same 180
    // freeze.
    EXPECT_EQ(playsOf({sounds().voiceP1Death}).size(), 1u);
    EXPECT_EQ(fake.callsStartingWith("stopMusicPiece").size(), 1u);
}

TEST_F(MatchTest, PlayerDeathTestComesAfterTheRegain) {
    const struct {
        float health;
        bool dies;
    } cases[] = {
        {0.0f, false},   // regains 0.1 before the test
        {-0.1f, true},   // -0.1f + 0.1 in double precision is still below 0
        {-0.05f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        scene.reset();
        scene.player1->health = c.health;
        match().update();
        EXPECT_EQ(scene.player1->dying, c.dies);
        EXPECT_EQ(match().playerDied, c.dies);
        if (!c.dies) {
            // A survivor's health is the float of health + 0.1 computed in double, so the regain
            // runs before the death test.
            EXPECT_EQ(scene.player1->health,
                      static_cast<float>(static_cast<double>(c.health) + 0.1));
        }
    }
}

TEST_F(MatchTest, IntegrationMovesByTheOldVelocityThenAppliesAccelerationAndFriction) {
    Player& player = *scene.player1;
    // At y = 240 the player stands on the centre, where applyTo adds no pull.
    player.y = 240.0f;  // at the centre the floe pulls nowhere
    player.health = 49.95f;
    fake.padStickX[1] = 1000;
    match().update();
    // The stick gives an acceleration of 0.2, and friction divides the velocity by 1.03 each
    // update: (0 + 0.2) / 1.03.
    const float vx1 = 0.2f / 1.03f;
    // Position moves by the velocity from before this update's acceleration, which was 0, so x is
    // still 320.
    EXPECT_EQ(player.x, 320.0f);
    EXPECT_EQ(player.vx, vx1);
    EXPECT_EQ(player.vy, 0.0f);
    // 49.95 + 0.1 would pass 50, so the regain stops at 50.
    EXPECT_EQ(player.health, 50.0f);  // the regain stops at the maximum
    EXPECT_EQ(player.age, 1);

    player.health = 40.0f;
    fake.padStickX[1] = 0;
    match().update();
    // The second update moves x by the first update's velocity.
    EXPECT_EQ(player.x, 320.0f + vx1);
    EXPECT_EQ(player.health, 40.1f);
    EXPECT_EQ(player.age, 2);
    // The pull toward the centre comes in only once the player is off it.
    EXPECT_EQ(player.vx, (player.ax + vx1) / 1.03f);
}

TEST_F(MatchTest, DyingEnemyStaysPutAgesAndPuffsOnTheFirstFrame) {
    Slime& alive = addSlime(180.0f, 240.0f);
    Slime& dying = addSlime(460.0f, 240.0f);
    dying.die();
    dying.vx = 3.0f;
    match().update();
    // A dying enemy is not moved: x and vx keep their values, while age still counts up.
    EXPECT_EQ(dying.x, 460.0f);
    EXPECT_EQ(dying.vx, 3.0f);
    EXPECT_EQ(dying.age, 1);
    EXPECT_EQ(alive.age, 1);
    // Frame 0 is a multiple of every modulus: both enemies puff.
    EXPECT_EQ(match().particles.count, 2);
}

TEST_F(MatchTest, PlayerTilesAdvanceEveryThirdFrame) {
    const struct {
        int updates, tile;
    } cases[] = {{1, 1}, {3, 1}, {4, 2}, {22, 0}, {24, 0}, {25, 1}};
    int done = 0;
    for (const auto& c : cases) {
        for (; done < c.updates; ++done) match().update();
        EXPECT_EQ(scene.player2->tile, c.tile) << "after " << c.updates << " updates";
    }
}

TEST_F(MatchTest, AdjacentFinishedEnemiesLeaveTogetherAndStayValid) {
    Slime& first = addSlime(180.0f, 240.0f);
    Slime& second = addSlime(460.0f, 240.0f);
    Slime& third = addSlime(410.0f, 150.0f);
    Slime& fourth = addSlime(230.0f, 330.0f);
    first.health = 0.0f;
    second.health = 0.0f;
    match().update();  // both die here
    for (int i = 1; i < 60; ++i) match().update();
    // Enemies stay in the list until the 60th update after their death.
    EXPECT_EQ(match().actorCount, 6);
    match().update();  // the 60th update after their death
    ASSERT_EQ(match().actorCount, 4);
    EXPECT_EQ(match().actors[0], scene.player1);
    EXPECT_EQ(match().actors[1], scene.player2);
    EXPECT_EQ(match().actors[2], &third);
    EXPECT_EQ(match().actors[3], &fourth);
    // Removal compacts the list in order and sets the freed slots to nullptr.
    EXPECT_EQ(match().actors[4], nullptr);
    EXPECT_EQ(match().actors[5], nullptr);
    // Removed, not released; the removal does not count them again.
    EXPECT_TRUE(first.dying);
    EXPECT_FALSE(second.alive);
    // The count dropped when they died, and removing them does not lower it a second time.
    EXPECT_EQ(match().current().enemyCount, 2);
}

TEST_F(MatchTest, FullListRefusesAnActorButStillOwnsIt) {
    for (int i = 0; i < 30; ++i) addSlime(320.0f, 240.0f);
    // The two players plus 30 slimes fill the list's 32 slots.
    ASSERT_EQ(match().actorCount, 32);
    Slime& refused = addSlime(320.0f, 240.0f);
    EXPECT_EQ(match().actorCount, 32);
    // A refused actor is not counted as an enemy.
    EXPECT_EQ(match().current().enemyCount, 30);
    EXPECT_EQ(refused.x, 320.0f);  // still alive: the match owns it

    Player* extra = new Player(1);
    match().addActor(std::unique_ptr<Actor>(extra));
    EXPECT_EQ(match().players[0], scene.player1);
    // A player refused by a full list is not registered in players either.
    EXPECT_EQ(match().playerCount, 2);
}

}  // namespace
