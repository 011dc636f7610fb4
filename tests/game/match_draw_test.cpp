/*
 * Tests Match::draw against a hand-built match with its field, camera, two players and fixed
 * picture handles. The checks cover the camera sway across the four phases of the match and the
 * extra shake for each player off the ice, which also goes to the field's magma. They also cover
 * the time bar and icon, the danger overlay for players below 20 health, and the layering of
 * actors, overlays, particles and the clear text. The fixture fixes every handle, so each expected
 * call can be written out in full.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/actor.h"
#include "game/camera.h"
#include "game/field.h"
#include "game/match.h"
#include "game/particles.h"
#include "platform/kit.h"
#include "tests/support/game_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// A particle that shows itself as one recognisable draw.
class MarkParticle : public Particle {
public:
    // The 601 here is the picture the draw below shows.
    MarkParticle() : Particle(ParticleKind::Particle, 10, 601) {}
    void update() override {}
    void draw(const Camera&) override { drawPicture(1, 2, picture, 1); }
};

// A match with its field, its camera and two players, as the scenes build it,
// with known handles for the time bar (901), the icon (902) and the danger
// tiles (910.. for player 1, 920.. for player 2).
class MatchDrawTest : public GameTest {
protected:
    MatchDrawTest() {
        match.addField(&field);
        match.addActor(std::make_unique<Player>(1));
        match.addActor(std::make_unique<Player>(2));
        match.camera = &camera;
        player1 = match.actors[0];
        player2 = match.actors[1];
        match.timeBarPicture = 901;
        match.timeIconPicture = 902;
        for (int i = 0; i < 4; ++i) {
            match.dangerTilesP1[i] = 910 + i;
            match.dangerTilesP2[i] = 920 + i;
        }
        fake.clearCalls();
    }

    // Draws the match at the given frame.
    void drawAt(int frame) {
        match.frame = frame;
        fake.clearCalls();
        match.draw();
    }

    Calls overlays() const {
        // Player 1's danger overlay is drawn at (0, 480) and player 2's at (640, 480). This
        // gathers both, in that order.
        Calls found = fake.callsStartingWith("drawPictureRotated(0, 480, 0, 96,");
        for (const std::string& call :
             fake.callsStartingWith("drawPictureRotated(640, 480, 256, 96,"))
            found.push_back(call);
        return found;
    }

    Field field;
    Camera camera;
    Match match;
    Actor* player1 = nullptr;
    Actor* player2 = nullptr;
};

TEST_F(MatchDrawTest, CameraSwaysByThePhaseOfTheMatch) {
    // y is not written in the second quarter: it keeps the 7 set beforehand.
    struct Case {
        int frame;
        float x, y;
    };
    // The quarters are 0-1799, 1800-3599, 3600-5399 and 5400 on. In the first quarter x and y are
    // both written as 0. In the second y is left as the 7 the loop set and only x sways. From
    // 3600, y moves near 100.
    const std::vector<Case> cases = {
        {0, 0.0f, 0.0f},
        {1799, 0.0f, 0.0f},
        {1800, 0.0f, 7.0f},
        {1801, 1.04664755f, 7.0f},
        {3599, -2.00212502f, 7.0f},
        {3600, -0.955577612f, 100.0f},
        {5399, -2.95741963f, 99.9799576f},
        {5400, -9.5413847f, 99.9269562f},
        {7201, -9.08799267f, 99.9402161f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // x is reset to 55 before each draw, so any case where draw did not write x would show.
        camera.x = 55.0f;
        camera.y = 7.0f;
        drawAt(c.frame);
        EXPECT_EQ(camera.x, c.x);
        EXPECT_EQ(camera.y, c.y);
    }
}

TEST_F(MatchDrawTest, PlayersOffTheIceShakeTheCameraAndTheMagma) {
    // s = 4 sin(F * 62.8 / 60); added once per player off the ice.
    struct Case {
        int frame;
        bool p1Off, p2Off;
        float cameraX, shakeX;
    };
    // At frame 1, s = 4 sin(62.8 / 60) = 3.463. Each player off the ice adds s to camera.x, so two
    // players give 6.926. The field's shakeX gets s once, however many players are off.
    const std::vector<Case> cases = {
        {1, true, false, 3.4630394f, 3.4630394f},
        {1, false, true, 3.4630394f, 3.4630394f},
        {1, true, true, 6.9260788f, 3.4630394f},
        {3, true, false, 0.00637061149f, 0.00637061149f},
        {3, true, true, 0.012741223f, 0.00637061149f},
        {4, true, false, -3.45984674f, -3.45984674f},
        {4, true, true, -6.91969347f, -3.45984674f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " off " << c.p1Off << c.p2Off);
        player1->onIce = !c.p1Off;
        player2->onIce = !c.p2Off;
        field.shakeX = 99.0f;
        drawAt(c.frame);
        EXPECT_EQ(camera.x, c.cameraX);
        EXPECT_EQ(camera.y, 0.0f);
        EXPECT_EQ(field.shakeX, c.shakeX);
    }

    // Back on the ice: the pure sway at once, the magma keeps its last shake.
    player1->onIce = player2->onIce = true;
    drawAt(5);
    EXPECT_EQ(camera.x, 0.0f);
    // With both back on the ice the camera returns to the plain sway (0 in the first quarter),
    // while shakeX is not written and keeps frame 4's value.
    EXPECT_EQ(field.shakeX, -3.45984674f);
}

TEST_F(MatchDrawTest, TimeIconRunsAlongTheBar) {
    // The icon x is frame × 608 / 7200, so 3600 gives 304. It stops at 608 once the frame passes
    // 7200.
    const std::vector<std::pair<int, int>> iconX = {{0, 0}, {3600, 304}, {7200, 608}, {7201, 608}};
    for (const auto& [frame, x] : iconX) {
        SCOPED_TRACE(frame);
        drawAt(frame);
        const Calls bar = fake.callsStartingWith("drawPicture(0, 0, 901,");
        const Calls icon =
            fake.callsStartingWith("drawPicture(" + std::to_string(x) + ", 0, 902, 1)");
        EXPECT_EQ(bar.size(), 1u);
        EXPECT_EQ(icon.size(), 1u);
        // A match that has not been cleared draws no text.
        EXPECT_TRUE(fake.callsStartingWith("drawTextScaled").empty());
    }
}

TEST_F(MatchDrawTest, TutorialHasNoSwayAndNoTimeBarButShakes) {
    match.tutorialMode = true;
    camera.y = 7.0f;
    drawAt(4000);
    EXPECT_EQ(camera.x, 0.0f);
    // Frame 4000 would sway y near 100 in a normal match; in the tutorial the camera is reset to
    // (0, 0).
    EXPECT_EQ(camera.y, 0.0f);
    EXPECT_TRUE(fake.callsStartingWith("drawPicture(0, 0, 901,").empty());
    EXPECT_TRUE(fake.callsStartingWith("drawPicture(0, 0, 902,").empty());

    player2->onIce = false;
    drawAt(1);
    EXPECT_EQ(camera.x, 3.4630394f);
}

TEST_F(MatchDrawTest, DangerTileChangesEveryThreeFrames) {
    player1->health = 19.9f;
    player2->health = 19.9f;
    // The tile index is (frame / 3) mod 4, so frames 0-2 use tile 0 and frame 12 wraps back to
    // tile 0.
    const int tiles[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0};
    for (int frame = 0; frame <= 12; ++frame) {
        SCOPED_TRACE(frame);
        drawAt(frame);
        const std::string k = std::to_string(tiles[frame]);
        EXPECT_EQ(overlays(),
                  (Calls{"drawPictureRotated(0, 480, 0, 96, 1, 0, 91" + k + ", 1, 0)",
                         "drawPictureRotated(640, 480, 256, 96, 1, 0, 92" + k + ", 1, 0)"}));
    }
}

TEST_F(MatchDrawTest, DangerOverlayShowsBelowHealth20Only) {
    struct Case {
        float health;
        bool shown;
    };
    // The test is strictly below 20: 20 itself shows nothing, while 0 and negative health still
    // show the overlay.
    const std::vector<Case> cases = {{20.0f, false}, {19.9f, true}, {0.0f, true}, {-3.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        player1->health = c.health;
        drawAt(0);
        EXPECT_EQ(overlays().size(), c.shown ? 1u : 0u);
    }

    // An enemy never has one.
    player1->health = 50.0f;
    auto enemy = std::make_unique<Actor>();
    enemy->isEnemy = true;
    enemy->health = 0.5f;
    match.addActor(std::move(enemy));
    drawAt(0);
    EXPECT_TRUE(overlays().empty());
}

TEST_F(MatchDrawTest, DrawsInLayersWithEachOverlayAfterItsActor) {
    for (int i = 0; i < 8; ++i) {
        player1->tiles[i] = 301;
        player2->tiles[i] = 401;
    }
    // Only player 1 gets a label picture, so only one drawPicturePart is expected.
    static_cast<Player*>(player1)->labelPicture = 302;
    player1->health = 10.0f;
    player2->health = 10.0f;
    auto enemy = std::make_unique<Actor>();
    enemy->isEnemy = true;
    enemy->tiles[0] = 501;
    match.addActor(std::move(enemy));
    match.particles.add(std::make_unique<MarkParticle>());
    match.cleared = true;

    drawAt(0);

    const Calls inOrder = {
        "drawPicture(0, 0, 901, 1)",
        "drawPicture(0, 0, 902, 1)",
        "drawPicture(288, 208, 301, 1)",
        "drawPicturePart(296, 188, 0, 0, 48, 24, 302, 1, 0)",
        "drawPictureRotated(0, 480, 0, 96, 1, 0, 910, 1, 0)",
        "drawPicture(288, 208, 401, 1)",
        "drawPictureRotated(640, 480, 256, 96, 1, 0, 920, 1, 0)",
        "drawPicture(280, 200, 501, 1)",
        "drawPicture(1, 2, 601, 1)",
        "makeColour(255, 255, 0)",
        "drawTextScaled(0, 0, 10, 10, 16776960, CLEAR!!)",
    };
    // Each expected call is searched for after the previous match, so the list checks relative
    // order while other calls may sit in between.
    auto at = fake.calls.begin();
    for (const std::string& call : inOrder) {
        at = std::find(at, fake.calls.end(), call);
        ASSERT_NE(at, fake.calls.end()) << call << " missing or out of order";
    }
    // at rests on the last expected call, so the CLEAR!! text must be the very last call of the
    // draw.
    EXPECT_EQ(at, fake.calls.end() - 1) << "the text comes last";
}

}  // namespace
