/*
 * Builds the result panel for a finished level and leads the player on from it. node() creates the
 * panel, and init() saves the game data, works out the stage, builds the parts, starts the slides
 * and last writes the numbers into labels that must exist by then. The one button runs
 * callPlayAct(), then CallPlay(), and a second later doEnd(), which hands over to the game screen
 * or a menu page and removes the panel. The numbers come from g_Data, whose stageOpenedFlag has to
 * stay untouched until the button is pressed, because the building steps test it more than once.
 */
#include "overlays/GameResultLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "menukit/LocalizedFormat.h"
#include "rules/LevelBands.h"
#include "screen/GameOverlays.h"
#include "screen/GameScreen.h"
#include "screen/ScreenSound.h"
#include "state/GameTables.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"

namespace {

constexpr int kMaxChances = 3;
constexpr int kMaxStars = 3;
// Menu pages the panel leads back to.
constexpr int kPageStageNormal = 1;
constexpr int kPageStageHard = 2;
constexpr int kPageSelectMode = 4;
constexpr int kPageStageEasy = 5;
constexpr engine::Color3B kGoldColour{244, 173, 6};

std::string goldText(int amount) {
    return std::string(insertComma3Digit(amount)) + " G";
}

// Image number 4 gives "citem4_on.png"; the longest int needs 24 bytes with its terminator, so 32
// are enough.
std::string itemFrame(int imageNumber) {
    char name[32];
    std::snprintf(name, sizeof name, "citem%d_on.png", imageNumber);
    return name;
}

// Grows in from three times its size, then rings once it has landed.
engine::FiniteTimeAction* stampIn(float delay) {
    // The caller must first set opacity 0 and scale 3, because the actions only name the end
    // state. The sound comes 0.65 s after the delay: a delay of 0.2 rings at 0.85 s.
    return engine::Sequence::create(engine::DelayTime::create(delay),
                                    engine::EaseExponentialIn::create(engine::Spawn::create(
                                        engine::ScaleTo::create(0.5f, 1.f), engine::FadeIn::create(0.5f))),
                                    engine::DelayTime::create(0.15f),
                                    engine::CallFunc::create([] { playScreenSound(Sound::ResultText); }));
}

constexpr engine::Point kLeftMiddle{0.f, 0.5f};
constexpr engine::Point kCentre{0.5f, 0.5f};
constexpr engine::Point kRightMiddle{1.f, 0.5f};

}  // namespace

// Returns null for a kind outside 0..3, so the caller must test the result before adding it to a
// parent.
GameResultLayer* GameResultLayer::node(int kind, int chances) {
    auto* panel = new GameResultLayer();
    if (!panel->init(kind, chances)) {
        engine::RefPtr<GameResultLayer> drop(panel);
        return nullptr;
    }
    return panel;
}

// True only for a cleared stage of index 0..9 with the opened flag set, less index 9 on easy.
// init() and buildKindParts() both ask, and must get the same answer, or the prize and its lock
// would not appear together.
bool GameResultLayer::showsUnlock() const {
    return kind_ == kStageCleared && stageIndex_ <= 9 && g_Data.stageOpenedFlag != 0 &&
           !(stageIndex_ == 9 && g_Data.IsEasy());
}

bool GameResultLayer::init(int kind, int chances) {
    // Tested first, so a rejected kind neither saves the game nor creates any child.
    if (kind < kCompleted || kind > kGameOver) {
        return false;
    }
    kind_ = kind;
    g_Data.Save();
    const int level = g_Data.CurrentLevel();
    stageIndex_ = StageTableIndex(level);
    subStage_ = SubStageOfLevel(level);

    makeDimBackground(0);
    // The centre panel waits 300 units to the right; actionCenter(-300, true) at the end of init()
    // brings it to 0.
    makeSlidingStrips({0, 20}, {300, 0}, {0, -30});

    addFrame(topStrip_, "ui_up.png", 160, 467);
    addFrame(topStrip_, KLocalizedPicture("result_txt.png"), 160, 468);

    // Stays hidden until buildUnlock() shows it. It is added before the lock halves, which come
    // later at the same point, (160, 110).
    rewardGroup_ = engine::Node::create();
    rewardGroup_->setVisible(false);
    centerPanel_->addChild(rewardGroup_);
    if (showsUnlock()) {
        addFrame(rewardGroup_, "result_icon_bg.png", 160, 110);
        // On easy the prize is the next stage's entry: stage index 3 reads entry 4, otherwise
        // entry 3. As showsUnlock() rules out index 9 on easy, the highest entry read is 9.
        const int item = g_Data.IsEasy() ? g_stageItem[stageIndex_ + 1] : g_stageItem[stageIndex_];
        addFrame(rewardGroup_, itemFrame(g_Data.GetItemImageID(item)), 160, 110);
    }

    AppendUIBox(centerPanel_, fccpx2(160, 292), fccrectx2(0, 0, 260, 278));
    addLabel(centerPanel_, stageName(level), "TimesNewRomanPS-BoldMT", 32, 160, 403, kCentre,
             {255, 255, 255});
    addFrame(centerPanel_, "line.png", 160, 380);
    buildResultLines();

    if (stageIndex_ <= 9) {
        // The clamp keeps the row between none and three pictures: chances of 5 draws x = 51, 82
        // and 113, and a negative value draws nothing.
        for (int k = 0; k < std::clamp(chances, 0, kMaxChances); ++k) {
            addFrame(centerPanel_, "life.png", 51.f + 31.f * static_cast<float>(k), 185);
        }
    }
    buildKindParts(level);

    addFrame(bottomStrip_, "menu_ui_down.png", 160, -17);
    engine::MenuItemSprite* button =
        CreateMenuItem4(buttonCaption(level), [this](engine::MenuItem* item) { callPlayAct(item); });
    button->setPosition(fccpx2(160, 33));
    button->setTag(kTagButton);
    engine::Menu* menu = engine::Menu::create(button);
    menu->setPosition(0, 0);
    bottomStrip_->addChild(menu);

    actionUp(30);
    actionDown(-20);
    actionCenter(-300, true);
    showGainGold();
    return true;
}

// Creates the labels with zero texts and keeps the pointers that showGainGold() fills, so it must
// run before that method. Gold amounts are anchored at their right edge, x = 280, so longer
// numbers grow to the left and stay aligned.
void GameResultLayer::buildResultLines() {
    const char* font = "ArialMT";
    scoreCaption_ =
        addLabel(centerPanel_, KLocalizedString("Score"), font, 14, 42, 360, kLeftMiddle, {73, 220, 6});
    scoreValue_ = addLabel(centerPanel_, "0", font, 14, 160, 360, kCentre, {73, 200, 6});
    scoreGold_ = addLabel(centerPanel_, "0 G", font, 14, 280, 360, kRightMiddle, kGoldColour);
    moveCaption_ =
        addLabel(centerPanel_, KLocalizedString("Move"), font, 14, 42, 340, kLeftMiddle, {6, 193, 244});
    movesValue_ = addLabel(centerPanel_, "0/0", font, 14, 160, 340, kCentre, {26, 173, 244});
    moveGold_ = addLabel(centerPanel_, "0 G", font, 14, 280, 340, kRightMiddle, kGoldColour);
    levelBonusCaption_ =
        addLabel(centerPanel_, KLocalizedString("Level Bonus"), font, 14, 42, 320, kLeftMiddle, {244, 73, 6});
    levelBonusGold_ = addLabel(centerPanel_, "0 G", font, 14, 280, 320, kRightMiddle, kGoldColour);
    totalGold_ = addLabel(centerPanel_, "0 G", "Arial-BoldMT", 16, 280, 192, kRightMiddle, kGoldColour);
    playerGold_ = addLabel(centerPanel_, "0 G", "Arial-BoldMT", 16, 280, 172, kRightMiddle, kGoldColour);
    // Every number says what it is: the gold of this level and the gold the player now has.
    addLabel(centerPanel_, KLocalizedString("Gold earned"), font, 12, 205, 192, kRightMiddle,
             {220, 220, 220});
    addLabel(centerPanel_, KLocalizedString("Your gold"), font, 12, 205, 172, kRightMiddle, {220, 220, 220});
}

// A completed or failed level gets a text line, a cleared stage or game over a stamp at the same
// point. In the stamp cases message stays empty and messageLabel_ stays null, so users of
// messageLabel() must test it.
void GameResultLayer::buildKindParts(int level) {
    const bool withSubStage = StageNameHasSubStage(level);
    const char* numeral = g_LevelString[stageIndex_];
    std::string message;
    if (kind_ == kCompleted) {
        // The completed line carries the level inside the stage for the ten normal stages only.
        message = stageIndex_ <= 9 ? formatLocalized("%s - %d  completed.", numeral, subStage_)
                                   : formatLocalized("%s  completed.", numeral);
    } else if (kind_ == kFailed) {
        message = withSubStage ? formatLocalized("%s - %d  failed.", numeral, subStage_)
                               : formatLocalized("%s  failed.", numeral);
    }
    if (!message.empty()) {
        messageLabel_ =
            addLabel(centerPanel_, message, "TimesNewRomanPS-BoldMT", 28, 160, 257, kCentre, {255, 255, 255});
    }

    if (kind_ == kStageCleared || kind_ == kGameOver) {
        g_Data.savedGameExists = 0;  // no saved game survives a stage clear or a game over
        engine::Sprite* stamp =
            addFrame(centerPanel_, kind_ == kStageCleared ? "result_stage_clear.png" : "result_game_over.png",
                     160, 257);
        stamp->setOpacity(0);
        stamp->setScale(3.f);
        stamp->runAction(stampIn(0.2f));
    }
    // Stars belong to stage indexes from 10 up and the unlock to those up to 9, so one panel does
    // not show both.
    if (kind_ == kStageCleared && stageIndex_ >= 10) {
        buildStars();
    }
    if (showsUnlock()) {
        buildUnlock();
    }
}

void GameResultLayer::buildStars() {
    // At most three stars, at x = 139, 160 and 181; a count of zero adds none. They start at 0.85,
    // 1.7 and 2.55 s, the first just as the stage stamp rings.
    const int stars = std::min<int>(g_Data.stageStars[stageIndex_], kMaxStars);
    for (int k = 1; k <= stars; ++k) {
        engine::Sprite* star =
            addFrame(centerPanel_, "star_on.png", 139.f + 21.f * static_cast<float>(k - 1), 227);
        star->setOpacity(0);
        star->setScale(3.f);
        star->runAction(stampIn(0.85f * static_cast<float>(k)));
    }
}

// Both lock halves sit at x = 160 but are anchored on their inner edges, so they meet there and
// grow outwards when scaled. After 1.5 s they move 40 units apart, swell and fade, uncovering the
// prize.
void GameResultLayer::buildUnlock() {
    rewardGroup_->setVisible(true);
    engine::Sprite* left = addFrame(centerPanel_, "result_lock_1.png", 160, 110);
    engine::Sprite* right = addFrame(centerPanel_, "result_lock_2.png", 160, 110);
    auto open = [](float dx) {
        return engine::Sequence::create(
            engine::DelayTime::create(1.5f),
            engine::Spawn::create(engine::ScaleTo::create(0.3f, 1.3f), engine::FadeOut::create(0.3f),
                                  engine::MoveBy::create(0.3f, fccpx2(dx, 0))));
    };
    if (left) {
        left->setAnchorPoint(kRightMiddle);
        left->runAction(open(-40));
    }
    if (right) {
        right->setAnchorPoint(kLeftMiddle);
        // The sound runs as a separate action with its own 1.5 s delay, which must match the one
        // in open() to ring as the lock parts.
        right->runAction(
            engine::Sequence::create(engine::DelayTime::create(1.5f),
                                     engine::CallFunc::create([] { playScreenSound(Sound::Unlock); })));
        right->runAction(open(40));
    }
}

std::string GameResultLayer::buttonCaption(int level) const {
    switch (kind_) {
        case kCompleted:
            return KLocalizedString("NextLevel");
        case kFailed:
            return KLocalizedString("Retry");
        case kStageCleared:
            // Tested before the stage comparison, so levels from 60 up get the end caption
            // whatever their stage index.
            if (level > 59) {
                return KLocalizedString("THE END");
            }
            return KLocalizedString(StageIndexOfLevel(level) == kNormalStageCount - 1 ? "ModeSelect"
                                                                                      : "NextStage");
        default:
            return KLocalizedString("NextEnd");
    }
}

// Only the score counts up, at 100 points per resultMana (37 gives 3700); the other values are set
// at once.
void GameResultLayer::showGainGold() {
    countScoreUp(g_Data.resultMana * 100);
    scoreGold_->setString(goldText(g_Data.resultManaScore));
    movesValue_->setString(formatLocalized("%d (limit %d)", g_Data.resultMoves, g_Data.resultMoveLimit));
    moveGold_->setString(goldText(g_Data.resultMoveBonus));
    levelBonusGold_->setString(goldText(g_Data.resultLevelBonus));
    totalGold_->setString(goldText(g_Data.resultGold));
    playerGold_->setString(goldText(g_Data.gold));
}

void GameResultLayer::countScoreUp(int score) {
    scoreValue_->setString(insertComma3Digit(0));
    scoreValue_->schedule("countUp", [this, score, elapsed = 0.f](float dt) mutable {
        elapsed += dt;
        // The share is capped at 1, so a long frame cannot overshoot. For 3700 points, 0.2 s of
        // the 0.8 s shows 925.
        const float part = std::min(1.f, elapsed / kScoreCountSeconds);
        scoreValue_->setString(insertComma3Digit(static_cast<int>(static_cast<float>(score) * part)));
        if (part >= 1.f) {
            // Kept as the callback's last step, so no captured value is used once its timer is
            // taken off.
            scoreValue_->unschedule("countUp");
        }
    });
}

void GameResultLayer::callPlayAct(engine::MenuItem*) {
    // One press leads on; a second would run a second retry, page turn or scene switch.
    if (acted_) {
        return;
    }
    acted_ = true;
    playScreenSound(Sound::Click);
    actionCenter(-300, true);
    actionUp(-70);
    actionDown(40);
    CallPlay();
}

// The flag can be cleared only now, since showsUnlock() needed it during init(). A completed level
// begins its follow-up at once, while the page turn waits for doEnd() after the one-second delay.
void GameResultLayer::CallPlay() {
    g_Data.stageOpenedFlag = 0;
    if (kind_ == kCompleted) {
        GameScreen::shared()->doLevelCompleteBegin();
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(1.f),
                                       engine::CallFuncN::create([this](engine::Node* n) { doEnd(n); })));
}

void GameResultLayer::doEnd(engine::Node*) {
    // Holds the panel until the method returns, as removeFromParent() may give up the last other
    // reference.
    engine::RefPtr<GameResultLayer> keep(this);
    const bool easy = g_Data.IsEasy();
    const int stage = StageTableIndex(g_Data.CurrentLevel());
    // A page of -1 means the game screen carries on and no menu is opened.
    int page = -1;
    switch (kind_) {
        case kCompleted:
            GameScreen::shared()->runPageTurn();
            break;
        case kFailed:
            GameScreen::shared()->levelRetry();
            break;
        case kStageCleared:
            // Stage index 9 is tested first, so it leads to mode selection even on easy. Otherwise
            // easy gives page 5, index 12 gives page 2 and index 3 gives page 1.
            page = stage == 9  ? kPageSelectMode
                   : easy      ? kPageStageEasy
                   : stage > 9 ? kPageStageHard
                               : kPageStageNormal;
            break;
        default:
            page = easy ? kPageStageEasy : stage > 9 ? kPageStageHard : kPageStageNormal;
            break;
    }
    if (page >= 0) {
        g_Data.menuReturnPage = 1;
        // leaveToMenu may be unset; then the panel is just removed. menuReturnPage is written
        // first so that the callback can already read it.
        if (const auto& leave = GameOverlays::shared().leaveToMenu) {
            leave(page);
        }
    }
    removeFromParent();
}
