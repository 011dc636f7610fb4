// One drawn frame of a match: the camera's sway and shake, the field, the time
// bar, the actors with their danger overlays, the particles and "CLEAR!!".
#include <cmath>

#include "actor.h"
#include "camera.h"
#include "field.h"
#include "match.h"
#include "platform/kit.h"

namespace {

// Angular speeds in radians per second: 6.28 times a factor, multiplied out in
// double precision, so the slow one is 0.6280000000000001 and not the double
// nearest 0.628, and the shake's is 62.800000000000004.
constexpr double slowSway = 6.28 * 0.1;
constexpr double fastSwayX = 6.28 * 0.5;
constexpr double fastSwayY = 6.28 * 0.4;
constexpr double shakeSpeed = 6.28 * 10.0;

// The sway by how far the match has run: still in the first quarter, sideways
// in the second, sideways and up and down in the third, both faster in the last.
// In the second quarter y keeps its value (always 0 by then).
void swayCamera(Camera& camera, int frame, int length, bool tutorialMode) {
    if (tutorialMode) {
        camera.x = 0.0f;
        camera.y = 0.0f;
        return;
    }
    const float q = static_cast<float>(frame) / static_cast<float>(length);
    const double f = static_cast<double>(frame);
    const double quarter = f - static_cast<double>(length) * 0.25;
    const double half = f - static_cast<double>(length) * 0.5;
    if (q < 0.25f) {
        camera.x = 0.0f;
        camera.y = 0.0f;
    } else if (q < 0.5f) {
        camera.x = static_cast<float>(100.0 * std::sin(quarter * slowSway / 60.0));
    } else if (q < 0.75f) {
        camera.x = static_cast<float>(100.0 * std::sin(quarter * slowSway / 60.0));
        camera.y = static_cast<float>(100.0 * std::cos(half * slowSway / 60.0));
    } else {
        camera.x = static_cast<float>(100.0 * std::sin(quarter * fastSwayX / 60.0));
        camera.y = static_cast<float>(100.0 * std::cos(half * fastSwayY / 60.0));
    }
}

// A danger tile in turn every 3 frames, the four in 12.
void drawDangerOverlay(const Actor& actor, int frame, const int (&tilesP1)[4],
                       const int (&tilesP2)[4]) {
    if (!(actor.health < 20.0f)) return;
    const int k = ((frame * 20) / 60) % 4;
    if (actor.playerNumber == 1)
        drawPictureRotated(0, 480, 0, 96, 1.0, 0.0, tilesP1[k], 1, 0);
    else if (actor.playerNumber == 2)
        drawPictureRotated(640, 480, 256, 96, 1.0, 0.0, tilesP2[k], 1, 0);
}

}  // namespace

void Match::draw() {
    Camera& view = *camera;
    swayCamera(view, frame, length, tutorialMode);

    // A quick sideways shake for every player off the ice.
    for (int i = 0; i < playerCount; ++i) {
        if (players[i]->onIce) continue;
        const double s = 4.0 * std::sin(static_cast<double>(frame) * shakeSpeed / 60.0);
        view.x = static_cast<float>(static_cast<double>(view.x) + s);
        current().shakeX = static_cast<float>(s);
    }

    current().draw(view);
    current().drawFog();

    if (!tutorialMode) {
        drawPicture(0, 0, timeBarPicture, 1);
        drawPicture(frame * 608 / length, 0, timeIconPicture, 1);
    }

    for (int i = 0; i < actorCount; ++i) {
        actors[i]->draw(view);
        drawDangerOverlay(*actors[i], frame, dangerTilesP1, dangerTilesP2);
    }

    for (int i = 0; i < particles.count; ++i) particles.slots[i]->draw(view);

    if (cleared) drawTextScaled(0, 0, 10.0, 10.0, makeColour(255, 255, 0), "CLEAR!!");
}
