// Spirits arriving on a stone and gathered spirits flying to the spirit counter, with the gathering
// wait of the frame and the counter's pop.
#include <vector>

#include "../support/PuzzleLayerProbe.h"
#include "EffectsHudFixture.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "rules/tagLogicMsg.h"
#include "screen/BoardGeometry.h"

using namespace effectshud;

namespace {

class SpiritGathering : public ScreenTest {
protected:
    void SetUp() override { ScreenTest::SetUp(); }
    void TearDown() override { ScreenTest::TearDown(); }

    // The flying spirit sprites of the effect layer, in the order they were made.
    std::vector<engine::Node*> spirits() const {
        std::vector<engine::Node*> out;
        for (engine::Node* child : effectLayer()->getChildren()) {
            if (!dynamic_cast<engine::ParticleSystem*>(child)) {
                out.push_back(child);
            }
        }
        return out;
    }
    int trails() const {
        int n = 0;
        for (engine::Node* child : effectLayer()->getChildren()) {
            n += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
        }
        return n;
    }
};

TEST_F(SpiritGathering, ThreeSpiritsLeaveCentreFirstThenLeftThenRight) {
    PuzzleLayer* l = layer();
    pBody->board.Cell(2, 3).SetColour(1);
    effects().gatherSpirit(3, 2, 3);

    const std::vector<engine::Node*> made = spirits();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(trails(), 3);
    const engine::Point centre = cellCenter(2.f, 3.f);
    EXPECT_EQ(made[0]->getPosition(), (centre + engine::Point{-23.f, 0.f}));
    EXPECT_EQ(made[1]->getPosition(), (centre + engine::Point{23.f, 0.f}));
    EXPECT_EQ(made[2]->getPosition(), centre);
    for (engine::Node* s : made) {
        EXPECT_TRUE(static_cast<engine::Sprite*>(s)->isFrameDisplayed(
            PuzzleLayerProbe::board(*l).spiritFrame(5 * 1 + 4)));
        EXPECT_EQ(s->getBlendFunc(), engine::kBlendAdd);
    }
    EXPECT_EQ(sounds_, (std::vector<Sound>{Sound::SpiritAdd, Sound::SpiritAdd, Sound::SpiritAdd}));

    // The frame waits for the first sprite's two hops (0.32 s).
    advance(0.3f);
    EXPECT_TRUE(gatherWait());
    advance(0.05f);
    EXPECT_FALSE(gatherWait());

    // Hops end 4 scaled pixels up; the flight then starts at 0.32 s + b.
    const float restY = centre.y + 4.f * 1.5f;
    advance(0.1f);  // 0.45 s
    EXPECT_LT(made[2]->getPositionX(), centre.x);
    EXPECT_NEAR(made[0]->getPositionY(), restY, 0.01f);
    advance(0.15f);  // 0.6 s
    EXPECT_LT(made[0]->getPositionX(), centre.x - 23.f);
    EXPECT_NEAR(made[1]->getPositionY(), restY, 0.01f);
    advance(0.2f);  // 0.8 s
    EXPECT_LT(made[1]->getPositionX(), centre.x + 23.f);
}

TEST_F(SpiritGathering, ALaterSpiritDoesNotCutShortTheNextGatheringsWait) {
    pBody->board.Cell(1, 2).SetColour(2);
    pBody->board.Cell(3, 2).SetColour(0);
    effects().gatherSpirit(2, 1, 2);  // delays 0 and 0.2 s
    advance(0.35f);
    ASSERT_FALSE(gatherWait());
    // The next gathering of the same pass starts in the following frame.
    effects().gatherSpirit(1, 3, 2);
    advance(0.25f);  // the first gathering's second sprite has ended its delay by now
    EXPECT_TRUE(gatherWait());
    advance(0.1f);  // 0.35 s into the second gathering: its own spirit has hopped
    EXPECT_FALSE(gatherWait());
}

TEST_F(SpiritGathering, EachArrivalRaisesTheCounterUpToTheBodysLife) {
    PuzzleLayer* l = layer();
    pBody->board.Cell(0, 0).SetColour(4);
    pBody->life = 6;
    PuzzleLayerProbe::setShownSpirits(*l, 5);
    effects().gatherSpirit(2, 0, 0);
    advance(1.f);  // both have landed: b + t + 0.62 s at the most
    EXPECT_TRUE(spirits().empty());
    EXPECT_EQ(PuzzleLayerProbe::shownSpirits(*l), 6);
    EXPECT_EQ(PuzzleLayerProbe::hudPieces(*l).spiritLabel->getString(), "6");
    advance(2.2f);  // the trails wait 2 s after their flight, then go
    EXPECT_EQ(effectLayer()->getChildrenCount(), 0u);
}

TEST_F(SpiritGathering, GatheringsThatCannotFlyReleaseTheFrameAtOnce) {
    struct Case {
        int colour;
        int count;
    };
    for (const Case c : {Case{-1, 2}, Case{7, 1}, Case{2, 0}}) {
        SCOPED_TRACE(c.colour);
        pBody->board.Cell(1, 1).colour = static_cast<int16_t>(c.colour);
        effects().gatherSpirit(c.count, 1, 1);
        EXPECT_FALSE(gatherWait());
        EXPECT_EQ(effectLayer()->getChildrenCount(), 0u);
    }
}

TEST_F(SpiritGathering, EightOrMoreSpiritsLeaveTogetherFromAColumn) {
    pBody->board.Cell(4, 6).SetColour(0);
    effects().gatherSpirit(8, 4, 6);
    const std::vector<engine::Node*> made = spirits();
    ASSERT_EQ(made.size(), 8u);
    const engine::Point centre = cellCenter(4.f, 6.f);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(made[i]->getPosition(), (centre + engine::Point{0.f, -80.f + 20.f * i}));
    }
    advance(0.4f);
    for (engine::Node* s : made) {
        EXPECT_LT(s->getPositionX(), centre.x);
    }
}

TEST_F(SpiritGathering, ArrivalDropsTheSpiritOntoItsStone) {
    pBody->tutorialMakeSpirit(3, 2);
    tagLogicMsg msg;
    msg.id = LogicMsgId::MSG_SPIRIT_CREATED;
    msg.param2 = 3;
    msg.param3 = 2;
    effects().makeSpiritCell(msg);
    engine::Sprite* stone = StageTest::stone(3, 2);
    engine::Node* spirit = stone->getChildByTag(1);
    ASSERT_NE(spirit, nullptr);
    EXPECT_FLOAT_EQ(spirit->getScale(), 2.5f);
    advance(0.35f);
    EXPECT_FLOAT_EQ(spirit->getScale(), 1.f);
    EXPECT_EQ(spirit->getOpacity(), 255);
    EXPECT_FALSE(played(Sound::GatherSpirit));
    advance(0.2f);  // the stone bulges 0.4 s in
    EXPECT_NE(stone->getScale(), 1.f);
    advance(0.2f);  // the glow border settles at 0.65 s with its sound
    EXPECT_FLOAT_EQ(stone->getScale(), 1.f);
    EXPECT_TRUE(played(Sound::GatherSpirit));
    if (engine::Node* glow = stone->getChildByTag(2)) {
        EXPECT_FLOAT_EQ(glow->getScale(), 1.f);
    }
}

TEST_F(SpiritGathering, CounterPopGrowsTheLabelAndCleansUp) {
    PuzzleLayer* l = layer();
    const std::size_t before = l->getChildrenCount();
    pBody->life = 9;
    effects().showSpirit();
    EXPECT_EQ(PuzzleLayerProbe::hudPieces(*l).spiritLabel->getString(), "9");
    EXPECT_FLOAT_EQ(PuzzleLayerProbe::hudPieces(*l).spiritLabel->getScale(), 0.f);
    EXPECT_EQ(l->getChildrenCount(), before + 2);
    advance(0.8f);
    EXPECT_FLOAT_EQ(PuzzleLayerProbe::hudPieces(*l).spiritLabel->getScale(), 1.f);
    EXPECT_EQ(l->getChildrenCount(), before);
}

}  // namespace
