#pragma once

#include <array>

#include "menukit/MenuLayerBase.h"

namespace engine {
class Sprite;
class TextLabel;
}  // namespace engine

// The level preparation (page 3): the stage and the starting spirits, the player's gold, the ten
// items in the order the stages earn them, four item slots and the instant-item slot. Items go into
// the slots and out again for free; the loadout is paid all at once when the game starts.
class LayerReadyLevel : public MenuLayerBase {
public:
    static constexpr int kTag = 7;
    static constexpr int kItemButtonTag = 200;  // + grid place
    static constexpr int kSlotButtonTag = 300;  // + slot
    static constexpr int kInstantButtonTag = 600;
    static constexpr int kPlayButtonTag = 400;
    static constexpr int kBackButtonTag = 401;
    static constexpr int kLockBadgeTag = 1000;  // + grid place
    static constexpr int kCaptionTag = 102;
    static constexpr int kGridPlaces = 10;
    static constexpr int kSlots = 4;

    static LayerReadyLevel* node();
    bool init();
    void onEnter() override;

    void reArrange();
    void instantItemuse();
    void modeUi();

    void CallUseItem(engine::MenuItem* sender);
    void CallUnUseItem(engine::MenuItem* sender);
    void CallUseInstantItem(engine::MenuItem* sender);
    void CallUnUseInstantItem(engine::MenuItem* sender);
    void CallNewGameAct(engine::MenuItem* sender);
    void CallPlay(engine::Node* node);
    void CallBackAct(engine::MenuItem* sender);
    void CallBack(engine::Node* node);
    void confirmOK(engine::Node* dialog, int data);

    // The gold the chosen loadout costs.
    static int loadoutPrice();

    engine::MenuItemSprite* itemButton(int place) const { return items_[place]; }
    engine::MenuItemSprite* slotButton(int slot) const { return slots_[slot]; }
    engine::MenuItemSprite* instantButton(int index) const { return instants_[index]; }
    engine::MenuItemSprite* instantSlot() const { return instantSlot_; }
    engine::MenuItemSprite* playButton() const { return play_; }
    engine::MenuItemSprite* backButton() const { return back_; }
    engine::Sprite* lockBadge(int place) const;
    engine::TextLabel* goldLabel() const { return gold_; }
    engine::TextLabel* totalCostLabel() const { return totalCost_; }
    engine::TextLabel* descriptionLabel() const { return description_; }
    engine::TextLabel* costLine() const { return costLine_; }
    engine::TextLabel* chargesLine() const { return chargesLine_; }
    engine::TextLabel* lockMessage() const { return lockMessage_; }
    // The stage and the spirits the level starts with, as one sentence.
    engine::TextLabel* headline() const { return headline_; }
    engine::Sprite* selectionMark() const { return selectMark_; }
    engine::Sprite* topPicture() const { return topPicture_; }
    engine::Sprite* bottomPicture() const { return bottomPicture_; }
    int focusedPlace() const { return focused_; }

private:
    LayerReadyLevel() = default;

    void buildHeadline();
    void buildLabels();
    void buildButtons();
    // The mode's list of earned items: entry i is the item of grid place i, -1 before it is earned.
    static int16_t* ownedItems();
    void showItemInfo(bool shown);

    std::array<engine::MenuItemSprite*, kGridPlaces> items_{};
    std::array<engine::MenuItemSprite*, kSlots> slots_{};
    std::array<engine::MenuItemSprite*, 2> instants_{};
    engine::MenuItemSprite* instantSlot_ = nullptr;
    engine::MenuItemSprite* play_ = nullptr;
    engine::MenuItemSprite* back_ = nullptr;
    engine::TextLabel* gold_ = nullptr;
    engine::TextLabel* totalCost_ = nullptr;
    engine::TextLabel* description_ = nullptr;
    engine::TextLabel* costLine_ = nullptr;
    engine::TextLabel* chargesLine_ = nullptr;
    engine::TextLabel* lockMessage_ = nullptr;
    engine::TextLabel* headline_ = nullptr;
    engine::Sprite* plusFive_ = nullptr;
    engine::Sprite* selectMark_ = nullptr;
    int focused_ = 0;
    bool instantAvailable_ = false;
    engine::Sprite* topPicture_ = nullptr;
    engine::Sprite* bottomPicture_ = nullptr;
    // The page is sliding out (to the game or back): its buttons no longer act, so the loadout is
    // paid once and cannot change between the tap and the payment.
    bool leaving_ = false;
};
