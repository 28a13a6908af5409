// What the board shows about the state of play beside the stones: the mana number with its sparkles,
// the red low-spirit warning with its music, and the ice storm's snow.
#include "../support/PuzzleLayerProbe.h"
#include "EffectsHudFixture.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "screen/BoardGeometry.h"
#include "sound/SoundManager.h"

using namespace effectshud;

namespace {

Sound currentMusic() {
    return SoundManager::sharedSoundManager()->currentMusic();
}

class BoardWarnings : public ScreenTest {
protected:
    // Puts out any warning still running and starts the game music, so each test begins with a
    // hidden box and a known track.
    void SetUp() override {
        ScreenTest::SetUp();
        warningBox()->stopAllActions();
        warningBox()->setVisible(false);
        SoundManager::sharedSoundManager()->playMusic(Sound::MusicGame, 1);
    }
    void TearDown() override {
        // The flag must go first: updateBoardSnow takes the snow away only when it finds the storm
        // over.
        pBody->stateFlags &= ~BODY_ICE_STORM;
        effects().updateBoardSnow();
        ScreenTest::TearDown();
    }
    bool warning() const { return warningBox()->isVisible(); }
};

TEST_F(BoardWarnings, ManaNumberRisesWithFiveSparklesAndGoes) {
    effects().manaIncome(42, 3, 1.f, 2.f);
    effects().manaIncome(42, 5, 1.f, 2.f);  // no such colour: nothing
    // One number and five sparkles from the first call; the call with colour 5 adds no node.
    ASSERT_EQ(effectLayer()->getChildrenCount(), 6u);
    auto* number = dynamic_cast<engine::BitmapLabel*>(effectLayer()->getChildren()[0]);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "42");
    EXPECT_EQ(number->getZOrder(), 1);
    EXPECT_EQ(number->getOpacity(), 0);
    EXPECT_FLOAT_EQ(number->getScale(), 0.6f * 1.5f);
    const engine::Point p = cellCenter(1.f, 2.f);
    EXPECT_EQ(number->getPosition(), p);
    // Offsets from the cell centre in design units, turned into view pixels by the factor 1.5. The
    // last one, {8, 60}, lies 12 pixels right of the centre and 90 above it.
    const engine::Point sparkleAt[5] = {{0, 0}, {-16, 15}, {17, 30}, {-10, 45}, {8, 60}};
    for (int i = 0; i < 5; ++i) {
        engine::Node* star = effectLayer()->getChildren()[1 + i];
        EXPECT_EQ(star->getZOrder(), 2);
        EXPECT_EQ(star->getPosition(), p + sparkleAt[i] * 1.5f);
        EXPECT_EQ(star->getBlendFunc(), engine::kBlendAdd);
    }
    advance(0.7f);
    EXPECT_EQ(number->getOpacity(), 255);
    EXPECT_NEAR(number->getPositionY(), p.y + 40.f * 1.5f, 0.5f);
    // The clock now stands at 1.25 s, past the sparkles' end and short of the number's, so one
    // child is left. The next step takes it to 1.45 s.
    advance(0.55f);  // the sparkles fall for 1.2 s
    EXPECT_EQ(effectLayer()->getChildrenCount(), 1u);
    advance(0.2f);  // the number goes after 1.4 s
    EXPECT_EQ(effectLayer()->getChildrenCount(), 0u);
}

TEST_F(BoardWarnings, WideManaNumbersStayInsideThePage) {
    struct Case {
        int amount;
        float col;
        float x;  // design units
    };
    // In column 4 the three-digit 150 is held at 270 while the narrower 99 may stand at 279, which
    // is 405 against 418.5 view pixels. Column 0 covers the left edge and column 2 the middle of
    // the page.
    for (const Case c :
         {Case{150, 4.f, 270.f}, Case{99, 4.f, 279.f}, Case{150, 0.f, 71.f}, Case{100, 2.f, 175.f}}) {
        SCOPED_TRACE(c.amount);
        effectLayer()->removeAllChildren();
        effects().manaIncome(c.amount, 0, c.col, 3.f);
        EXPECT_FLOAT_EQ(effectLayer()->getChildren()[0]->getPositionX(), c.x * 1.5f);
    }
}

TEST_F(BoardWarnings, LowSpiritWarningRunsUntilSpiritsRiseToTwo) {
    PuzzleLayer* l = layer();
    pBody->life = 1;
    effects().warningSpirit();
    ASSERT_TRUE(warning());
    EXPECT_EQ(warningBox()->getTag(), 9999);
    EXPECT_FLOAT_EQ(warningBox()->getScale(), 4.2f);
    EXPECT_EQ(warningBox()->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(warningBox()->getPosition(), (engine::Point{240.f, 360.f}));
    EXPECT_EQ(currentMusic(), Sound::WarningHeart);
    advance(0.5f);
    effects().warningSpirit();  // already running: left as it is
    // A second start would have stacked another fade on the box and made this 2.
    EXPECT_EQ(warningBox()->getNumberOfRunningActions(), 1);

    // A gathered spirit lands: the counter shows 2 and the warning ends.
    pBody->life = 2;
    // The counter on show is kept apart from pBody->life, so it is set to 1 here for the single
    // landing below to bring it to 2.
    PuzzleLayerProbe::setShownSpirits(*l, 1);
    engine::Node* landed = engine::Node::create();
    effectLayer()->addChild(landed);
    PuzzleLayerProbe::landSpirit(*l, landed);
    EXPECT_FALSE(warning());
    EXPECT_EQ(warningBox()->getNumberOfRunningActions(), 0);
    EXPECT_EQ(currentMusic(), Sound::MusicGame);

    // The other way out: with no spirit landing, a call to warningSpirit that finds enough life
    // ends the warning itself and brings the game music back. Life 0 warns just as life 1 does.
    pBody->life = 0;
    effects().warningSpirit();
    EXPECT_TRUE(warning());
    pBody->life = 3;
    effects().warningSpirit();
    EXPECT_FALSE(warning());
    EXPECT_EQ(currentMusic(), Sound::MusicGame);
}

TEST_F(BoardWarnings, NoWarningOnceTheLevelHasEnded) {
    pBody->life = 1;
    // Life stays at 1, which would start the warning in play, so the phase alone must hold it
    // back.
    for (StagePhase phase : {StagePhase::Failed, StagePhase::GameOver, StagePhase::Cleared}) {
        SCOPED_TRACE(static_cast<int>(phase));
        pBody->stagePhase = phase;
        // The turn end after an ice storm that ended the level, behind the result panel.
        effects().warningSpirit();
        EXPECT_FALSE(warning());
        EXPECT_EQ(currentMusic(), Sound::MusicGame);
    }
}

TEST_F(BoardWarnings, SnowLivesWhileTheIceStormLasts) {
    PuzzleLayer* l = layer();
    pBody->stateFlags |= BODY_ICE_STORM;
    effects().updateBoardSnow();
    effects().updateBoardSnow();  // nothing twice
    ASSERT_NE(PuzzleLayerProbe::hudPieces(*l).panel->getChildByTag(600), nullptr);
    for (int tag : {601, 602, 603}) {
        ASSERT_NE(l->getChildByTag(tag), nullptr) << tag;
    }
    // getChildByTag gives back a single node and would hide a doubled drift, so the children are
    // counted by tag. Three means the second updateBoardSnow added nothing.
    int drifts = 0;
    for (engine::Node* child : l->getChildren()) {
        drifts += child->getTag() >= 601 && child->getTag() <= 603;
    }
    EXPECT_EQ(drifts, 3);
    EXPECT_EQ(l->getChildByTag(602)->getPosition(), (engine::Point{163.f * 1.5f, 38.f * 1.5f}));

    // The gust (604) and the lasting snowfall (605) come from calls of their own, not from
    // updateBoardSnow.
    effects().makeSnowParticle();
    effects().makeSnowParticle();  // replaces the first gust
    effects().makeSnowParticleRepeatForever();
    int gusts = 0;
    for (engine::Node* child : l->getChildren()) {
        gusts += child->getTag() == 604;
    }
    EXPECT_EQ(gusts, 1);
    auto* snow = dynamic_cast<engine::ParticleSystem*>(l->getChildByTag(605));
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(snow->config().totalParticles, 30);
    // Particles appear only as time passes, so the count is read after a second of play.
    advance(1.f);
    EXPECT_GT(snow->getParticleCount(), 0);

    pBody->stateFlags &= ~BODY_ICE_STORM;
    effects().updateBoardSnow();
    EXPECT_EQ(PuzzleLayerProbe::hudPieces(*l).panel->getChildByTag(600), nullptr);
    // Ending the storm clears the gust and the snowfall too, although updateBoardSnow did not make
    // them.
    for (int tag : {601, 602, 603, 604, 605}) {
        EXPECT_EQ(l->getChildByTag(tag), nullptr) << tag;
    }
}

}  // namespace
