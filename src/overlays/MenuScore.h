#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "menukit/MenuLayerBase.h"

namespace engine {
class TextLabel;
}

// The score board: the player's stored statistics (best stage in normal play and in easy mode, high
// score and six further figures), read once when it is built, and a button to the platform's
// leaderboards. The screen that opens it hides itself and adds the board to its own parent; the
// board shows that screen again when it closes.
class MenuScore : public MenuLayerBase {
public:
    static constexpr int kBackButtonTag = 400;

    // The figures below the best-stage lines, top to bottom.
    enum Figure {
        HighScore,
        StageClearPoint,
        ScoreByOneMove,
        LongestCombo,
        TuplesMade,
        CombosMade,
        AverageScore
    };
    static constexpr int kFigureCount = AverageScore + 1;

    static MenuScore* node(engine::Node* opener);
    bool init(engine::Node* opener);

    void CallBackAct(engine::MenuItem* sender);
    void CallBack(engine::Node* node);
    void CallLeaderboards(engine::MenuItem* sender);
    void CallAchievements(engine::MenuItem* sender);

    // The first line: the best normal stage, or "Never Played!" when neither mode was played.
    engine::TextLabel* bestStageLabel() const { return bestStage_; }
    engine::TextLabel* easyLabel() const { return easyMode_; }
    // Null when neither mode was played.
    engine::TextLabel* figureLabel(Figure figure) const;
    engine::MenuItemSprite* leaderboardsButton() const { return leaderboards_; }
    engine::MenuItemSprite* backButton() const { return backButton_; }

private:
    MenuScore() = default;

    void buildStrips();
    void buildFigures();

    engine::MenuItemSprite* leaderboards_ = nullptr;
    engine::RefPtr<engine::Node> opener_;
    std::array<engine::TextLabel*, kFigureCount - 1> statistics_{};  // the figures after the high score
    engine::TextLabel* bestStage_ = nullptr;
    engine::TextLabel* highScore_ = nullptr;
    engine::TextLabel* easyMode_ = nullptr;

    engine::MenuItemSprite* backButton_ = nullptr;
    bool closing_ = false;
};
