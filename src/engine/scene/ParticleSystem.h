#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/ParticleConfig.h"

namespace engine {

class Texture;

// A gravity-mode particle emitter drawn as one textured quad per particle.
//
// Particles live in a pool of config().totalParticles entries allocated once; emitting and dying
// only move entries inside it, so a running system allocates nothing per frame. The system emits
// from the moment it is created (its timer runs while it is on the stage), stops emitting when its
// duration has passed, and with auto-remove takes itself out of its parent once its last particle
// has died. Each system has its own random generator, so particles never disturb the game's.
class ParticleSystem : public Node {
public:
    // Returns a floating node (see Ref.h). A null texture draws solid squares.
    static ParticleSystem* create(const ParticleConfig& config, Texture* texture);
    ~ParticleSystem() override;

    const ParticleConfig& config() const { return config_; }
    // Takes a new configuration; a new pool size drops the living particles.
    void setConfig(const ParticleConfig& config);
    // Parameters the game changes after creation. Living particles keep what they were born with.
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    void setDuration(float seconds) { config_.duration = seconds; }
    void setGravity(Point gravity) { config_.gravity = gravity; }
    void setPositionVariance(Point variance) { config_.positionVariance = variance; }

    Texture* getTexture() const { return texture_; }
    void setTexture(Texture* texture);
    void setBlendFunc(BlendFunc blend) override;

    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // Stops emitting; the living particles play out.
    void stopSystem();
    // Drops every particle and starts emitting again from the beginning of the duration.
    void resetSystem();
    bool isActive() const { return active_; }
    // Not emitting and no particle left.
    bool isFinished() const { return !active_ && count_ == 0; }
    int getParticleCount() const { return count_; }
    float getElapsed() const { return elapsed_; }
    void setRandomSeed(uint32_t seed);

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    struct Particle {
        Point pos;       // relative to the emitter's origin, in node units
        Point startPos;  // the emitter's origin in world space at birth (Free mode)
        Point dir;
        Color4F color;
        Color4F deltaColor;
        float size = 0.f;
        float deltaSize = 0.f;
        float rotation = 0.f;
        float deltaRotation = 0.f;
        float radialAccel = 0.f;
        float tangentialAccel = 0.f;
        float timeToLive = 0.f;
    };

    ParticleSystem(const ParticleConfig& config, Texture* texture);
    // Births the next particle of the pool; worldOrigin is the emitter's origin in world space.
    void emitParticle(Point worldOrigin);
    float random11();  // uniform in -1..1

    ParticleConfig config_;
    RefPtr<Texture> texture_;
    std::vector<Particle> pool_;
    int count_ = 0;
    float emitCounter_ = 0.f;
    float elapsed_ = 0.f;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    uint32_t rng_ = 0;
};

}  // namespace engine
