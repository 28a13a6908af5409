/*
 * Builds the score board from the stored record and then only reacts to its buttons. init keeps
 * the opener, sets up the strips and the centre panel, fills them and starts the slide in. The
 * texts are formatted once from the record, so a later change to it does not reach an open board.
 * Closing runs from CallBackAct through the slide-out to CallBack, which brings the opener back
 * and takes the board out of its parent. The leaderboards button leaves the board where it is.
 */
#include "overlays/MenuScore.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "bridge/MyGameCenter.h"
#include "engine/scene/Menu.h"
#include "engine/scene/TextLabel.h"
#include "menukit/LocalizedFormat.h"
#include "rules/LevelBands.h"
#include "state/GameTables.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"

namespace {

constexpr char kTitleFont[] = "TimesNewRomanPS-BoldMT";
constexpr char kFigureFont[] = "ArialMT";
constexpr float kCentreX = 160;

constexpr engine::Color3B kGreen{100, 210, 50};
constexpr engine::Color3B kEasyGreen{100, 170, 50};
constexpr engine::Color3B kRed{210, 100, 50};
constexpr engine::Color3B kYellow{200, 200, 50};
constexpr engine::Color3B kBlue{5, 210, 240};

// Adds one text line to the parent at the shared centre x and hands back the pointer for later
// look-up. Size and y are given in unscaled layout units; fvaluex2 and fccpx2 convert them here,
// so callers must not convert them first.
engine::TextLabel* line(engine::Node* parent, const std::string& text, const char* font, float size, float y,
                        engine::Color3B colour) {
    engine::TextLabel* label = engine::TextLabel::create(text, font, fvaluex2(size));
    label->setColor(colour);
    label->setPosition(fccpx2(kCentreX, y));
    parent->addChild(label);
    return label;
}

// A stored level below 1 (never played, or a damaged record) names no stage.
bool played(int level) {
    return level > 0;
}

// Gives the bare caption for an unplayed level, which happens when only easy mode was played. That
// check has to come before the table look-up, because a level below 1 has no valid index.
std::string normalBestStage(int level) {
    if (!played(level)) {
        return KLocalizedString("Best Stage");
    }
    const char* numeral = g_LevelString[StageTableIndex(level)];
    return StageNameHasSubStage(level)
               ? formatLocalized("Best Stage = %s - %d", numeral, SubStageOfLevel(level))
               : formatLocalized("Best Stage = %s", numeral);
}

// Unlike the normal line, this one prints the level inside the stage for every played level,
// without asking StageNameHasSubStage.
std::string easyBestStage(int level) {
    if (!played(level)) {
        return KLocalizedString("( easymode : never played! )");
    }
    return formatLocalized("( easymode : %s - %d )", g_LevelString[StageTableIndex(level)],
                           SubStageOfLevel(level));
}

// 100 x score per move; a record with no move shows 0.
int averageScorePerMove(const stScoreRecord& record) {
    if (record.recTotalMove <= 0) {
        return 0;
    }
    // The product is taken in 64 bits, since 100 times a score above 21,474,836 no longer fits a
    // 32-bit int. A score of 250 over 40 moves gives 25000 / 40 = 625, meaning 6.25 points a move;
    // the division drops any remainder. The clamp covers the narrowing: 30,000,000 points in one
    // move would give 3,000,000,000 and shows as 2,147,483,647.
    const int64_t average = int64_t{100} * record.recTotalScore / record.recTotalMove;
    return static_cast<int>(
        std::clamp<int64_t>(average, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

MenuScore* MenuScore::node(engine::Node* opener) {
    auto* board = new MenuScore;
    if (!board->init(opener)) {
        board->release();
        return nullptr;
    }
    return board;
}

bool MenuScore::init(engine::Node* opener) {
    setTouchEnabled(true);
    // The counted reference keeps the opener alive while it is hidden, so CallBack can still show
    // it.
    opener_ = opener;

    makeDimBackground(0);
    // The strips and the panel must exist before the calls below add to them. The starting offsets
    // are undone by the slide in: 20 by actionDown(-20) and 300 by actionCenter(-300). The last
    // offset is 0, so no matching actionUp is needed.
    makeSlidingStrips({0, 20}, {300, 0}, {0, 0});
    buildStrips();
    AppendUIBox(centerPanel_, fccpx2(160, 295), fccrectx2(0, 0, 260, 282));
    buildFigures();

    actionDown(-20);
    actionCenter(-300, true);
    return true;
}

void MenuScore::buildStrips() {
    addFrame(topStrip_, "ui_up.png", 160, 467);
    addFrame(topStrip_, KLocalizedPicture("score_txt.png"), 160, 468);

    addFrame(bottomStrip_, "menu_ui_down.png", 160, -30);
    backButton_ = CreateBackButton([this](engine::MenuItem* item) { CallBackAct(item); });
    backButton_->setTag(kBackButtonTag);
    backButton_->setPosition(fccpx2(33, 23));
    leaderboards_ = CreateMenuItem4(KLocalizedString("Leaderboards"),
                                    [this](engine::MenuItem* item) { CallLeaderboards(item); });
    leaderboards_->setPosition(fccpx2(160, 23));
    // Without a platform service the button is still created and placed in the menu, only hidden,
    // so leaderboardsButton() is never null after init.
    leaderboards_->setVisible(MyGameCenter_hasService());
    engine::Menu* menu = engine::Menu::create(backButton_, leaderboards_);
    menu->setPosition(0, 0);
    bottomStrip_->addChild(menu);
}

void MenuScore::buildFigures() {
    const stScoreRecord& record = KDataBase::sharedDataBase()->record;
    const int normal = record.recBestStage;
    const int easy = record.recEasyBestStage;
    // Both modes must be unplayed for the short form. It leaves easyMode_, highScore_ and the
    // statistics null, so users of those labels have to check.
    if (!played(normal) && !played(easy)) {
        bestStage_ = line(centerPanel_, KLocalizedString("Never Played!"), kTitleFont, 18, 390, kGreen);
        return;
    }
    bestStage_ = line(centerPanel_, normalBestStage(normal), kTitleFont, 22, 400, kGreen);
    easyMode_ = line(centerPanel_, easyBestStage(easy), kTitleFont, 16, 377, kEasyGreen);
    highScore_ = line(centerPanel_, formatLocalized("High Score = %d", record.recBestScore), kFigureFont, 16,
                      340, kGreen);

    struct Row {
        const char* format;
        int value;
        float y;
        engine::Color3B colour;
    };
    // The order must follow the Figure enum from StageClearPoint on, because figureLabel finds a
    // label by its position. There must be as many rows as statistics_ has entries, since the loop
    // below is bounded by that array and not by this one.
    const Row rows[] = {
        {"Stage Clear Point = %d", record.recStagesCleared, 315, kRed},
        {"Score By One Move = %d", record.recBiggestScore, 290, kYellow},
        {"Longest Combo = %d", record.recLongestCombo, 265, kYellow},
        {"Tuples Made = %d", record.recTuplesMade, 240, kRed},
        {"Combos Made = %d", record.recCombosMade, 215, kRed},
        {"Average Score/Move = %d", averageScorePerMove(record), 190, kBlue},
    };
    for (size_t i = 0; i < statistics_.size(); ++i) {
        const Row& row = rows[i];
        statistics_[i] =
            line(centerPanel_, formatLocalized(row.format, row.value), kFigureFont, 16, row.y, row.colour);
    }
}

engine::TextLabel* MenuScore::figureLabel(Figure figure) const {
    if (figure == HighScore) {
        return highScore_;
    }
    // HighScore is 0 and has its own field, so the rest shift down by one: StageClearPoint (1)
    // reads entry 0 and AverageScore (6) reads entry 5.
    return statistics_[static_cast<size_t>(figure) - 1];
}

void MenuScore::CallLeaderboards(engine::MenuItem*) {
    playClick();
    MyGameCenter_showLeaderboard();
}

void MenuScore::CallAchievements(engine::MenuItem*) {
    playClick();
    MyGameCenter_showAchievements();
}

void MenuScore::CallBackAct(engine::MenuItem*) {
    if (closing_) {
        return;  // a second tap during the slide-out would show the opener twice
    }
    // Never reset: a board closes once and is not meant to be shown again.
    closing_ = true;
    playClick();
    slideAway([this] { CallBack(this); });
}

void MenuScore::CallBack(engine::Node*) {
    if (!getParent()) {
        return;
    }
    // The opener is shown before the removal, which may drop the last reference to this board and
    // its hold on the opener with it; nothing may touch members after that.
    if (opener_) {
        opener_->setVisible(true);
    }
    removeFromParent(true);
}
