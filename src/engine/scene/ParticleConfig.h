#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

// Where live particles stay when the emitter moves: Free leaves them where they were emitted (a
// moving emitter draws a trail), Grouped moves them along with the emitter.
enum class ParticlePositionType { Free, Grouped };

// Every parameter of a gravity-mode particle emitter. Angles are degrees counter-clockwise from
// the +x axis (90 is straight up); speeds, sizes, positions and accelerations are in the node's
// units (view pixels for a node that is not scaled). Each "variance" spreads the value uniformly
// over value - variance .. value + variance for every new particle.
struct ParticleConfig {
    static constexpr float kDurationInfinity = -1.f;
    // As end size: every particle keeps its start size.
    static constexpr float kSizeSameAsStart = -1.f;

    int totalParticles = 100;            // size of the particle pool; the most particles alive at once
    float emissionRate = 10.f;           // particles per second
    float duration = kDurationInfinity;  // seconds of emission, or for ever

    float angle = 0.f, angleVariance = 0.f;
    float speed = 0.f, speedVariance = 0.f;
    Point gravity;
    float radialAccel = 0.f, radialAccelVariance = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVariance = 0.f;

    float life = 1.f, lifeVariance = 0.f;  // seconds
    float startSize = 10.f, startSizeVariance = 0.f;
    float endSize = kSizeSameAsStart, endSizeVariance = 0.f;
    float startSpin = 0.f, startSpinVariance = 0.f;  // degrees, clockwise like node rotation
    float endSpin = 0.f, endSpinVariance = 0.f;

    Color4F startColor{1.f, 1.f, 1.f, 1.f};
    Color4F startColorVariance{0.f, 0.f, 0.f, 0.f};
    Color4F endColor{1.f, 1.f, 1.f, 0.f};
    Color4F endColorVariance{0.f, 0.f, 0.f, 0.f};

    BlendFunc blendFunc = kBlendAdditive;
    Point sourcePosition;  // where particles are born, relative to the node's position
    Point positionVariance;
    ParticlePositionType positionType = ParticlePositionType::Free;
};

}  // namespace engine
