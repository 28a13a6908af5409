/*
 * Fills in emitter settings for three effects and passes each set through withMotionOption as the
 * last step, so the reduced-motion cut works on the finished numbers. The two snow effects start
 * from snowBase and add what differs, while the trail sets its own fields from scratch. The
 * player's option is the only outside state read.
 */
#include "screen/EffectParticles.h"

#include <algorithm>

#include "state/PlayerOptions.h"

using engine::ParticleConfig;

ParticleConfig spiritTrailParticles(float scale) {
    ParticleConfig c;
    // At 375 a second, 150 particles are emitted in 0.4 s, the same as the mean life below.
    c.totalParticles = 150;
    c.emissionRate = 375.f;
    c.duration = 1.5f;
    c.angle = 90.f;
    c.angleVariance = 360.f;
    c.speed = 113.f;
    c.speedVariance = 10.f;
    c.radialAccel = -250.f;
    c.radialAccelVariance = 20.f;
    c.tangentialAccel = 50.f;
    c.tangentialAccelVariance = 0.f;
    c.gravity = {0.f, 0.f};
    c.life = 0.4f;
    c.lifeVariance = 1.0f;
    c.startSize = 19.63f * scale;
    c.startSizeVariance = 10.f * scale;
    c.endSize = 10.f * scale;
    c.endSizeVariance = 10.f * scale;
    c.startColor = {1.f, 0.f, 0.05f, 0.f};
    c.startColorVariance = {0.f, 0.f, 0.f, 0.f};
    c.endColor = {1.f, 1.f, 0.f, 1.f};
    c.endColorVariance = {0.f, 0.f, 0.f, 0.f};
    c.blendFunc = engine::kBlendAdditive;
    c.positionVariance = {6.f * scale, 6.f * scale};
    return withMotionOption(c);
}

namespace {

// What the two snow emitters share: white flakes that fade out, drifting almost straight along +x.
ParticleConfig snowBase(float scale) {
    // Count, rate, duration, speed, gravity, life and spread are left for the caller to set.
    ParticleConfig c;
    c.angle = 0.f;
    c.angleVariance = 5.f;
    c.radialAccel = 0.f;
    c.radialAccelVariance = 1.f;
    c.tangentialAccel = 0.f;
    c.tangentialAccelVariance = 1.f;
    c.startSize = 10.f * scale;
    c.startSizeVariance = 5.f * scale;
    c.endSize = 10.f * scale;
    c.endSizeVariance = 5.f * scale;
    c.startColor = {1.f, 1.f, 1.f, 1.f};
    c.endColor = {1.f, 1.f, 1.f, 0.f};
    c.blendFunc = engine::kBlendPremultiplied;
    return c;
}

}  // namespace

ParticleConfig snowGustParticles(float scale) {
    ParticleConfig c = snowBase(scale);
    c.totalParticles = 1000;
    c.emissionRate = 1000.f;
    c.duration = 2.f;
    c.speed = 250.f;
    c.speedVariance = 220.f;
    c.gravity = {50.f * scale, -100.f * scale};
    c.life = 1.f;
    c.lifeVariance = 15.f;
    c.positionVariance = {20.f * scale, 479.f * scale};
    return withMotionOption(c);
}

ParticleConfig fallingSnowParticles(float scale) {
    ParticleConfig c = snowBase(scale);
    c.totalParticles = 30;
    c.emissionRate = 15.f;
    // The emission has no end of its own, so whoever holds the emitter must stop or remove it.
    c.duration = ParticleConfig::kDurationInfinity;
    c.speed = 60.f;
    c.speedVariance = 47.f;
    c.gravity = {0.f, -30.f * scale};
    c.life = 2.f;
    c.lifeVariance = 15.f;
    c.positionVariance = {400.f * scale, 0.f};
    return withMotionOption(c);
}

ParticleConfig withMotionOption(ParticleConfig config) {
    if (MyData_Option(PlayerOption::ReducedMotion)) {
        // Integer division rounds down: 150 gives 37 and 30 gives 7. Without the floor of 1, a
        // count below 4 would become 0.
        config.totalParticles = std::max(1, config.totalParticles / 4);
        config.emissionRate /= 4.f;
    }
    return config;
}
