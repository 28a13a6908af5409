// Drawn pictures of a running stage with a spirit flight, mana numbers, and the ice storm's snow and
// frozen stones: each effect must change the picture where it is drawn. With SW_SCREENSHOT_DIR set,
// the frames are also written there as PNG files to look at.
#include <cstdlib>
#include <string>

#include "EffectsHudFixture.h"
#include "engine/core/Color.h"
#include "screen/BoardGeometry.h"

using namespace effectshud;

namespace {

class EffectPictures : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        layer()->holdFrame(false);
        startStage(1, 1000);
        advance(1.5f);  // the start picture has gone
        layer()->holdFrame(true);
        effectLayer()->removeAllChildren();
    }
    void TearDown() override {
        pBody->stateFlags &= ~BODY_ICE_STORM;
        effects().updateBoardSnow();
        ScreenTest::TearDown();
    }

    // Draws the scene as it is now (no time passes).
    void draw(const char* name) {
        host().stepFrame(0.f);
        if (const char* dir = std::getenv("SW_SCREENSHOT_DIR")) {
            host().saveScreenshot(std::string(dir) + "/" + name + ".png");
        }
    }
    // Pixels of a box (view pixels, centre and half size) that differ from `before` by more than a
    // little in any channel.
    int changed(const std::vector<engine::Color4B>& before, engine::Point centre, int half) const {
        int n = 0;
        for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y) {
            for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x) {
                if (x < 0 || y < 0 || x >= 480 || y >= 720) {
                    continue;
                }
                const engine::Color4B a = before[y * 480 + x];
                const engine::Color4B b = host().pixel(x, y);
                n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40;
            }
        }
        return n;
    }
    std::vector<engine::Color4B> grab() {
        host().stepFrame(0.f);
        std::vector<engine::Color4B> out(480 * 720);
        for (int y = 0; y < 720; ++y) {
            for (int x = 0; x < 480; ++x) {
                out[y * 480 + x] = host().pixel(x, y);
            }
        }
        return out;
    }
};

TEST_F(EffectPictures, SpiritFlightAndManaNumbersAreDrawnWhereTheyAre) {
    const std::vector<engine::Color4B> plain = grab();
    pBody->board.Cell(2, 4).SetColour(3);
    effects().gatherSpirit(3, 2, 4);
    effects().manaIncome(120, 1, 3.f, 1.f);
    advance(0.5f);  // the centre spirit is on its way, the number has risen
    draw("spirit_flight_mana");

    const auto& children = effectLayer()->getChildren();
    int spiritsDrawn = 0;
    for (engine::Node* child : children) {
        if (child->getTag() == engine::Node::kTagInvalid && child->getBlendFunc() == engine::kBlendAdd &&
            changed(plain, child->getPosition(), 6) > 20) {
            ++spiritsDrawn;
        }
    }
    EXPECT_GE(spiritsDrawn, 3);  // three spirits (the sparkles are additive too)
    // The mana number: the first bitmap label made after the trails and spirits.
    engine::Node* number = nullptr;
    for (engine::Node* child : children) {
        if (child->getZOrder() == 1) {
            number = child;
        }
    }
    ASSERT_NE(number, nullptr);
    EXPECT_GT(changed(plain, number->getPosition(), 12), 60);
}

TEST_F(EffectPictures, IceStormDrawsSnowAndFrozenStones) {
    PuzzleLayer* l = layer();
    const std::vector<engine::Color4B> plain = grab();
    pBody->stateFlags |= BODY_ICE_STORM;
    for (int col = 0; col < 5; ++col) {
        pBody->board.Cell(col, 6).flags |= CELL_FROZEN;
    }
    l->updateBoard();
    effects().makeSnowParticle();
    effects().makeSnowParticleRepeatForever();
    effects().updateBoardSnow();
    advance(1.f);
    draw("ice_storm");

    // The drift on the left edge and the frozen bottom row.
    EXPECT_GT(changed(plain, {33.f * 1.5f, 240.f * 1.5f}, 15), 100);
    for (int col = 0; col < 5; ++col) {
        EXPECT_GT(changed(plain, cellCenter(static_cast<float>(col), 6.f), 20), 40) << col;
    }
    // The gust blows in from the left: many light pixels over the left half of the page.
    int light = 0;
    for (int y = 100; y < 700; y += 4) {
        for (int x = 0; x < 240; x += 4) {
            const engine::Color4B c = host().pixel(x, y);
            light += c.r > 230 && c.g > 230 && c.b > 230;
        }
    }
    EXPECT_GT(light, 40);
}

TEST_F(EffectPictures, SnowDriftsLieOnTheBordersAndLeaveTheStonesClear) {
    const std::vector<engine::Color4B> plain = grab();
    pBody->stateFlags |= BODY_ICE_STORM;
    effects().updateBoardSnow();  // the drifts alone, without the falling snow
    draw("snow_drifts");

    // Snow on the panel's rim and on the board's left, right and bottom borders (view pixels).
    const engine::Point borders[] = {{161.f * 1.5f, 424.f * 1.5f},
                                     {37.f * 1.5f, 240.f * 1.5f},
                                     {310.f * 1.5f, 240.f * 1.5f},
                                     {163.f * 1.5f, 45.f * 1.5f}};
    for (const engine::Point& at : borders) {
        EXPECT_GT(changed(plain, at, 4), 20) << at.x << ", " << at.y;
    }
    // Every stone looks as it did, the outer columns included.
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
            EXPECT_EQ(changed(plain, cellCenter(static_cast<float>(col), static_cast<float>(row)), 16), 0)
                << col << ", " << row;
        }
    }
}

TEST_F(EffectPictures, SnowFlakesOnlyLightenWhatTheyFallOver) {
    const std::vector<engine::Color4B> plain = grab();
    effects().makeSnowParticle();
    effects().makeSnowParticleRepeatForever();
    advance(0.5f);
    draw("snow_flakes");

    // White flakes over the light page and the stones: a flake drawn grey would darken them.
    int lighter = 0, darker = 0;
    for (int y = 80; y < 640; ++y) {
        for (int x = 60; x < 460; ++x) {
            const engine::Color4B a = plain[y * 480 + x];
            const engine::Color4B b = host().pixel(x, y);
            const int change = (b.r + b.g + b.b) - (a.r + a.g + a.b);
            lighter += change > 30;
            darker += change < -30;
        }
    }
    EXPECT_GT(lighter, 500);
    EXPECT_EQ(darker, 0);
}

TEST_F(EffectPictures, LowSpiritWarningReddensTheEdgesOfTheScreen) {
    const std::vector<engine::Color4B> plain = grab();
    pBody->life = 1;
    effects().warningSpirit();
    advance(0.3f);  // part way through a beat of the fade
    draw("spirit_warning");
    int redder = 0;
    int samples = 0;
    for (int y = 150; y < 600; y += 10) {
        for (int x : {6, 473}) {
            const engine::Color4B before = plain[y * 480 + x];
            const engine::Color4B now = host().pixel(x, y);
            redder += now.r - now.g > before.r - before.g + 20;
            ++samples;
        }
    }
    EXPECT_GT(redder, samples / 2);
    // The middle of the board stays as it was.
    EXPECT_LT(changed(plain, cellCenter(2.f, 3.f), 10), 5);
    effects().warningSpiritEnd();
}

}  // namespace
