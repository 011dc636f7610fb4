#include "particles.h"

#include <algorithm>

#include "camera.h"
#include "picture_cache.h"
#include "random.h"
#include "platform/kit.h"

namespace {
// The steps both kinds share: the blend parameter from the frames left before
// this update's countdown (fullAlpha at the first update, truncated), the
// growth, the countdown.
void ageParticle(Particle& particle, float growth, int fullAlpha) {
    const int nextAlpha = particle.framesLeft * fullAlpha / particle.lifetime;
    particle.scale = particle.scale * growth;
    particle.framesLeft = particle.framesLeft - 1;
    particle.alpha = static_cast<float>(nextAlpha);
}

// Draws a living particle turned and scaled about its pivot, then sets the
// blend mode back.
void drawParticle(const Particle& particle, const Camera& camera, int blendMode) {
    if (!particle.alive) return;
    setBlendMode(blendMode, static_cast<int>(particle.alpha));
    drawPictureRotated(static_cast<int>(particle.x - camera.x),
                       static_cast<int>(particle.y - camera.y), static_cast<int>(particle.pivotX),
                       static_cast<int>(particle.pivotY), static_cast<double>(particle.scale),
                       static_cast<double>(particle.angle), particle.picture, 1, 0);
    setBlendMode(BlendNone, 0);
}
}  // namespace

Particle::Particle(ParticleKind particleKind, int life, int pic)
    : kind(particleKind), lifetime(life), framesLeft(life), picture(pic) {
    const int r = drawRandom();
    angle = static_cast<float>((static_cast<double>(r) * 6.28) / 32767.0);
}

// Each kind's picture is loaded by its first particle and shared from then on.
HitParticle::HitParticle()
    : Particle(ParticleKind::Hit, 10, cachedPicture("Resources\\image\\hit.png")) {}

void HitParticle::update() {
    if (!alive) return;
    ageParticle(*this, growth, 255);
    if (framesLeft <= 0) alive = false;
}

void HitParticle::draw(const Camera& camera) { drawParticle(*this, camera, BlendAlpha); }

SteamParticle::SteamParticle()
    : Particle(ParticleKind::Steam, 60, cachedPicture("Resources\\image\\steam.png")) {}

void SteamParticle::update() {
    if (!alive) return;
    ageParticle(*this, growth, 32);
    // The position moves by the velocity of the previous update.
    x = x + vx;
    vx = vx / drag;
    y = y + vy;
    vy = (lift + vy) / drag;
    if (framesLeft <= 0) alive = false;
}

void SteamParticle::draw(const Camera& camera) { drawParticle(*this, camera, BlendAdd); }

void ParticleList::add(std::unique_ptr<Particle> particle) {
    if (count >= static_cast<int>(slots.size())) return;  // refused: released here
    slots[static_cast<size_t>(count)] = std::move(particle);
    count += 1;
}

void ParticleList::update() {
    // Finished particles leave first, the later ones moving down in order.
    int i = 0;
    while (i < count) {
        const auto slot = slots.begin() + i;
        if ((*slot)->alive) {
            i += 1;
            continue;
        }
        slot->reset();
        std::move(slot + 1, slots.end(), slot);
        slots.back().reset();
        count -= 1;
    }
    for (int k = 0; k < count; ++k) slots[static_cast<size_t>(k)]->update();
}
