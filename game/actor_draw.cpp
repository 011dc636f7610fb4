// Drawing a body with its effects; a player adds its label and, while off
// screen, a marker on the screen border.
#include <algorithm>
#include <cmath>

#include "actor.h"
#include "camera.h"
#include "platform/kit.h"

namespace {

// |sin(age * k / 60)| * 255: a pulse from 0 to 255 with a period of 60π/k frames.
int pulse(int age, double k) {
    return static_cast<int>(std::fabs(std::sin(static_cast<double>(age) * k / 60.0)) * 255.0);
}

// The charge arrow, its point (0, 32) 40 pixels from the centre along the
// facing angle, growing with the charge.
void drawArrow(const Actor& actor, const Camera& camera) {
    const float c = static_cast<float>(std::cos(static_cast<double>(actor.angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(actor.angle)));
    const double scale =
        static_cast<double>(actor.charge) * 0.5 / static_cast<double>(actor.chargeMax);
    drawPictureRotated(static_cast<int>(c * 40.0f + actor.x - camera.x),
                       static_cast<int>(s * 40.0f + actor.y - camera.y), 0, 32, scale,
                       static_cast<double>(actor.angle), actor.arrowPicture, 1, 0);
}

// The puff, fading out over the death animation; a player keeps its arrow.
void drawDying(const Actor& actor, const Camera& camera, int animationTile) {
    setBlendMode(BlendAlpha,
                 (actor.deathLength - actor.deathCounter) * 255 / actor.deathLength);
    drawPicture(static_cast<int>(actor.x - camera.x - 48.0f),
                static_cast<int>(actor.y - camera.y - 48.0f), actor.puffTiles[animationTile], 1);
    if (!actor.isEnemy) drawArrow(actor, camera);
    setBlendMode(BlendNone, 0);
}

// One effect on the body, in priority order: burning off the ice, a player's
// low health, charging.
void applyEffect(const Actor& actor) {
    if (!actor.onIce) {
        setBlendMode(BlendSub, pulse(actor.age, 12.56));
    } else if (actor.health <= 20.0f && !actor.isEnemy) {
        const int p = pulse(actor.age, 12.56);
        setDrawBrightness(255, p, p);
    } else if (actor.charge > 0) {
        setBlendMode(BlendAdd, pulse(actor.age, 18.84));
    }
}

}  // namespace

void Actor::draw(const Camera& camera) {
    // Puff and fire advance every 6 frames.
    const int animationTile = ((age * 10) / 60) % 5;
    if (dying) {
        drawDying(*this, camera, animationTile);
        return;
    }

    applyEffect(*this);

    // Players are centred on their 64-pixel tiles; every enemy kind uses 40.
    const float half = playerNumber == 1 || playerNumber == 2 ? 32.0f : 40.0f;
    const int bodyX = static_cast<int>(x - half - camera.x);
    const int bodyY = static_cast<int>(y - half - camera.y);
    drawPicture(bodyX, bodyY, tiles[tile], 1);

    // A launched enemy is darkened, fading as its launch mark runs out.
    if (isEnemy && launchTimer >= 0) {
        setBlendMode(BlendMulAlpha, launchTimer * 255 / launchDuration);
        drawPicture(bodyX, bodyY, tiles[tile], 1);
        setBlendMode(BlendNone, 0);
    }

    setBlendMode(BlendNone, 0);
    setDrawBrightness(255, 255, 255);

    if (maxHealth > health) {
        setBlendMode(BlendNone, 0);
        drawPicture(static_cast<int>(x - 32.0f - camera.x), static_cast<int>(y - 32.0f - camera.y),
                    fireTiles[animationTile], 1);
    }

    if (!isEnemy) drawArrow(*this, camera);
    setBlendMode(BlendNone, 0);
}

void Player::draw(const Camera& camera) {
    Actor::draw(camera);

    // The label sits over the body, or under it near the top edge.
    const int d = y >= 96.0f ? 40 : -40;
    drawPicturePart(static_cast<int>(x - 24.0f - camera.x),
                    static_cast<int>(y - static_cast<float>(d) - 12.0f - camera.y), 0,
                    (playerNumber - 1) * 24, 48, 24, labelPicture, 1, 0);

    // Off screen: a pulsing marker on the nearest point of the border. The
    // platform counts a negative green as 0.
    if (x < 0.0f || x > 640.0f || y < 0.0f || y > 480.0f) {
        const int g = static_cast<int>(std::sin(static_cast<double>(age) * 31.4 / 60.0) * 255.0);
        if (playerNumber == 1)
            setDrawBrightness(0, g, 255);
        else
            setDrawBrightness(255, g, 0);
        drawPictureRotated(static_cast<int>(std::clamp(x, 0.0f, 640.0f)),
                           static_cast<int>(std::clamp(y, 0.0f, 480.0f)), 48, 48, 1.0, 0.0,
                           markerPicture, 1, 0);
        setDrawBrightness(255, 255, 255);
    }
}
