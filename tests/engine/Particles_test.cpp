/*
 * Steps particle emitters by hand in fixed 1/60 s updates and checks both the state they report
 * and the pixels they leave on a software canvas. The tests of motion, colour, size and position
 * type share a one-particle config, so a single known pixel tells where that particle is.
 * Particles are born in update(), so an update has to come before a draw.
 */
#include <cstdint>
#include <utility>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/ParticleSystem.h"

namespace {

using engine::Color4F;
using engine::ParticleConfig;
using engine::ParticleSystem;
using engine::Point;
using engine::RefPtr;
using scenetest::Canvas;

constexpr float kStep = 1.f / 60.f;

// The small margin keeps rounding in the summed t from adding a step: 0.5 s gives 30 updates even
// if thirty additions land just under 0.5.
void run(ParticleSystem* ps, float seconds) {
    for (float t = 0.f; t < seconds - 1e-4f; t += kStep) {
        ps->update(kStep);
    }
}

// A still, untextured emitter: every particle is a square at the emitter with the given colours.
ParticleConfig stillConfig() {
    ParticleConfig c;
    c.totalParticles = 1;
    // About 16 births per 1/60 s step, so the first update() already fills the single slot.
    c.emissionRate = 1000.f;
    c.life = 1.f;
    c.startSize = 10.f;
    c.endSize = ParticleConfig::kSizeSameAsStart;
    c.blendFunc = engine::kBlendAlpha;
    return c;
}

TEST(ParticleSystem, EmitsAtItsRateIntoAFixedPool) {
    ParticleConfig c;
    c.totalParticles = 50;
    c.emissionRate = 100.f;
    c.life = 10.f;
    RefPtr<ParticleSystem> ps = ParticleSystem::create(c, nullptr);
    run(ps, 0.25f);
    // 15 steps at 100 per second make 25 births, give or take a fraction; with a 10 s life none
    // has died yet.
    EXPECT_NEAR(ps->getParticleCount(), 25, 1);
    run(ps, 1.f);
    EXPECT_EQ(ps->getParticleCount(), 50);  // the pool is full; emission waits
    EXPECT_TRUE(ps->isActive());
}

TEST(ParticleSystem, StopsAfterItsDurationAndRemovesItselfWhenTheLastParticleDies) {
    ParticleConfig c;
    c.totalParticles = 100;
    c.emissionRate = 60.f;
    c.duration = 0.5f;
    c.life = 0.3f;
    RefPtr<engine::Node> parent = engine::Node::create();
    ParticleSystem* ps = ParticleSystem::create(c, nullptr);
    // Leaving the parent drops the parent's reference, so this one keeps the system alive for the
    // checks that follow its removal.
    RefPtr<ParticleSystem> keep = ps;
    ps->setAutoRemoveOnFinish(true);
    parent->addChild(ps);

    run(ps, 0.45f);
    EXPECT_TRUE(ps->isActive());
    EXPECT_GT(ps->getParticleCount(), 10);
    // 33 updates now make 0.55 s, past the 0.5 s duration, while the latest particles still have
    // most of their 0.3 s to live.
    run(ps, 0.1f);
    EXPECT_FALSE(ps->isActive());
    const int left = ps->getParticleCount();
    EXPECT_GT(left, 0);
    ps->update(kStep);
    EXPECT_LE(ps->getParticleCount(), left);  // nothing new is born
    EXPECT_EQ(ps->getParent(), parent.get());
    // The last births, near 0.5 s, end by about 0.8 s; this brings the clock to about 0.92 s.
    run(ps, 0.35f);
    EXPECT_TRUE(ps->isFinished());
    EXPECT_EQ(ps->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 0);
}

TEST(ParticleSystem, ForeverEmitterKeepsGoing) {
    ParticleConfig c;
    c.duration = ParticleConfig::kDurationInfinity;
    c.emissionRate = 15.f;
    c.totalParticles = 30;
    c.life = 2.f;
    c.lifeVariance = 15.f;  // lives below zero end at once instead of misbehaving
    RefPtr<ParticleSystem> ps = ParticleSystem::create(c, nullptr);
    // Longer than the longest possible life of 2 + 15 = 17 s, so particles alive at the end were
    // born along the way.
    run(ps, 30.f);
    EXPECT_TRUE(ps->isActive());
    EXPECT_GT(ps->getParticleCount(), 0);
}

TEST(ParticleSystem, MovesUnderSpeedAndGravity) {
    Canvas canvas(200, 200);
    ParticleConfig c = stillConfig();
    c.startColor = {1.f, 1.f, 1.f, 1.f};
    c.endColor = c.startColor;
    c.angle = 0.f;    // to the right
    c.speed = 100.f;  // px/s
    c.gravity = {0.f, 200.f};
    RefPtr<ParticleSystem> ps = ParticleSystem::create(c, nullptr);
    ps->setPosition(50.f, 50.f);
    run(ps, 0.5f);
    ASSERT_EQ(ps->getParticleCount(), 1);
    canvas.draw(ps);
    // After ~0.5 s: x = 50 + 100 t = 100, y = 50 + 200 t^2 / 2 = 75 (Euler steps land close).
    EXPECT_EQ(canvas.at(99, 75).r, 255);
    EXPECT_EQ(canvas.at(50, 50).r, 0);
}

TEST(ParticleSystem, ColourAndSizeRunFromStartToEnd) {
    Canvas canvas(200, 200);
    ParticleConfig c = stillConfig();
    c.startColor = {1.f, 0.f, 0.f, 1.f};
    c.endColor = {0.f, 0.f, 1.f, 1.f};
    c.startSize = 10.f;
    c.endSize = 30.f;
    RefPtr<ParticleSystem> ps = ParticleSystem::create(c, nullptr);
    ps->setPosition(100.f, 100.f);
    ps->update(kStep);  // born
    canvas.draw(ps);
    EXPECT_GT(canvas.at(100, 100).r, 240);
    EXPECT_EQ(canvas.at(112, 100).r, 0);  // outside the 10 px square

    run(ps, 0.5f);
    canvas.draw(ps);
    const SDL_Color mid = canvas.at(100, 100);
    // Halfway through the 1 s life both channels are near 0.5 * 255 = 128; one step shifts them by
    // about 4.
    EXPECT_NEAR(mid.r, 128, 12);
    EXPECT_NEAR(mid.b, 128, 12);
    // A 20 px square reaches 10 px from its centre, so 8 px out is covered; the starting square
    // reached only 5.
    EXPECT_GT(canvas.at(108, 100).b, 100);  // the square has grown to about 20 px
}

TEST(ParticleSystem, FreeParticlesStayBehindAMovingEmitterGroupedOnesFollow) {
    for (auto type : {engine::ParticlePositionType::Free, engine::ParticlePositionType::Grouped}) {
        Canvas canvas(200, 200);
        ParticleConfig c = stillConfig();
        c.positionType = type;
        c.endColor = c.startColor;
        RefPtr<ParticleSystem> ps = ParticleSystem::create(c, nullptr);
        ps->setPosition(40.f, 100.f);
        ps->update(kStep);
        // No update follows the move, so the position type alone decides whether the particle
        // shows at its birthplace or at the new position.
        ps->setPosition(160.f, 100.f);
        canvas.draw(ps);
        const bool free = type == engine::ParticlePositionType::Free;
        EXPECT_EQ(canvas.at(40, 100).r > 200, free);
        EXPECT_EQ(canvas.at(160, 100).r > 200, !free);
    }
}

TEST(ParticleSystem, AllParticlesOfASystemShareOneBatch) {
    Canvas canvas(200, 200);
    ParticleConfig c;
    c.totalParticles = 500;
    c.emissionRate = 10000.f;
    c.life = 5.f;
    c.speed = 40.f;
    c.angleVariance = 180.f;
    c.startSizeVariance = 4.f;
    c.startColorVariance = {0.5f, 0.5f, 0.5f, 0.f};
    RefPtr<ParticleSystem> ps = ParticleSystem::create(c, nullptr);
    ps->setPosition(100.f, 100.f);
    // 6 updates ask for 1000 births, which fills the pool of 500 long before the 5 s lives end.
    run(ps, 0.1f);
    ASSERT_EQ(ps->getParticleCount(), 500);
    canvas.draw(ps);
    EXPECT_EQ(canvas.drawCalls(), 1);
}

TEST(ParticleSystem, SameSeedSameParticles) {
    ParticleConfig c;
    c.totalParticles = 200;
    c.emissionRate = 400.f;
    c.life = 0.5f;
    c.lifeVariance = 0.4f;
    c.speed = 60.f;
    c.speedVariance = 40.f;
    c.angleVariance = 180.f;
    c.startColor = {1.f, 1.f, 1.f, 1.f};
    c.endColor = c.startColor;
    const auto picture = [&c](uint32_t seed) {
        RefPtr<ParticleSystem> ps = ParticleSystem::create(c, nullptr);
        ps->setRandomSeed(seed);
        ps->setPosition(100.f, 100.f);
        // Lives run from 0.1 to 0.9 s, so some particles die within these 30 steps and the counts
        // depend on the seed too.
        std::vector<int> counts;
        for (int i = 0; i < 30; ++i) {
            ps->update(kStep);
            counts.push_back(ps->getParticleCount());
        }
        Canvas canvas(200, 200);
        canvas.draw(ps);
        std::vector<uint8_t> lit;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x)
                lit.push_back(canvas.at(x, y).r);
        }
        return std::make_pair(counts, lit);
    };
    const auto first = picture(7);
    EXPECT_EQ(picture(7), first);
    EXPECT_NE(picture(8).second, first.second);  // the seed does steer the particles
}

}  // namespace
