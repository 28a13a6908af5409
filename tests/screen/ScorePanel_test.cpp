// The score panel: stage name and mode picture by level, the mana and ice bars, the spirit count, the
// chance icons, floating words, picture texts and hint arrows.
#include <algorithm>
#include <string>

#include "../support/PuzzleLayerProbe.h"
#include "EffectsHudFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "screen/BoardGeometry.h"
#include "state/Helpers.h"

using namespace effectshud;

namespace {

bool showsFrame(engine::Sprite* sprite, const char* name) {
    return sprite->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName(name));
}

// Reads the HUD's own labels and sprites through the probe, so each test sets the body's fields,
// calls one HUD or text method and checks what is drawn.
class ScorePanel : public ScreenTest {
protected:
    void SetUp() override { ScreenTest::SetUp(); }
    StageHud& hud() { return PuzzleLayerProbe::hud(*layer()); }
    PuzzleLayerProbe::HudPieces pieces() { return PuzzleLayerProbe::hudPieces(*layer()); }
    void TearDown() override {
        // g_Data outlives the test, so the difficulty set by the level table is put back before
        // the next test reads it.
        g_Data.difficulty = DIFFICULTY_NORMAL;
        ScreenTest::TearDown();
    }
};

TEST_F(ScorePanel, StageNameAndModePictureFollowTheLevel) {
    struct Case {
        int level;
        int difficulty;
        const char* name;
        const char* picture;
    };
    // Up to level 50 five levels share a numeral: 12 gives (12 - 1) / 5 + 1 = 3 and (12 - 1) % 5 +
    // 1 = 2, so III-2. From 51 to 60 each level has its own, level - 40, so 51 is XI and 60 is XX.
    // Level 61 keeps XX and counts on from 1. On normal difficulty the hard picture takes over at
    // 51.
    const Case cases[] = {
        {1, DIFFICULTY_NORMAL, "STAGE I-1", "normal_font.png"},
        {50, DIFFICULTY_NORMAL, "STAGE X-5", "normal_font.png"},
        {51, DIFFICULTY_NORMAL, "STAGE XI", "hard_font.png"},
        {59, DIFFICULTY_NORMAL, "STAGE XIX", "hard_font.png"},
        {60, DIFFICULTY_NORMAL, "STAGE XX", "hard_font.png"},
        {61, DIFFICULTY_NORMAL, "STAGE XX-1", "hard_font.png"},
        {12, DIFFICULTY_EASY, "STAGE III-2", "easy_font.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        g_Data.difficulty = c.difficulty;
        pBody->level = static_cast<int16_t>(c.level);
        hud().updateNumberData(false);
        EXPECT_EQ(pieces().stageLabel->getString(), c.name);
        EXPECT_TRUE(pieces().stageLabel->isVisible());
        EXPECT_TRUE(showsFrame(pieces().modeFontSprite, c.picture));
    }
}

TEST_F(ScorePanel, ManaLabelAndBarsAreClampedToTheirPictures) {
    // Taken before any update here: the two sizes serve as the full widths, while the sprite
    // pointers go on showing later changes.
    const PuzzleLayerProbe::HudPieces p = pieces();
    const float fullMana = p.manaBarSize.width;
    const float fullIce = p.iceBarSize.width;
    ASSERT_GT(fullMana, 0.f);
    const int need = KPuzzleBody_SinglePlay::GetNeedManaByLevel(pBody->level);

    // The extra 0.7 leaves a fraction that label and bar treat differently. With a need of 100,
    // mana is 50.7: the label drops the fraction before multiplying and reads 5000/10000, while
    // the bar fills 50.7 percent.
    pBody->mana = static_cast<float>(need) * 0.5f + 0.7f;
    pBody->moves = 0;
    hud().updateNumberData(false);
    EXPECT_EQ(p.manaLabel->getString(), "SCORE " + std::to_string(static_cast<int>(pBody->mana) * 100) + "/" +
                                            std::to_string(need * 100));
    EXPECT_NEAR(p.manaBar->getTextureRect().size.width, fullMana * pBody->mana / need, 0.01f);
    // The bar grows from its left end.
    const float leftEnd = p.manaBar->getPositionX() - p.manaBar->getTextureRect().size.width / 2.f;
    // Position is the bar's centre, so a shortened bar must also move left by half of what it
    // lost. The full bar is centred at 192 * 1.5 = 288, which fixes the left end at 288 - fullMana
    // / 2.
    EXPECT_NEAR(leftEnd, 192.f * 1.5f - fullMana / 2.f, 0.01f);
    EXPECT_FLOAT_EQ(p.iceBar->getTextureRect().size.width, fullIce);

    pBody->mana = static_cast<float>(need) * 3.f;
    const int storm = pBody->GetMoveNumForIceStorm();
    // Seven moves past the storm count would give a negative width without the clamp; the bar has
    // to stay at zero.
    for (int moves : {storm, storm + 7}) {
        pBody->moves = moves;
        hud().updateNumberData(false);
        EXPECT_FLOAT_EQ(p.manaBar->getTextureRect().size.width, fullMana);
        EXPECT_FLOAT_EQ(p.iceBar->getTextureRect().size.width, 0.f);
    }
    // Heights are measured down from the panel's top after it is cut to a whole number: a panel
    // 100.6 high counts from 100.
    const float panelTop = static_cast<float>(static_cast<int>(p.panel->getContentSize().height));
    EXPECT_FLOAT_EQ(p.manaBar->getPositionY(), panelTop - 17.25f);
    EXPECT_FLOAT_EQ(p.iceBar->getPositionY(), panelTop - 31.35f);
}

TEST_F(ScorePanel, SpiritCountFlashesOnlyWhenItFalls) {
    const PuzzleLayerProbe::HudPieces p = pieces();
    PuzzleLayerProbe::setShownSpirits(*layer(), 5);
    pBody->life = 6;
    hud().updateSpirit();
    EXPECT_EQ(p.spiritLabel->getString(), "6");
    EXPECT_EQ(p.spiritDownSprite->getNumberOfRunningActions(), 0);

    // Now below the number on show, so the label changes and the flash runs too; the rise to 6
    // above started no action.
    pBody->life = 4;
    hud().updateSpirit();
    EXPECT_EQ(PuzzleLayerProbe::shownSpirits(*layer()), 4);
    EXPECT_EQ(p.spiritLabel->getString(), "4");
    advance(0.1f);
    EXPECT_GT(p.spiritDownSprite->getOpacity(), 150);  // flashes from full opacity to nothing
    advance(0.6f);
    EXPECT_EQ(p.spiritDownSprite->getOpacity(), 0);
}

TEST_F(ScorePanel, ChanceIconsPopInOneAfterAnotherAndCrashWithASound) {
    const PuzzleLayerProbe::HudPieces p = pieces();
    // Hidden and idle icons make updateLifePoint pop in all three, whatever state they were in
    // before.
    for (engine::Sprite* icon : p.chanceIcons) {
        icon->stopAllActions();
        icon->setVisible(false);
    }
    pBody->chances = 3;
    hud().updateLifePoint();
    for (engine::Sprite* icon : p.chanceIcons) {
        EXPECT_TRUE(icon->isVisible());
        EXPECT_FLOAT_EQ(icon->getScale(), 0.f);
    }
    // At 0.55 s the second icon is only 0.05 s into its growth and the third still waits at scale
    // 0, visible but without size.
    advance(0.55f);  // the second icon starts 0.5 s after the first
    EXPECT_GT(p.chanceIcons[0]->getScale(), 0.5f);
    EXPECT_GT(p.chanceIcons[1]->getScale(), 0.f);
    EXPECT_FLOAT_EQ(p.chanceIcons[2]->getScale(), 0.f);
    advance(1.2f);
    EXPECT_FLOAT_EQ(p.chanceIcons[2]->getScale(), 1.f);

    // With two chances left, the icon to crash is the one at index 2, the first past the new
    // count.
    pBody->chances = 2;  // the body lowers the count before the screen is told
    hud().lifePointCrash(0.5f);
    // The argument delays the crash by 0.5 s: silence at 0.45 s, the sound by 0.55 s.
    advance(0.45f);
    EXPECT_FALSE(played(Sound::LifeDown));
    advance(0.1f);
    EXPECT_TRUE(played(Sound::LifeDown));
    advance(1.1f);
    EXPECT_FALSE(p.chanceIcons[2]->isVisible());
    EXPECT_TRUE(p.chanceIcons[1]->isVisible());

    // Two chances remain, yet from this level on no icon is shown.
    pBody->level = 51;
    hud().updateLifePoint();
    for (engine::Sprite* icon : p.chanceIcons) {
        EXPECT_FALSE(icon->isVisible());
    }
}

TEST_F(ScorePanel, WordsOfOnePassStackDownwardsAndPopUpInTurn) {
    PuzzleLayer* l = layer();
    StageTexts& texts = PuzzleLayerProbe::texts(*l);
    texts.resetCount();
    for (int i = 0; i < 3; ++i) {
        texts.showText("good", 0, 2.f, 1.f);
    }
    // It must not take a place in the stack either, so the count stays at 3.
    texts.showText("none", 5, 2.f, 1.f);  // no colour, no word
    ASSERT_EQ(effectLayer()->getChildrenCount(), 3u);
    EXPECT_EQ(PuzzleLayerProbe::textCount(*l), 3);
    // A reference to the live child list: once the words have ended it is empty and must not be
    // indexed.
    const auto& words = effectLayer()->getChildren();
    const engine::Point centre = cellCenter(2.f, 1.f);
    // The first below the mana number's room (24 design units), each next one a whole line lower.
    EXPECT_FLOAT_EQ(words[0]->getPositionY(), centre.y - fvaluex2(24.f));
    const float line = words[0]->getPositionY() - words[1]->getPositionY();
    EXPECT_GE(line, std::max(30.f, words[0]->getContentSize().height * 0.8f));
    EXPECT_FLOAT_EQ(words[1]->getPositionY() - words[2]->getPositionY(), line);
    advance(0.2f);  // past 0.15 s: only the first has started
    EXPECT_GT(words[0]->getScale(), 0.f);
    EXPECT_FLOAT_EQ(words[1]->getScale(), 0.f);
    // 0.35 s in all: the second word has begun and the third has not.
    advance(0.15f);
    EXPECT_GT(words[1]->getScale(), 0.f);
    EXPECT_FLOAT_EQ(words[2]->getScale(), 0.f);
    advance(1.5f);
    EXPECT_EQ(effectLayer()->getChildrenCount(), 0u);
    // The count falls back as words end, so a later word starts again at the top place.
    EXPECT_EQ(PuzzleLayerProbe::textCount(*l), 0);
}

TEST_F(ScorePanel, PictureTextGrowsHoldsFadesAndGoes) {
    PuzzleLayer* l = layer();
    StageTexts& texts = PuzzleLayerProbe::texts(*l);
    // The last argument is the wait before the text grows: at 1.4 s its scale is still 0, at 2.6 s
    // it is fully opaque, and by 4.1 s it has been removed.
    texts.showBmpText("complete.png", 1.f, 0.5f, 1.f, 1.5f);
    texts.showBmpText("no such picture", 1.f, 0.5f, 1.f, 0.f);
    engine::Node* text = l->getChildByTag(200);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getZOrder(), 2);
    advance(1.4f);
    EXPECT_FLOAT_EQ(text->getScale(), 0.f);
    advance(1.2f);
    EXPECT_EQ(text->getOpacity(), 255);
    advance(1.5f);
    EXPECT_EQ(l->getChildByTag(200), nullptr);
}

TEST_F(ScorePanel, HintShowsArrowsOnceUntilTheyEnd) {
    PuzzleLayer* l = layer();
    // showHint does nothing while the body is busy, as the end of this test checks, so the flag is
    // cleared first.
    pBody->stateFlags &= ~BODY_BUSY;
    stHintArray hints;
    // The test asks the body for the same hints that showHint will draw, and compares cell and
    // angle with the first entry.
    ASSERT_TRUE(pBody->MakeHint(hints));
    l->showHint();
    engine::Node* arrow = effectLayer()->getChildByTag(10000);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(effectLayer()->getChildByTag(10001) != nullptr, hints.hintCount > 1);
    EXPECT_EQ(arrow->getPosition(), cellCenter(hints.entries[0].fromCol, hints.entries[0].fromRow));
    EXPECT_FLOAT_EQ(arrow->getRotation(), static_cast<float>(hints.entries[0].angle));
    EXPECT_EQ(sounds_, std::vector<Sound>{Sound::Hint});

    const std::size_t shown = effectLayer()->getChildrenCount();
    // A second request while the arrows are up adds neither arrows nor another sound.
    l->showHint();
    EXPECT_EQ(effectLayer()->getChildrenCount(), shown);
    EXPECT_EQ(sounds_, std::vector<Sound>{Sound::Hint});

    // The arrows last twelve steps of 0.4 s, 4.8 s in all; the extra 0.1 s steps past their
    // removal.
    advance(0.4f * 12 + 0.1f);
    EXPECT_EQ(effectLayer()->getChildByTag(10000), nullptr);

    pBody->stateFlags |= BODY_BUSY;
    l->showHint();
    EXPECT_EQ(effectLayer()->getChildByTag(10000), nullptr);
}

}  // namespace
