// The ice floe over the magma: it grows by itself, melts faster for every
// living enemy, pulls the bodies toward its centre and burns those off it.
#pragma once

class Actor;
struct Camera;

class Field {
public:
    Field();

    // Starts the music on the first step; grows or melts the floe.
    void update();
    // Pull toward the centre, on-ice test, heat damage, the players' voice clips.
    void applyTo(Actor& actor);
    // Magma, then the floe.
    void draw(const Camera& camera);
    void drawFog();

    int frame = 0;
    int enemyCount = 0;
    int music = -1;
    float centreX = 320.0f;
    float centreY = 240.0f;
    float radius = 200.0f;
    float growthRate = 0.03f;
    float meltRate = 0.012f;
    float shakeX = 0.0f;
    int icePicture = -1;
    int magmaTiles[6] = {-1, -1, -1, -1, -1, -1};
    int fogPicture = -1;
};
