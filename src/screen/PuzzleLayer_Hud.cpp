// The score panel's numbers and bars, the chance icons, floating words, picture texts and hint arrows.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/render/Animation.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Animate.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/TextLabel.h"
#include "menukit/LocalizedFormat.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/LevelBands.h"
#include "screen/HudLayout.h"
#include "screen/PuzzleLayer.h"
#include "screen/ScreenSound.h"
#include "screen/StageFeedback.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"

using namespace engine;

namespace {

constexpr const char* kHudFont = "Arial Rounded MT Bold";
// showHint indexes this array by hint number, so it needs at least stHintArray::kMaxHints entries.
// The first tag also marks that a hint is on show.
constexpr int kHintTags[2] = {10000, 10001};

// A sprite of a sheet frame; an empty sprite when the sheet lacks it, so that the HUD members are
// never null and a missing picture only leaves a blank.
Sprite* frameSprite(const char* frameName) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frameName);
    return sprite ? sprite : Sprite::create();
}

TextLabel* hudLabel(const char* text, float designSize, Point designPos) {
    TextLabel* label = TextLabel::create(text, kHudFont, fvaluex2(designSize));
    label->setPosition(fccpx2(designPos.x, designPos.y));
    label->setColor({255, 255, 255});
    // The score is written across the bars: a dark rim keeps it readable over both.
    label->setOutline({20, 14, 8}, fvaluex2(1.f));
    // Labels start hidden because their texts are placeholders; updateNumberData turns them on
    // once it has run.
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
    // Cropping takes width off the right, so the centre moves left by half of what is missing.
    // With a full width of 200 and 50 shown, the centre moves 75 left and the left end stays 100
    // from the full bar's centre.
    bar->setPosition(fvaluex2(192.f) - (full.width - shown) / 2.f, y);
}

}  // namespace

// Has to run before updateNumberData, updateSpirit and updateLifePoint, which use the sprites and
// labels made here without a null check.
void PuzzleLayer::buildHud() {
    Node* batch = stoneBatch ? static_cast<Node*>(stoneBatch) : this;

    manaBar = frameSprite("in_game_ui_exp_bar.png");
    // The full size is kept apart because placeBar shrinks the texture rect; reading the width
    // back later would give the cropped one.
    manaBarSize = manaBar->getTextureRect().size;
    iceBar = frameSprite("in_game_ui_ice_bar.png");
    iceBarSize = iceBar->getTextureRect().size;

    cursorSprite = frameSprite("cursor.png");
    cursorSprite->setVisible(false);
    batch->addChild(cursorSprite);

    scorePanel = frameSprite("in_game_ui_score.png");
    scorePanel->setPosition(fccpx2(161.f, 490.f));
    addChild(scorePanel);

    // The bars go under the texts: the score is written across the ice bar.
    scorePanel->addChild(manaBar);
    scorePanel->addChild(iceBar);

    spiritLabel = hudLabel("0", 20.f, {31.f, 36.f});
    stageLabel = hudLabel("STAGE I-1", 14.f, {205.f, 38.f});
    manaLabel = hudLabel(" ", 14.f, {190.f, 59.f});
    scorePanel->addChild(spiritLabel);
    scorePanel->addChild(stageLabel);
    scorePanel->addChild(manaLabel);

    modeFontSprite = frameSprite(KLocalizedPicture("normal_font.png"));
    modeFontSprite->setPosition(fccpx2(284.f, 38.f));
    scorePanel->addChild(modeFontSprite);

    // The cast drops any fraction of the height. updateNumberData computes it the same way, so the
    // bars do not shift vertically at the first refresh.
    const float panelHeight = static_cast<float>(static_cast<int>(scorePanel->getContentSize().height));
    // The score bar starts empty and the ice bar full, which is also what updateNumberData draws
    // for no mana and no moves made.
    placeBar(manaBar, manaBarSize, 0.f, panelHeight - hud::manaBarDrop(g_Data.screenScale));
    placeBar(iceBar, iceBarSize, iceBarSize.width, panelHeight - hud::iceBarDrop(g_Data.screenScale));

    spiritDownSprite = frameSprite("spiritDown.png");
    spiritDownSprite->setPosition(fccpx2(33.f, 33.f));
    spiritDownSprite->setOpacity(0);
    scorePanel->addChild(spiritDownSprite, 1, 7);

    // Icon 0 is the topmost, and the others follow 40 design units apart. With n chances,
    // updateLifePoint shows icons 0 to n-1, so chances are lost from the bottom up.
    const float chanceY[3] = {380.f, 340.f, 300.f};
    for (int i = 0; i < 3; ++i) {
        chanceIcons[i] = frameSprite("life.png");
        chanceIcons[i]->setPosition(fccpx2(19.f, chanceY[i]));
        chanceIcons[i]->setRotation(35.f);
        chanceIcons[i]->setVisible(false);
        batch->addChild(chanceIcons[i], 1);
    }

    // Parent of the floating words and hint arrows. It sits at the origin, so cellCenter positions
    // can be used in it unchanged.
    effectLayer = Node::create();
    effectLayer->setPosition(0.f, 0.f);
    addChild(effectLayer, 1);
    selectWobble = nullptr;
    selectedCol = -1;
    selectedRow = -1;

    feedback = StageFeedback::create();
    addChild(feedback, 2);

    warningBox = frameSprite("event_warningBox.png");
    warningBox->setVisible(false);
    addChild(warningBox, 1);
    textCount = 0;
}

void PuzzleLayer::updateNumberData() {
    if (pBody->playType == 1) {
        const int need = KPuzzleBody_SinglePlay::GetNeedManaByLevel(pBody->level);
        // Mana is shown a hundredfold: 12 of a needed 30 reads "SCORE 1200/3000".
        manaLabel->setString(formatLocalized("SCORE %d/%d", static_cast<int>(pBody->mana) * 100, need * 100));

        // Easy mode is tested first, so its picture is shown at every level; only otherwise does
        // the level choose between normal and hard.
        const char* picture = g_Data.IsEasy()                    ? KLocalizedPicture("easy_font.png")
                              : pBody->level <= kNormalLastLevel ? KLocalizedPicture("normal_font.png")
                                                                 : KLocalizedPicture("hard_font.png");
        modeFontSprite->setDisplayFrameName(picture);

        stageLabel->setString(hud::stageTitle(pBody->level));

        const float panelHeight = static_cast<float>(static_cast<int>(scorePanel->getContentSize().height));
        // The bar fills in proportion: a width of 200 with 12 of 30 mana shows 80. A need of zero
        // gives a full bar instead of a division by zero.
        const float manaShown =
            need > 0 ? manaBarSize.width * pBody->mana / static_cast<float>(need) : manaBarSize.width;
        placeBar(manaBar, manaBarSize, std::min(manaBarSize.width, manaShown),
                 panelHeight - hud::manaBarDrop(g_Data.screenScale));
        const int storm = pBody->GetMoveNumForIceStorm();
        // This bar runs down as moves are made: a width of 200, 5 moves and a storm at 20 leave
        // 150. Moves past the storm count would go negative and are held at 0; a count of zero or
        // less shows an empty bar.
        const float iceShown = storm > 0 ? iceBarSize.width - static_cast<float>(pBody->moves) *
                                                                  iceBarSize.width / static_cast<float>(storm)
                                         : 0.f;
        placeBar(iceBar, iceBarSize, std::max(0.f, iceShown),
                 panelHeight - hud::iceBarDrop(g_Data.screenScale));
        stageLabel->setVisible(true);
    }
    spiritLabel->setVisible(true);
    manaLabel->setVisible(true);
    // Must come last: the lines above switch the stage and mana labels on, and in a lesson this
    // call hides them again.
    showStageHeader();
}

void PuzzleLayer::showStageHeader() {
    // A lesson plays no stage of the player's: its stage, score goal and mode would mean nothing.
    const bool stage = launchMode != LaunchMode::Lesson;
    // There is no branch that shows the two labels again; outside a lesson they keep the
    // visibility updateNumberData gave them.
    if (!stage) {
        stageLabel->setVisible(false);
        manaLabel->setVisible(false);
    }
    modeFontSprite->setVisible(stage);
}

void PuzzleLayer::updateSpirit() {
    const int n = pBody->life;
    // Only a drop since the last call flashes. Going from 5 to 4 does; a gain or a repeated call
    // with 4 just rewrites the number.
    if (n < shownSpirits) {
        // The "spirit down" flash: from full opacity to nothing.
        spiritDownSprite->runAction(Sequence::create(FadeOut::create(0.5f), ScaleTo::create(0.1f, 1.f)));
    }
    shownSpirits = n;
    spiritLabel->setString(std::to_string(n));
}

void PuzzleLayer::updateLifePoint() {
    if (pBody->level > 50) {
        for (Sprite* icon : chanceIcons) {
            icon->setVisible(false);
        }
        return;
    }
    const int chances = pBody->chances;
    float delay = 0.f;
    for (int i = 0; i < 3; ++i) {
        Sprite* icon = chanceIcons[i];
        // The visibility test keeps icons already on show from popping in again. Only new ones are
        // delayed, so three new icons start at 0, 0.5 and 1 second.
        if (i < chances && !icon->isVisible()) {
            icon->setVisible(true);
            icon->setScale(0.f);
            icon->runAction(Sequence::create(DelayTime::create(delay),
                                             EaseElasticOut::create(ScaleTo::create(0.6f, 1.f))));
            delay += 0.5f;
        } else if (i >= chances && icon->getNumberOfRunningActions() == 0) {
            // An icon with actions still running is left alone, so that a burst started by
            // lifePointCrash can play out and hide the icon itself.
            icon->setVisible(false);
        }
    }
}

void PuzzleLayer::lifePointCrash(float delay) {
    // Expects the chance to be taken off already: the remaining count is then the index of the
    // lost icon. With 2 left, icons 0 and 1 stay and icon 2 bursts.
    const int lost = pBody->chances;
    // Three remaining chances would index past the end of the icon array.
    if (lost < 0 || lost > 2) {
        return;
    }
    Sprite* icon = chanceIcons[lost];
    // Shown again in case updateLifePoint has already hidden it; it then stays visible through the
    // delay until the final Hide.
    icon->setVisible(true);
    FiniteTimeAction* sound = CallFunc::create([] { playScreenSound(Sound::LifeDown); });
    Animation* crash = AnimationCache::shared().animationByName("lifeCrash");
    // Without the animation a wait of the same length takes its place, so the icon still
    // disappears at the same moment.
    FiniteTimeAction* burst = crash ? static_cast<FiniteTimeAction*>(Animate::create(1.f, crash, true))
                                    : static_cast<FiniteTimeAction*>(DelayTime::create(1.f));
    icon->runAction(Sequence::create(DelayTime::create(delay), sound, burst, Hide::create()));
}

Node* PuzzleLayer::wordLabel(const std::string& englishWord) {
    const char* shown = KLocalizedString(englishWord.c_str());
    // An answer of "ERROR" counts as a missing translation, and the English word is shown instead.
    const std::string text = std::strcmp(shown, "ERROR") == 0 ? englishWord : shown;
    // The word font holds the Latin letters only; other scripts take the TrueType face in the same
    // brass with a dark rim.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        // A single byte of 0x80 or above, as in any accented UTF-8 letter, sends the whole word to
        // the other face. The test casts to unsigned because a signed char would make such bytes
        // negative and let them pass.
        return BitmapLabel::create(text, "runeMatch_str.fnt");
    }
    TextLabel* label = TextLabel::create(text, kHudFont, fvaluex2(20.f));
    label->setColor({255, 222, 140});
    label->setOutline({40, 24, 8}, fvaluex2(1.5f));
    return label;
}

void PuzzleLayer::showText(const std::string& text, int colour, float col, float row) {
    if (colour < 0 || colour > 4) {
        return;
    }
    Node* label = wordLabel(text);
    if (!label) {
        return;
    }
    // Counted only after the label exists, so a word that could not be made takes up no line.
    const int n = ++textCount;
    label->setScale(0.f);
    // Words shown together stack one line apart instead of covering one another, below the mana
    // number that rises from the same place.
    const float line = std::max(30.f, label->getContentSize().height * 0.8f);
    // The first word has n = 1 and no line offset. With lines of 30, the third sits 60 lower than
    // the first and starts after 0.45 seconds instead of 0.15.
    label->setPosition(cellCenter(col, row) - Point{0.f, fvaluex2(24.f) + line * static_cast<float>(n - 1)});
    effectLayer->addChild(label, 3);
    label->runAction(Sequence::create(DelayTime::create(0.15f * static_cast<float>(n)),
                                      Spawn::create(EaseElasticOut::create(ScaleTo::create(1.f, 1.f)),
                                                    EaseElasticOut::create(MoveBy::create(1.f, {0.f, 25.f}))),
                                      CallFuncN::create([this](Node* node) { endShowText(node); })));
}

void PuzzleLayer::showBmpText(const std::string& frameName, float growTime, float holdTime, float fadeTime,
                              float delay) {
    // Created directly rather than through frameSprite: a missing picture should run no empty
    // sequence here.
    Sprite* picture = Sprite::createWithSpriteFrameName(frameName);
    if (!picture) {
        return;
    }
    picture->setPosition(fccpx2(175.f, 237.5f));
    picture->setScale(0.f);
    addChild(picture, 2, 200);
    // The times add up: a delay of 1.5, growth of 1, hold of 0.5 and fade of 1 remove the picture
    // after 4 seconds.
    picture->runAction(
        Sequence::create(DelayTime::create(delay), EaseElasticOut::create(ScaleTo::create(growTime, 1.f)),
                         DelayTime::create(holdTime), FadeOut::create(fadeTime),
                         CallFuncN::create([this](Node* node) { actionEnd_RemoveChild(node); })));
}

void PuzzleLayer::showHint() {
    // The first arrow stands for the whole hint: while it is in effectLayer, no new hint is worked
    // out.
    if ((pBody->stateFlags & BODY_BUSY) || effectLayer->getChildByTag(kHintTags[0])) {
        return;
    }
    Animation* arrow = AnimationCache::shared().animationByName("hintArrow");
    stHintArray hints;
    // Without the arrow's frames an arrow would stay invisible and block every later hint.
    if (!arrow || !pBody->MakeHint(hints) || hints.hintCount <= 0) {
        return;
    }
    const int count = std::min(hints.hintCount, stHintArray::kMaxHints);
    for (int i = 0; i < count; ++i) {
        // The first tag was checked on entry. A later arrow still running keeps its place, so no
        // two arrows share a tag.
        if (i > 0 && effectLayer->getChildByTag(kHintTags[i])) {
            continue;
        }
        const stHintEntry& hint = hints.entries[i];
        Sprite* sprite = Sprite::create();
        // Anchored at the middle of its bottom edge, the arrow turns about the centre of the
        // source cell and points away from it.
        sprite->setAnchorPoint({0.5f, 0.f});
        sprite->setPosition(cellCenter(hint.fromCol, hint.fromRow));
        sprite->setRotation(static_cast<float>(hint.angle));
        const int dc = hint.toCol - hint.fromCol;
        const int dr = hint.toRow - hint.fromRow;
        // The squared distance is 1 for a direct neighbour and 2 for a diagonal one, whose centres
        // lie about 1.41 times as far apart, hence the stretch.
        if (dc * dc + dr * dr > 1) {
            sprite->setScaleY(1.4f);
        }
        effectLayer->addChild(sprite, 0, kHintTags[i]);
        // Twelve rounds of 0.4 seconds keep the arrow up for 4.8 seconds, during which showHint
        // refuses another hint.
        sprite->runAction(Sequence::create(Repeat::create(Animate::create(0.4f, arrow), 12),
                                           CallFuncN::create([this](Node* node) { endShowHint(node); })));
    }
    playScreenSound(Sound::Hint);
}
