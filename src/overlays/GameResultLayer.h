#pragma once

#include "menukit/MenuLayerBase.h"

namespace engine {
class TextLabel;
}

// The panel shown when a level ends: the stage, the score and gold lines, the chances left, a stamp,
// stars and an unlock animation, and the one button that leads on.
class GameResultLayer : public MenuLayerBase {
public:
    enum Kind { kCompleted = 0, kFailed = 1, kStageCleared = 2, kGameOver = 3 };
    static constexpr int kTagButton = 1003;
    static constexpr float kScoreCountSeconds = 0.8f;

    // Returns null for a kind outside the enum. The caller must add the panel to a parent.
    static GameResultLayer* node(int kind, int chances);
    bool init(int kind, int chances);

    void showGainGold();
    void callPlayAct(engine::MenuItem* item);
    void CallPlay();
    void doEnd(engine::Node* node);

    int kind() const { return kind_; }
    int stageIndex() const { return stageIndex_; }
    // Null for kStageCleared and kGameOver, which show a stamp instead.
    engine::TextLabel* messageLabel() const { return messageLabel_; }
    engine::TextLabel* scoreValue() const { return scoreValue_; }
    engine::TextLabel* scoreGold() const { return scoreGold_; }
    engine::TextLabel* movesValue() const { return movesValue_; }
    engine::TextLabel* moveGold() const { return moveGold_; }
    engine::TextLabel* levelBonusGold() const { return levelBonusGold_; }
    engine::TextLabel* totalGold() const { return totalGold_; }
    engine::TextLabel* playerGold() const { return playerGold_; }
    engine::Node* rewardGroup() const { return rewardGroup_; }

private:
    GameResultLayer() = default;
    bool showsUnlock() const;
    void buildResultLines();
    void buildKindParts(int level);
    void buildStars();
    void buildUnlock();
    std::string buttonCaption(int level) const;
    // The score runs from 0 up to its value while the panel comes in.
    void countScoreUp(int score);

    // Zero-based: 0 to 9 show chances, 10 and above show stars when cleared.
    int stageIndex_ = 0;
    int kind_ = 0;
    int subStage_ = 0;
    engine::TextLabel* scoreCaption_ = nullptr;
    engine::TextLabel* scoreValue_ = nullptr;
    engine::TextLabel* scoreGold_ = nullptr;
    engine::TextLabel* moveCaption_ = nullptr;
    engine::TextLabel* movesValue_ = nullptr;
    engine::TextLabel* moveGold_ = nullptr;
    engine::TextLabel* levelBonusCaption_ = nullptr;
    engine::TextLabel* levelBonusGold_ = nullptr;
    engine::TextLabel* messageLabel_ = nullptr;
    engine::TextLabel* totalGold_ = nullptr;
    engine::TextLabel* playerGold_ = nullptr;
    engine::Node* rewardGroup_ = nullptr;
    // Never reset, so a panel cannot be used for a second exit.
    bool acted_ = false;
};
