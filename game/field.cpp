#include "field.h"

#include <array>
#include <cmath>

#include "actor.h"
#include "camera.h"
#include "picture_cache.h"
#include "random.h"
#include "sounds.h"
#include "platform/kit.h"

namespace {
// A player's three voice clips for burning feet, in the order a draw picks them.
std::array<int, 3> hotClipsOf(int playerNumber) {
    const Sounds& s = sounds();
    if (playerNumber == 1) return {s.voiceP1Hot, s.voiceP1Roar, s.voiceP1NoWay};
    return {s.voiceP2Hot, s.voiceP2Roar, s.voiceP2UhOh};
}

// Plays one clip of the set, picked at random, unless any clip of the set
// still plays; a clip that failed to load answers -1 and keeps the set silent.
void sayHot(int playerNumber) {
    const std::array<int, 3> clips = hotClipsOf(playerNumber);
    for (int clip : clips)
        if (isSoundPlaying(clip) != 0) return;
    playSound(clips[static_cast<size_t>(drawRandom() % 3)], PlayBackground, 1);
}
}  // namespace

Field::Field() : music(sounds().bgmMain) {
    icePicture = cachedPicture("Resources\\image\\ice.png");
    cachedPictureTiles("Resources\\anim\\maguma.png", 6, 6, 1, 640, 480, magmaTiles, 0);
    fogPicture = cachedPicture("Resources\\fog\\fog_4.png");
}

void Field::update() {
    if (frame == 0) {
        stopMusic();
        playMusic(music, PlayBackground);
    }
    frame += 1;

    // Growth in single precision, then the melt, doubled for every living
    // enemy, in double precision; a result that is not above 0 (or NaN) is 0.
    const float grown = radius + growthRate;
    const double meltFactor = std::ldexp(1.0, enemyCount);
    const double melted = static_cast<double>(grown) - static_cast<double>(meltRate) * meltFactor;
    radius = melted > 0.0 ? static_cast<float>(melted) : 0.0f;
}

void Field::applyTo(Actor& actor) {
    if (actor.dying) return;

    const float dx = centreX - actor.x;
    const float dy = centreY - actor.y;
    if (std::sqrt(dx * dx + dy * dy) != 0.0f) {
        actor.ax =
            static_cast<float>(static_cast<double>(actor.ax) + static_cast<double>(dx) * 0.00005);
        actor.ay =
            static_cast<float>(static_cast<double>(actor.ay) + static_cast<double>(dy) * 0.00005);
    }

    // The test uses the truncated position, and a point on the rim is off.
    const float ex = static_cast<float>(static_cast<int>(actor.x)) - centreX;
    const float ey = static_cast<float>(static_cast<int>(actor.y)) - centreY;
    if (radius * radius > ex * ex + ey * ey) {
        actor.onIce = true;
        return;
    }

    actor.onIce = false;
    actor.health = static_cast<float>(static_cast<double>(actor.health) - 0.5);
    if (actor.playerNumber == 1 || actor.playerNumber == 2) sayHot(actor.playerNumber);
}

void Field::draw(const Camera& camera) {
    // A new magma tile every 30 frames; the sea drifts right and down by one
    // pixel per frame, shifted sideways by the shake.
    const int tile = magmaTiles[((2 * frame) / 60) % 6];
    const int offsetX = static_cast<int>(static_cast<float>(frame) + shakeX) % 640;
    const int offsetY = frame % 480;
    drawPicture(offsetX - 640, offsetY - 480, tile, 0);
    drawPicture(offsetX - 640, offsetY, tile, 0);
    drawPicture(offsetX, offsetY - 480, tile, 0);
    drawPicture(offsetX, offsetY, tile, 0);

    // The floe in the picture has radius 240 around its point (240, 240).
    const int screenX = static_cast<int>(centreX - camera.x);
    const int screenY = static_cast<int>(centreY - camera.y);
    const double scale = static_cast<double>(radius / 240.0f);
    drawPictureRotated(screenX, screenY, 240, 240, scale, 0.0, icePicture, 1, 0);
}

void Field::drawFog() {
    setBlendMode(BlendAlpha, 80);
    // Drifts 0.7 pixels right and down per frame; copies lie 800 pixels apart.
    const int offset = static_cast<int>(static_cast<double>(static_cast<float>(frame)) * 0.7) % 800;
    drawPicture(offset - 800, offset - 800, fogPicture, 0);
    drawPicture(offset - 800, offset, fogPicture, 0);
    drawPicture(offset, offset - 800, fogPicture, 0);
    drawPicture(offset, offset, fogPicture, 0);
    setBlendMode(BlendNone, 64);
}
