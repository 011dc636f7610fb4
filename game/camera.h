// The view offset subtracted from world positions when the floe, the actors
// and the particles are drawn.
#pragma once

struct Camera {
    float x = 0.0f;
    float y = 0.0f;
};
