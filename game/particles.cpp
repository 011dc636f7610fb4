// STUB: replaced by the field/particles helper.
#include "game/particles.h"
Particle::Particle(int life, int pic) : lifetime(life), framesLeft(life), picture(pic) {}
HitParticle::HitParticle() : Particle(10, -1) {}
void HitParticle::update() {}
void HitParticle::draw(const Camera&) {}
SteamParticle::SteamParticle() : Particle(60, -1) {}
void SteamParticle::update() {}
void SteamParticle::draw(const Camera&) {}
void ParticleList::add(std::unique_ptr<Particle> particle) {
    if (count < 32) slots[count++] = std::move(particle);
}
void ParticleList::update() {}
