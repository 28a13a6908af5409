/*
 * Answers rule messages with labels drawn over the board. init makes one hidden countdown label
 * for each cell, and these are then shown, rewritten and hidden, while a flashed word is made anew
 * each time and removes itself. The flag swapWithoutLine_ links three messages: a finished swap
 * sets it, a starting crash clears it, and the end of the turn reads it to decide on the "No line"
 * word. Calling reset between stages clears that flag, chooses whether countdowns show and removes
 * leftover words.
 */
#include "screen/StageFeedback.h"

#include "engine/scene/Actions.h"
#include "engine/scene/TextLabel.h"
#include "menukit/LocalizedFormat.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/tagLogicMsg.h"
#include "screen/BoardGeometry.h"
#include "screen/PuzzleLayer.h"
#include "screen/ScreenSound.h"
#include "sound/SoundTable.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"

namespace {

constexpr const char* kFont = "Arial Rounded MT Bold";
constexpr engine::Color3B kIceBlue{170, 225, 255};
constexpr engine::Color3B kRim{20, 14, 8};
constexpr int kWordTag = 1;

// A text with a dark rim, readable on any stone and on the page.
engine::TextLabel* outlined(const std::string& text, float designSize, engine::Color3B colour) {
    engine::TextLabel* label = engine::TextLabel::create(text, kFont, fvaluex2(designSize));
    label->setColor(colour);
    // The rim follows the unscaled design size: 1.5 from size 20 up, 1 for smaller text such as
    // the size 14 countdowns.
    label->setOutline(kRim, fvaluex2(designSize >= 20.f ? 1.5f : 1.f));
    return label;
}

}  // namespace

StageFeedback* StageFeedback::create() {
    auto* node = new StageFeedback();
    // A node whose init fails is released here, so the caller gets either a ready node or null.
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    return node;
}

bool StageFeedback::init() {
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < kBoardColumns; ++col) {
            engine::TextLabel* number = outlined("", 14, {255, 255, 255});
            // The stone's lower right, clear of the spirit in its middle.
            number->setPosition(cellCenter(static_cast<float>(col), static_cast<float>(row)) +
                                fccpx2(15, -15));
            number->setVisible(false);
            addChild(number);
            // Row by row, the same index that countdown(col, row) computes; the two must change
            // together.
            countdowns_[row * kBoardColumns + col] = number;
        }
    }
    return true;
}

void StageFeedback::reset(bool countdowns) {
    swapWithoutLine_ = false;
    // Holds until the next reset; showCountdowns reads it each time it runs.
    countdownsOn_ = countdowns;
    hideCountdowns();
    // A word still rising when the stage was left had its actions stopped with the scene: it would
    // stand over the next stage's board for good.
    while (getChildByTag(kWordTag)) {
        removeChildByTag(kWordTag);
    }
}

void StageFeedback::handle(const tagLogicMsg& msg, const KPuzzleBody_SinglePlay& body) {
    switch (msg.id) {
        case LogicMsgId::MSG_SWAP_DONE:
            // The swap counts as lineless until a crash starts; if none does before the turn ends,
            // turnEnded says so.
            swapWithoutLine_ = true;
            break;
        case LogicMsgId::MSG_CRASH_START:
            swapWithoutLine_ = false;
            hideCountdowns();
            break;
        case LogicMsgId::MSG_SWAP_START:
        case LogicMsgId::MSG_WIND_OF_CHANGE:
        case LogicMsgId::MSG_LEVEL_UP:
        case LogicMsgId::MSG_LEVEL_FAIL:
        case LogicMsgId::MSG_GAME_OVER:
            // The numbers stay hidden until a start, a continue or a turn that ends in play shows
            // them again.
            hideCountdowns();
            break;
        case LogicMsgId::MSG_ICE_STORM_WARNING:
            flashWord(KLocalizedString("Ice storm!"), 26, 175, 300, 1.2f);
            break;
        case LogicMsgId::MSG_START_GAME:
        case LogicMsgId::MSG_STAGE_CONTINUE:
            showCountdowns(body);
            break;
        case LogicMsgId::MSG_TURN_END:
            turnEnded(body);
            break;
        default:
            break;
    }
}

void StageFeedback::turnEnded(const KPuzzleBody_SinglePlay& body) {
    // A turn that ends outside play drops the flag, so the "No line" word can't carry over to a
    // later turn, and leaves the countdowns as they are.
    if (body.stagePhase != StagePhase::Playing) {
        swapWithoutLine_ = false;
        return;
    }
    if (swapWithoutLine_) {
        swapWithoutLine_ = false;
        playScreenSound(Sound::NoLine);
        flashWord(KLocalizedString("No line"), 20, 175, 240, 0.4f);
    }
    // With a limit of 20 moves, 17 made leaves 3 and shows "Ice storm in 3"; 16 made leaves 4 and
    // shows nothing, and neither does 0 or less.
    const int left = body.GetMoveNumForIceStorm() - body.moves;
    if (left > 0 && left <= kIceWarningMoves) {
        flashWord(formatLocalized("Ice storm in %d", left).c_str(), 14, 190, 412, 0.8f);
    }
    showCountdowns(body);
}

void StageFeedback::showCountdowns(const KPuzzleBody_SinglePlay& body) {
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < kBoardColumns; ++col) {
            engine::TextLabel* number = countdown(col, row);
            // With countdowns off this is false for every cell, so the same pass hides all labels.
            // A label without a spirit keeps its old text, unseen, until a spirit needs it.
            const bool spirit = countdownsOn_ && body.board.Cell(col, row).Has(CELL_SPIRIT);
            number->setVisible(spirit);
            if (spirit) {
                number->setString(std::to_string(body.board.Cell(col, row).value));
            }
        }
    }
}

void StageFeedback::hideCountdowns() {
    for (engine::TextLabel* number : countdowns_) {
        number->setVisible(false);
    }
}

void StageFeedback::flashWord(const char* text, float size, float x, float y, float hold) {
    // Words of size 20 and more are white; the smaller ice warning is ice blue.
    engine::TextLabel* word = outlined(text, size, size >= 20 ? engine::Color3B{255, 255, 255} : kIceBlue);
    word->setPosition(fccpx2(x, y));
    word->setScale(0.6f);
    addChild(word, 1, kWordTag);
    // The word grows for 0.25 s, holds, then rises and fades for 0.4 s, so a hold of 1.2 lasts
    // 1.85 s in all. The last step takes the word off its parent, and no pointer to it is kept
    // here.
    word->runAction(engine::Sequence::create(
        engine::EaseExponentialOut::create(engine::ScaleTo::create(0.25f, 1.f)),
        engine::DelayTime::create(hold),
        engine::Spawn::create(engine::FadeOut::create(0.4f), engine::MoveBy::create(0.4f, fccpx2(0, 12))),
        engine::CallFuncN::create([](engine::Node* node) { node->removeFromParent(); })));
}
