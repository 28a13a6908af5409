// Floating words, picture texts and hint arrows over the board.
#include "screen/StageTexts.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/render/Animation.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Animate.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/KPuzzleCell.h"
#include "screen/ActionEnds.h"
#include "screen/BoardGeometry.h"
#include "screen/PuzzleLayer.h"
#include "screen/ScreenSound.h"
#include "screen/StageHud.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"

using namespace engine;

namespace {

// One tag for each hint arrow. `showHint` finds arrows still on screen by them, and `clearHints`
// removes them the same way.
constexpr int kHintTags[2] = {10000, 10001};

// A floating word in the player's language (the English word is its key).
Node* wordLabel(const std::string& englishWord) {
    const char* shown = KLocalizedString(englishWord.c_str());
    // The text "ERROR" is taken to mean that the word has no translation, and the English key
    // itself is shown.
    const std::string text = std::strcmp(shown, "ERROR") == 0 ? englishWord : shown;
    // The word font holds the Latin letters only; other scripts take the TrueType face in the same
    // brass with a dark rim.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return BitmapLabel::create(text, "runeMatch_str.fnt");
    }
    TextLabel* label = TextLabel::create(text, StageHud::kFont, fvaluex2(20.f));
    label->setColor({255, 222, 140});
    label->setOutline({40, 24, 8}, fvaluex2(1.5f));
    return label;
}

}  // namespace

void StageTexts::attach(PuzzleLayer* layer, Node* effects) {
    screen = layer;
    effectLayer = effects;
    textCount = 0;
}

void StageTexts::showText(const std::string& text, int colour, float col, float row) {
    if (!IsStoneColour(colour)) {
        return;
    }
    Node* label = wordLabel(text);
    if (!label) {
        return;
    }
    // Counted only once the label exists, so that each count is matched by one `endShowText` when
    // the word's sequence ends.
    const int n = ++textCount;
    label->setScale(0.f);
    // Words shown together stack one line apart instead of covering one another, below the mana
    // number that rises from the same place.
    const float line = std::max(30.f, label->getContentSize().height * 0.8f);
    // The first word sits 24 design units below the cell's centre and each further one a line
    // lower. A label 50 high gives a line of 40, so the third word is 80 below the first.
    label->setPosition(cellCenter(col, row) - Point{0.f, fvaluex2(24.f) + line * static_cast<float>(n - 1)});
    effectLayer->addChild(label, 3);
    // The start is delayed by 0.15 seconds per word, so stacked words appear in turn. The closing
    // callback holds `this`, so this object must outlive the floating words.
    label->runAction(Sequence::create(DelayTime::create(0.15f * static_cast<float>(n)),
                                      Spawn::create(EaseElasticOut::create(ScaleTo::create(1.f, 1.f)),
                                                    EaseElasticOut::create(MoveBy::create(1.f, {0.f, 25.f}))),
                                      CallFuncN::create([this](Node* node) { endShowText(node); })));
}

void StageTexts::endShowText(Node* node) {
    removeNode(node);
    // `resetCount` can zero the count while words are still floating; their late endings must not
    // take it below zero.
    if (textCount > 0) {
        --textCount;
    }
}

void StageTexts::showBmpText(const std::string& frameName, float growTime, float holdTime, float fadeTime,
                             float delay) {
    Sprite* picture = Sprite::createWithSpriteFrameName(frameName);
    if (!picture) {
        return;
    }
    picture->setPosition(fccpx2(175.f, 237.5f));
    // Scale zero keeps the picture out of sight until the delay has passed and it starts to grow.
    picture->setScale(0.f);
    screen->addChild(picture, 2, PuzzleLayer::kTagBmpText);
    picture->runAction(Sequence::create(
        DelayTime::create(delay), EaseElasticOut::create(ScaleTo::create(growTime, 1.f)),
        DelayTime::create(holdTime), FadeOut::create(fadeTime), CallFuncN::create(removeNode)));
}

void StageTexts::showHint() {
    // The first arrow's tag stands for the whole hint: while that arrow is there, no new hint is
    // asked for.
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
        if (i > 0 && effectLayer->getChildByTag(kHintTags[i])) {
            continue;
        }
        const stHintEntry& hint = hints.entries[i];
        Sprite* sprite = Sprite::create();
        // With the anchor at the middle of its lower edge, the arrow starts at the centre of the
        // stone's cell and turns about that point.
        sprite->setAnchorPoint({0.5f, 0.f});
        sprite->setPosition(cellCenter(hint.fromCol, hint.fromRow));
        sprite->setRotation(static_cast<float>(hint.angle));
        const int dc = hint.toCol - hint.fromCol;
        const int dr = hint.toRow - hint.fromRow;
        // A straight neighbour gives a squared distance of 1 and a diagonal one 1 + 1 = 2, so the
        // diagonal arrow is stretched to cover the longer way.
        if (dc * dc + dr * dr > 1) {
            sprite->setScaleY(1.4f);
        }
        effectLayer->addChild(sprite, 0, kHintTags[i]);
        // Twelve rounds of 0.4 seconds show the arrow for 4.8 seconds; its removal then frees the
        // tag for the next hint.
        sprite->runAction(Sequence::create(Repeat::create(Animate::create(0.4f, arrow), 12),
                                           CallFuncN::create(removeNode)));
    }
    playScreenSound(Sound::Hint);
}

void StageTexts::clearHints() {
    // Before `attach` there is no effect layer, and nothing to clear.
    if (effectLayer) {
        for (int tag : kHintTags) {
            effectLayer->removeChildByTag(tag);
        }
    }
}
