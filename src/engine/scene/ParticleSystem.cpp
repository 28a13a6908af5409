/*
 * Simulates and draws particles from a fixed pool whose living members fill the slots from 0 to
 * count_ - 1. Each update first emits what the elapsed time allows, then checks the duration, then
 * ages and moves the living, filling the slot of a dead one from the end. Random spread is applied
 * once, at birth, and stored in the particle as start values and rates per second. Drawing only
 * reads the pool and builds one textured quad per living particle.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

uint8_t toByte(float v) {
    // Adding 0.5 makes the cast round to the nearest value: 0.5 gives 128, and 1 gives 255.
    return static_cast<uint8_t>(clamp01(v) * 255.f + 0.5f);
}

uint32_t nextSeed() {
    // Different systems start from different points; the sequence of seeds is fixed, so a run
    // that creates the same systems in the same order draws the same particles.
    static uint32_t counter = 0x9E3779B9u;
    counter = counter * 1664525u + 1013904223u;
    // The low bit keeps the seed from being zero, a state xorshift can never leave.
    return counter | 1u;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const ParticleConfig& config, Texture* texture) {
    return new ParticleSystem(config, texture);
}

ParticleSystem::ParticleSystem(const ParticleConfig& config, Texture* texture)
    : texture_(texture), rng_(nextSeed()) {
    setConfig(config);
    // The node is not on stage yet, so the timer starts paused and the simulation waits for
    // onEnter.
    scheduleUpdate();
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::setConfig(const ParticleConfig& config) {
    const int total = std::max(config.totalParticles, 0);
    // A new pool size drops the living particles. With the same size they live on with the values
    // drawn at birth, while gravity, duration and position type change for them at once.
    if (static_cast<int>(pool_.size()) != total) {
        pool_.assign(static_cast<size_t>(total), Particle{});
        count_ = 0;
    }
    config_ = config;
    config_.totalParticles = total;
    Node::setBlendFunc(config.blendFunc);
}

void ParticleSystem::setTexture(Texture* texture) {
    texture_.reset(texture);
}

void ParticleSystem::setBlendFunc(BlendFunc blend) {
    config_.blendFunc = blend;
    Node::setBlendFunc(blend);
}

void ParticleSystem::setRandomSeed(uint32_t seed) {
    rng_ = seed ? seed : 1u;
}

float ParticleSystem::random11() {
    // xorshift32: cheap, and enough for the look of particles.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The upper 24 bits fit a float exactly, so the result runs from -1 up to just below 1; a
    // shifted value of 8388608 gives 0.
    return static_cast<float>(rng_ >> 8) * (2.f / 16777216.f) - 1.f;
}

// Ends emission only: particles already alive go on ageing in update until they die.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0.f;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    // The pool is not wiped; emitParticle writes over the old slots as they are used again.
    count_ = 0;
}

// The caller must make sure that count_ is below the pool size. The order of the random draws is
// part of the result: changing it changes the picture for a given seed.
void ParticleSystem::emitParticle(Point worldOrigin) {
    const ParticleConfig& c = config_;
    Particle& p = pool_[static_cast<size_t>(count_++)];

    p.timeToLive = std::max(0.f, c.life + c.lifeVariance * random11());
    // A particle born dead still takes one update to leave, which keeps the arithmetic finite.
    const float life = std::max(p.timeToLive, 1e-6f);

    p.pos = {c.sourcePosition.x + c.positionVariance.x * random11(),
             c.sourcePosition.y + c.positionVariance.y * random11()};
    p.startPos = worldOrigin;

    // Braced lists evaluate in order, so the channels draw their random numbers r, g, b, a.
    const auto vary = [this](const Color4F& colour, const Color4F& variance) {
        return Color4F{
            clamp01(colour.r + variance.r * random11()), clamp01(colour.g + variance.g * random11()),
            clamp01(colour.b + variance.b * random11()), clamp01(colour.a + variance.a * random11())};
    };
    const Color4F start = vary(c.startColor, c.startColorVariance);
    const Color4F end = vary(c.endColor, c.endColorVariance);
    p.color = start;
    // Rates are per second of life: a channel going from 1 to 0 over 2 seconds gets -0.5.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.f, c.startSize + c.startSizeVariance * random11());
    // Only this exact value means "keep the size"; other negative end sizes are clamped to 0.
    if (c.endSize == ParticleConfig::kSizeSameAsStart) {
        p.deltaSize = 0.f;
    } else {
        const float endSize = std::max(0.f, c.endSize + c.endSizeVariance * random11());
        p.deltaSize = (endSize - p.size) / life;
    }

    const float startSpin = c.startSpin + c.startSpinVariance * random11();
    const float endSpin = c.endSpin + c.endSpinVariance * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    const float a = (c.angle + c.angleVariance * random11()) * kDegToRad;
    const float speed = c.speed + c.speedVariance * random11();
    p.dir = Point{std::cos(a), std::sin(a)} * speed;
    p.radialAccel = c.radialAccel + c.radialAccelVariance * random11();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * random11();
}

void ParticleSystem::update(float dt) {
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(dt > 0.f)) {
        return;
    }
    const int total = static_cast<int>(pool_.size());
    if (active_ && config_.emissionRate > 0.f) {
        // Despite its name this is the time between two particles. At 10 particles per second it
        // is 0.1, so a step of 0.25 from an empty counter emits two and carries 0.05 over.
        const float rate = 1.f / config_.emissionRate;
        if (count_ < total) {
            emitCounter_ += dt;
        }
        if (count_ < total && emitCounter_ > rate) {
            // The emitter does not move during the burst: one walk up the tree serves it all.
            const Point worldOrigin = convertToWorldSpace(Point{0.f, 0.f});
            while (count_ < total && emitCounter_ > rate) {
                emitParticle(worldOrigin);
                emitCounter_ -= rate;
            }
        }
        // A full pool does not bank emissions for later.
        if (count_ >= total) {
            emitCounter_ = 0.f;
        }
    }
    if (active_) {
        elapsed_ += dt;
        // Checked after emission, so the step that passes the duration still emits. A negative
        // duration never ends.
        if (config_.duration >= 0.f && elapsed_ > config_.duration) {
            stopSystem();
        }
    }

    const Point gravity = config_.gravity;
    // The index stays put after a death, because the particle moved into the slot has not been
    // aged yet. With three alive and slot 0 dying, slot 2 moves to 0, count_ becomes 2 and slot 0
    // is handled again. Particles born in this update are aged by the full step too.
    for (int i = 0; i < count_;) {
        Particle& p = pool_[static_cast<size_t>(i)];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // Dead: the last living particle takes its slot.
            p = pool_[static_cast<size_t>(--count_)];
            continue;
        }
        Point radial;
        const float len = p.pos.length();
        // A particle exactly at the node's origin has no outward direction, and the test avoids a
        // division by zero.
        if (len > 0.f) {
            radial = p.pos * (1.f / len);
        }
        // The outward direction turned a quarter counter-clockwise: for (1, 0) and an acceleration
        // of 5 it gives (0, 5).
        const Point tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
        const Point accel = radial * p.radialAccel + tangential + gravity;
        p.dir = p.dir + accel * dt;
        p.pos = p.pos + p.dir * dt;
        // Channels may drift outside 0 to 1 here; toByte clamps them when drawing.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (autoRemoveOnFinish_ && isFinished() && getParent()) {
        // Last statement: removing may release the last reference to this system.
        removeFromParent(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (count_ == 0) {
        return;
    }
    // The linear part of the node's transform turns particle offsets into view pixels; sizes take
    // the node's overall scale.
    const float la = nodeToWorld.a, lb = nodeToWorld.b, lc = nodeToWorld.c, ld = nodeToWorld.d;
    // The root of the area factor gives one size for uneven scales: 2 by 8 gives 4. Rotation and
    // mirroring leave it unchanged.
    const float scale = std::sqrt(std::fabs(la * ld - lb * lc));
    const bool free = config_.positionType == ParticlePositionType::Free;
    const Point origin = nodeToWorld.apply(Point{0.f, 0.f});
    const uint8_t opacity = getOpacity();
    const BlendFunc blend = getBlendFunc();

    Vertex quad[4];
    // The corners run bottom left, bottom right, top left, top right, with v = 1 at the bottom.
    quad[0].u = 0.f, quad[0].v = 1.f;
    quad[1].u = 1.f, quad[1].v = 1.f;
    quad[2].u = 0.f, quad[2].v = 0.f;
    quad[3].u = 1.f, quad[3].v = 0.f;
    for (int i = 0; i < count_; ++i) {
        const Particle& p = pool_[static_cast<size_t>(i)];
        // Free particles stay tied to the emitter's world position at their birth, grouped ones to
        // where it is now. Both use the current scale and rotation for their offset.
        const Point base = free ? p.startPos : origin;
        const Point centre{base.x + la * p.pos.x + lc * p.pos.y, base.y + lb * p.pos.x + ld * p.pos.y};
        const float half = p.size * scale * 0.5f;
        const Color4B color{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b),
                            static_cast<uint8_t>(toByte(p.color.a) * opacity / 255)};
        if (p.rotation == 0.f) {
            quad[0].position = {centre.x - half, centre.y - half};
            quad[1].position = {centre.x + half, centre.y - half};
            quad[2].position = {centre.x - half, centre.y + half};
            quad[3].position = {centre.x + half, centre.y + half};
        } else {
            // Clockwise in degrees, as node rotation.
            const float r = -p.rotation * kDegToRad;
            // Half the size is multiplied in here, so the sums below are the corners (±half,
            // ±half) already rotated about the centre.
            const float cr = std::cos(r) * half, sr = std::sin(r) * half;
            quad[0].position = {centre.x - cr + sr, centre.y - sr - cr};
            quad[1].position = {centre.x + cr + sr, centre.y + sr - cr};
            quad[2].position = {centre.x - cr - sr, centre.y - sr + cr};
            quad[3].position = {centre.x + cr - sr, centre.y + sr + cr};
        }
        for (Vertex& v : quad) {
            v.color = color;
        }
        renderer.drawQuad(texture_.get(), blend, quad);
    }
}

}  // namespace engine
