// The window leaves out frames that would draw the picture it already shows. It tells them by the
// renderer's fingerprint of everything a frame submits: the same submissions give the same number,
// and any change a player could see (a point moved, a colour, the blend, the order, the clear
// colour) gives another.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Renderer.h"

namespace {

using namespace engine;

using Quad = Vertex[4];

void square(Quad& q, float x, float y, Color4B c) {
    q[0] = {{x, y}, c, 0.f, 1.f};
    q[1] = {{x + 10.f, y}, c, 1.f, 1.f};
    q[2] = {{x, y + 10.f}, c, 0.f, 0.f};
    q[3] = {{x + 10.f, y + 10.f}, c, 1.f, 0.f};
}

uint64_t fingerprint(Renderer& r, const std::function<void(Renderer&)>& draw,
                     Color4B clear = {0, 0, 0, 255}) {
    r.beginFrame(clear);
    draw(r);
    r.endFrame();
    return r.fingerprintLastFrame();
}

TEST(StillFrames, TheFingerprintChangesWithEveryVisibleChangeAndOnlyThen) {
    Renderer r(nullptr, 320, 480);  // no device: batches are built and counted, nothing drawn
    r.setFingerprinting(true);
    const Color4B white{255, 255, 255, 255};
    const auto scene = [&](float x, Color4B c, BlendFunc blend, bool swapped) {
        return [=](Renderer& rr) {
            Quad a, b;
            square(a, x, 20.f, c);
            square(b, 100.f, 200.f, white);
            rr.drawQuad(nullptr, blend, swapped ? b : a);
            rr.drawQuad(nullptr, kBlendAdditive, swapped ? a : b);
        };
    };
    const uint64_t still = fingerprint(r, scene(10.f, white, kBlendAlpha, false));
    EXPECT_EQ(fingerprint(r, scene(10.f, white, kBlendAlpha, false)), still);
    EXPECT_NE(fingerprint(r, scene(10.5f, white, kBlendAlpha, false)), still);
    EXPECT_NE(fingerprint(r, scene(10.f, {255, 255, 254, 255}, kBlendAlpha, false)), still);
    EXPECT_NE(fingerprint(r, scene(10.f, white, kBlendAdditive, false)), still);
    EXPECT_NE(fingerprint(r, scene(10.f, white, kBlendAlpha, true)), still);
    EXPECT_NE(fingerprint(r, scene(10.f, white, kBlendAlpha, false), {0, 0, 1, 255}), still);
    EXPECT_NE(fingerprint(r, [](Renderer&) {}), still);
    EXPECT_FALSE(r.showedTargetLastFrame());
    EXPECT_EQ(fingerprint(r, scene(10.f, white, kBlendAlpha, false)), still);
}

}  // namespace
