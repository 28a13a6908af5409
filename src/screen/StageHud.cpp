/*
 * Draws the score panel and the chance icons from the running body's figures, read through the
 * global pBody. `build` has to run first: it makes the sprites and labels that the updating
 * methods use, and records the full size of both bars. After that, `updateNumberData` redraws
 * score, bars, stage name and mode, while the spirit counter goes its own way through
 * `shownSpirits`, the number last put on screen. That number may lag behind the body's life, so
 * gathered spirits can be counted up one at a time and a loss can be noticed.
 */
#include "screen/StageHud.h"

#include <algorithm>
#include <string>

#include "engine/render/Animation.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Animate.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "menukit/LocalizedFormat.h"
#include "menukit/MenuLayerBase.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/LevelBands.h"
#include "screen/HudLayout.h"
#include "screen/ScreenSound.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"

using namespace engine;

namespace {

TextLabel* hudLabel(const char* text, float designSize, Point designPos) {
    TextLabel* label = TextLabel::create(text, StageHud::kFont, fvaluex2(designSize));
    label->setPosition(fccpx2(designPos.x, designPos.y));
    label->setColor({255, 255, 255});
    // The score is written across the bars: a dark rim keeps it readable over both.
    label->setOutline({20, 14, 8}, fvaluex2(1.f));
    label->setVisible(false);
    return label;
}

// Shows the left `shown` pixels of a bar of full size `full`, keeping its left end where the full
// bar's left end is (the bar's anchor is its centre).
void placeBar(Sprite* bar, Size full, float shown, float y) {
    shown = std::clamp(shown, 0.f, full.width);
    Rect rect = bar->getTextureRect();
    rect.size = {shown, full.height};
    bar->setTextureRect(rect);
    bar->setPosition(fvaluex2(192.f) - (full.width - shown) / 2.f, y);
}

}  // namespace

void StageHud::build(Node* screen, Node* batch) {
    // A picture the sheet lacks leaves a blank, never a null piece.
    manaBar = MenuLayerBase::frameSprite("in_game_ui_exp_bar.png");
    // The full size is kept here because `placeBar` shrinks the texture rectangle, after which the
    // sprite can no longer tell how wide the whole bar is.
    manaBarSize = manaBar->getTextureRect().size;
    iceBar = MenuLayerBase::frameSprite("in_game_ui_ice_bar.png");
    iceBarSize = iceBar->getTextureRect().size;

    scorePanel = MenuLayerBase::frameSprite("in_game_ui_score.png");
    scorePanel->setPosition(fccpx2(161.f, 490.f));
    screen->addChild(scorePanel);

    // The bars go under the texts: the score is written across the ice bar.
    scorePanel->addChild(manaBar);
    scorePanel->addChild(iceBar);

    spiritLabel = hudLabel("0", 20.f, {31.f, 36.f});
    stageLabel = hudLabel("STAGE I-1", 14.f, {205.f, 38.f});
    manaLabel = hudLabel(" ", 14.f, {190.f, 59.f});
    scorePanel->addChild(spiritLabel);
    scorePanel->addChild(stageLabel);
    scorePanel->addChild(manaLabel);

    modeFontSprite = MenuLayerBase::frameSprite(KLocalizedPicture("normal_font.png"));
    modeFontSprite->setPosition(fccpx2(284.f, 38.f));
    scorePanel->addChild(modeFontSprite);

    // The cast to int drops any fraction of the height; `updateNumberData` does the same, so the
    // bars keep their height on the panel when they are redrawn.
    const float panelHeight = static_cast<float>(static_cast<int>(scorePanel->getContentSize().height));
    placeBar(manaBar, manaBarSize, 0.f, panelHeight - hud::manaBarDrop(g_Data.screenScale));
    placeBar(iceBar, iceBarSize, iceBarSize.width, panelHeight - hud::iceBarDrop(g_Data.screenScale));

    spiritDownSprite = MenuLayerBase::frameSprite("spiritDown.png");
    spiritDownSprite->setPosition(fccpx2(33.f, 33.f));
    spiritDownSprite->setOpacity(0);
    scorePanel->addChild(spiritDownSprite, 1, 7);

    // Icon 0 is the highest and icon 2 the lowest. The icons below the number of chances are
    // shown, so the lowest is lost first.
    const float chanceY[3] = {380.f, 340.f, 300.f};
    for (int i = 0; i < 3; ++i) {
        chanceIcons[i] = MenuLayerBase::frameSprite("life.png");
        chanceIcons[i]->setPosition(fccpx2(19.f, chanceY[i]));
        chanceIcons[i]->setRotation(35.f);
        chanceIcons[i]->setVisible(false);
        batch->addChild(chanceIcons[i], 1);
    }
}

// Only play type 1 refreshes the figures, bars and stage name; for other types the labels are
// merely made visible with the text they already hold.
void StageHud::updateNumberData(bool lesson) {
    if (pBody->playType == 1) {
        const int need = KPuzzleBody_SinglePlay::GetNeedManaByLevel(pBody->level);
        // The fraction of the mana is cut before the multiplication, so 2.7 mana reads as 200
        // while the bar still shows the 0.7.
        manaLabel->setString(formatLocalized("SCORE %d/%d", static_cast<int>(pBody->mana) * 100, need * 100));

        // Easy mode decides first, whatever the level; the level picks between normal and hard
        // only outside it.
        const char* picture = g_Data.IsEasy()                    ? KLocalizedPicture("easy_font.png")
                              : pBody->level <= kNormalLastLevel ? KLocalizedPicture("normal_font.png")
                                                                 : KLocalizedPicture("hard_font.png");
        modeFontSprite->setDisplayFrameName(picture);

        stageLabel->setString(hud::stageTitle(pBody->level));

        const float panelHeight = static_cast<float>(static_cast<int>(scorePanel->getContentSize().height));
        // A level that needs no mana shows a full bar, which also avoids a division by zero.
        const float manaShown =
            need > 0 ? manaBarSize.width * pBody->mana / static_cast<float>(need) : manaBarSize.width;
        placeBar(manaBar, manaBarSize, std::min(manaBarSize.width, manaShown),
                 panelHeight - hud::manaBarDrop(g_Data.screenScale));
        // The ice bar runs down as moves are made: 3 moves with a storm at 12 leave three quarters
        // of the width. A storm number of zero or less shows it empty.
        const int storm = pBody->GetMoveNumForIceStorm();
        const float iceShown = storm > 0 ? iceBarSize.width - static_cast<float>(pBody->moves) *
                                                                  iceBarSize.width / static_cast<float>(storm)
                                         : 0.f;
        placeBar(iceBar, iceBarSize, std::max(0.f, iceShown),
                 panelHeight - hud::iceBarDrop(g_Data.screenScale));
        stageLabel->setVisible(true);
    }
    spiritLabel->setVisible(true);
    manaLabel->setVisible(true);
    // This has to come last, because a lesson hides again the labels made visible just above.
    showStageHeader(lesson);
}

// Passing false brings back the mode picture only; the stage and mana labels stay as they are
// until `updateNumberData` or `showStageName` shows them.
void StageHud::showStageHeader(bool lesson) {
    if (lesson) {
        stageLabel->setVisible(false);
        manaLabel->setVisible(false);
    }
    modeFontSprite->setVisible(!lesson);
}

void StageHud::showStageName() {
    stageLabel->setVisible(true);
}

// Jumps straight to the body's life. The flash runs only when that is lower than the number on
// screen, so the comparison must come before `shownSpirits` is overwritten.
void StageHud::updateSpirit() {
    const int n = pBody->life;
    if (n < shownSpirits) {
        // The "spirit down" flash: from full opacity to nothing.
        spiritDownSprite->runAction(Sequence::create(FadeOut::create(0.5f), ScaleTo::create(0.1f, 1.f)));
    }
    shownSpirits = n;
    spiritLabel->setString(std::to_string(n));
}

// Steps towards the body's life and stops there: with 3 shown and a life of 5, successive calls
// return 4, 5 and 5. The life must therefore be raised before the spirits arrive.
int StageHud::countGatheredSpirit() {
    if (shownSpirits < pBody->life) {
        ++shownSpirits;
    }
    spiritLabel->setString(std::to_string(shownSpirits));
    return shownSpirits;
}

void StageHud::popSpiritCount() {
    updateSpirit();
    spiritLabel->setScale(0.f);
    spiritLabel->runAction(EaseExponentialOut::create(ScaleTo::create(0.5f, 1.f)));
}

void StageHud::clearSpiritDown() {
    // The check allows a call before `build` has made the sprite.
    if (spiritDownSprite) {
        spiritDownSprite->setOpacity(0);
    }
}

void StageHud::updateLifePoint() {
    if (pBody->level > kNormalLastLevel) {
        for (Sprite* icon : chanceIcons) {
            icon->setVisible(false);
        }
        return;
    }
    const int chances = pBody->chances;
    // Only icons that newly appear add to the delay, so three new ones pop up after 0, 0.5 and 1
    // second. An icon already visible is left alone, and repeated calls do not restart its
    // entrance.
    float delay = 0.f;
    for (int i = 0; i < 3; ++i) {
        Sprite* icon = chanceIcons[i];
        if (i < chances && !icon->isVisible()) {
            icon->setVisible(true);
            icon->setScale(0.f);
            icon->runAction(Sequence::create(DelayTime::create(delay),
                                             EaseElasticOut::create(ScaleTo::create(0.6f, 1.f))));
            delay += 0.5f;
        } else if (i >= chances && icon->getNumberOfRunningActions() == 0) {
            // An icon with a running action is not hidden here, which lets the burst from
            // `lifePointCrash` play out; that sequence hides the icon itself.
            icon->setVisible(false);
        }
    }
}

void StageHud::lifePointCrash(float delay) {
    // The chance must already be taken off: with 2 chances left, icon 2 is the one that bursts.
    // Values outside 0 to 2 have no icon and do nothing.
    const int lost = pBody->chances;
    if (lost < 0 || lost > 2) {
        return;
    }
    Sprite* icon = chanceIcons[lost];
    icon->setVisible(true);
    FiniteTimeAction* sound = CallFunc::create([] { playScreenSound(Sound::LifeDown); });
    Animation* crash = AnimationCache::shared().animationByName("lifeCrash");
    // Without the animation a wait of the same second takes its place, so the icon still
    // disappears at the same time.
    FiniteTimeAction* burst = crash ? static_cast<FiniteTimeAction*>(Animate::create(1.f, crash, true))
                                    : static_cast<FiniteTimeAction*>(DelayTime::create(1.f));
    icon->runAction(Sequence::create(DelayTime::create(delay), sound, burst, Hide::create()));
}
