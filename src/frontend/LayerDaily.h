#pragma once

#include <cstdint>

#include "menukit/MenuLayerBase.h"
#include "state/KDailyRecords.h"

namespace engine {
class Node;
class TextLabel;
}  // namespace engine

// The daily page: today's stage (date and level), today's result (and a practice attempt's, which
// does not count), the best day, the streak of days played and the last 30 days; Play (Practice
// once today is played), Share and Watch the kept run of today.
class LayerDaily : public MenuLayerBase {
public:
    static constexpr int kTag = 19;
    static constexpr int kDays = 30;  // days in the strip of the last days

    static LayerDaily* node();
    bool init();
    void onEnter() override;

    void CallPlay(engine::MenuItem* sender);
    void CallShare(engine::MenuItem* sender);
    void CallWatch(engine::MenuItem* sender);
    void CallBack(engine::MenuItem* sender);

    // The day the page shows: the UTC date of the game's clock when it was entered.
    int32_t today() const { return today_; }
    engine::TextLabel* todayText() const { return todayText_; }
    engine::TextLabel* practiceText() const { return practiceText_; }
    engine::TextLabel* bestText() const { return bestText_; }
    engine::TextLabel* streakText() const { return streakText_; }
    engine::TextLabel* copiedText() const { return copiedText_; }
    // Play before today's record, Practice after it: one of the two shows.
    engine::MenuItemSprite* playButton() const { return play_; }
    engine::MenuItemSprite* practiceButton() const { return practice_; }
    engine::MenuItemSprite* shareButton() const { return share_; }
    engine::MenuItemSprite* watchButton() const { return watch_; }
    // The square of day k of the strip, k = 0 the oldest, kDays - 1 today.
    engine::Node* dayMark(int k) const { return marks_[k]; }

private:
    LayerDaily() = default;
    void startRun(bool watch);

    int32_t today_ = 0;
    KDailyRecords records_;  // as read when the page was entered
    engine::TextLabel* dateText_ = nullptr;
    engine::TextLabel* levelText_ = nullptr;
    engine::TextLabel* todayText_ = nullptr;
    engine::TextLabel* practiceCaption_ = nullptr;
    engine::TextLabel* practiceText_ = nullptr;
    engine::TextLabel* bestText_ = nullptr;
    engine::TextLabel* streakText_ = nullptr;
    engine::TextLabel* copiedText_ = nullptr;
    engine::Node* marks_[kDays] = {};
    engine::MenuItemSprite* play_ = nullptr;
    engine::MenuItemSprite* practice_ = nullptr;
    engine::MenuItemSprite* share_ = nullptr;
    engine::MenuItemSprite* watch_ = nullptr;
    bool leaving_ = false;  // a run was asked for: the cross-fade into the game is on its way
};
