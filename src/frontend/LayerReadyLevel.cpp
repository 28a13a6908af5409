/*
 * Lets the player choose a loadout before a stage: items from a grid for the slots, and one of two
 * instant items. The choice lives in g_Data (slotItem and instantItem, -1 for none); the tap
 * handlers change it and call reArrange(), which redraws the page from it. Play takes two steps:
 * CallNewGameAct() checks the gold and slides the page away, then CallPlay() pays, saves and
 * switches to the game. Back empties the slots and returns to the stage page. leaving_ blocks the
 * tap handlers from the start of either exit until the page is entered again.
 */
#include "frontend/LayerReadyLevel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/scene/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "frontend/ButtonFrames.h"
#include "frontend/MainScene.h"
#include "frontend/MenuPages.h"
#include "frontend/SceneSwitch.h"
#include "menukit/LayerMessage.h"
#include "menukit/LocalizedFormat.h"
#include "rules/LevelBands.h"
#include "sound/SoundManager.h"
#include "sound/SoundTable.h"
#include "state/GameTables.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"
#include "state/StagePayment.h"

namespace {

constexpr char kLabelFont[] = "Arial Rounded MT Bold";
constexpr char kTitleFont[] = "TimesNewRomanPS-BoldMT";
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr float kHeadlineY = 440;
constexpr float kHeadlineWidth = 215;
// Shared by the instant buttons, their backgrounds and the select mark, which have to stay in one
// row.
constexpr float kInstantY = 168;

// The format must hold exactly one %s. A result longer than 63 characters is cut, not written past
// the buffer.
std::string printed(const char* format, const char* text) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, text);
    return buffer;
}

// The same for exactly one %d; the type of the argument picks the overload, so it must agree with
// the format.
std::string printed(const char* format, int value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Size and position come in design units and are scaled here. The parent holds the label; callers
// store the pointer to change its text later.
engine::TextLabel* label(engine::Node* parent, const std::string& text, const char* font, float size,
                         engine::Color3B colour, engine::Point anchor, float x, float y) {
    engine::TextLabel* made = engine::TextLabel::create(text, font, fvaluex2(size));
    made->setColor(colour);
    made->setAnchorPoint(anchor);
    made->setPosition(fccpx2(x, y));
    parent->addChild(made);
    return made;
}

// Two rows of five, 50 apart: place 4 is at 260, 266 and place 7 at 160, 217.
engine::Point gridPosition(int place) {
    return place < 5 ? engine::Point{60.f + 50.f * place, 266.f}
                     : engine::Point{60.f + 50.f * (place - 5), 217.f};
}

// The frame of an item's picture in one of its forms: "citem%d_L.png" earned, "citem%d_off.png"
// locked or in use, "citem%d_on.png" in a slot.
std::string itemFrame(int itemId, const char* form) {
    // The id is used as an index unchecked, so it has to pass isItemId() first or come from
    // g_stageItem.
    return printed(form, g_ItemTable[itemId].imageId);
}

// An instant item's picture: "%s.png" to choose, "%s_off.png" not available or chosen.
std::string instantFrame(int index, bool off) {
    return printed(off ? "%s_off.png" : "%s.png", g_instantItemImg[index]);
}

// The test to make before an id is used as a table index: -1 stands for an empty slot, and a place
// not earned holds no valid id either.
bool isItemId(int id) {
    return id >= 0 && id < kItemKinds;
}

void playSound(Sound s) {
    SoundManager::sharedSoundManager()->playWav(s);
}

}  // namespace

// Null when init() fails; the half-built page is released first.
LayerReadyLevel* LayerReadyLevel::node() {
    auto* page = new LayerReadyLevel();
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    return page;
}

// Children added later are drawn over earlier ones of the same depth, so the box comes first, then
// the labels and buttons, and the select mark last. Texts and pictures that depend on the game
// stay provisional until onEnter().
bool LayerReadyLevel::init() {
    setTag(kTag);
    makeDimBackground(255);
    makeSlidingStrips({0, 0}, {0, 0}, {0, 0});

    // A provisional picture, like the bottom one; both pointers are kept because modeUi() swaps
    // the frames for those of the mode.
    topPicture_ = addFrame(topStrip_, "ui_up.png", 160, 467);
    addFrame(topStrip_, KLocalizedPicture("item_txt.png"), 160, 468);

    AppendUIBox(centerPanel_, fccpx2(160, 283), fccrectx2(0, 0, 260, 293));
    addFrame(centerPanel_, "item_slot.png", 160, 95);
    addFrame(centerPanel_, "line.png", 160, 400);
    addFrame(centerPanel_, "line.png", 160, 300);

    buildHeadline();
    bottomPicture_ = addFrame(bottomStrip_, "menu_ui_down.png", 160, 26);
    buildLabels();
    buildButtons();

    // Its place is set by reArrange(), from focused_.
    selectMark_ = addFrame(centerPanel_, "item_select.png", 0, 0);
    focused_ = 0;
    return true;
}

void LayerReadyLevel::buildHeadline() {
    engine::Node* panel = centerPanel_;
    // One sentence in the player's language, so that every language orders the stage and the count
    // as it reads naturally; the box keeps it clear of the "+5" badge.
    headline_ =
        engine::TextLabel::create("", kTitleFont, fvaluex2(14), fccsizex2(kHeadlineWidth, 0),
                                  engine::TextAlignment::Center, engine::VerticalTextAlignment::Center);
    headline_->setColor({255, 255, 0});
    // The position is the centre of the box: 35 + 107.5 = 142.5, so the text wraps between x 35
    // and 250.
    headline_->setPosition(fccpx2(35 + kHeadlineWidth / 2, kHeadlineY));
    panel->addChild(headline_);
    plusFive_ = addFrame(panel, "shop_item_01.png", 275, 441);
    plusFive_->setAnchorPoint({0.5f, 0.5f});
    plusFive_->setScale(0.5f);
    label(panel, KLocalizedString("ready_plusFive"), kLabelFont, 9, {230, 230, 230}, {0.5f, 1.f}, 275, 426);
}

void LayerReadyLevel::buildLabels() {
    engine::Node* panel = centerPanel_;
    gold_ = label(panel, "", "Helvetica-Bold", 16, {250, 186, 0}, {1.f, 0.5f}, 200, 413);
    totalCost_ = label(panel, "", kLabelFont, 12, {255, 0, 0}, {1.f, 0.5f}, 275, 413);
    // Hung from its top left corner at y 395 with a height of 75, it ends at 320, just above the
    // row at 312.
    description_ = engine::TextLabel::create("", kLabelFont, fvaluex2(12), fccsizex2(230, 75),
                                             engine::TextAlignment::Left);
    description_->setAnchorPoint({0.f, 1.f});
    description_->setPosition(fccpx2(50, 395));
    panel->addChild(description_);
    // The charges (or "instant item") and the price share the row under the description, so that
    // neither is written over its text.
    chargesLine_ = label(panel, "", kLabelFont, 12, kWhite, {0.f, 0.5f}, 50, 312);
    costLine_ = label(panel, "", kLabelFont, 12, kWhite, {1.f, 0.5f}, 275, 312);
    // Shares the space of the description; showItemInfo() shows one or the other.
    lockMessage_ = label(panel, "", kTitleFont, 16, {255, 0, 0}, {0.5f, 0.5f}, 160, 352);
    lockMessage_->setVisible(false);
}

// Each button's tag is a base plus its array index. The handlers subtract the base to get the
// index back, so tags and arrays have to stay in step.
void LayerReadyLevel::buildButtons() {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    for (int i = 0; i < kGridPlaces; ++i) {
        const engine::Point at = gridPosition(i);
        addFrame(centerPanel_, "item_icon_bg.png", at.x, at.y);
        items_[i] = CreateMenuItem3("citem1_off.png", "citem1_off.png",
                                    [this](engine::MenuItem* b) { CallUseItem(b); });
        items_[i]->setPosition(fccpx2(at.x, at.y));
        items_[i]->setTag(kItemButtonTag + i);
        menu->addChild(items_[i]);
    }
    for (int j = 0; j < kSlots; ++j) {
        slots_[j] = CreateMenuItem6("1", "citem1_off.png", "citem1_off.png",
                                    [this](engine::MenuItem* b) { CallUnUseItem(b); });
        slots_[j]->setPosition(fccpx2(110.f + 50.f * j, 87));
        slots_[j]->setTag(kSlotButtonTag + j);
        menu->addChild(slots_[j]);
        // Building the page empties the item slots in the shared game data, so no item chosen on
        // an earlier page is carried over.
        g_Data.slotItem[j] = -1;
    }
    for (int a = 0; a < 2; ++a) {
        const float x = 135.f + 50.f * a;
        addFrame(centerPanel_, "item_icon_bg.png", x, kInstantY);
        const std::string frame = instantFrame(a, false);
        instants_[a] = CreateMenuItem3(frame, frame, [this](engine::MenuItem* b) { CallUseInstantItem(b); });
        instants_[a]->setPosition(fccpx2(x, kInstantY));
        instants_[a]->setTag(kInstantButtonTag + a);
        menu->addChild(instants_[a]);
    }
    instantSlot_ = CreateMenuItem9("citem1_off.png", "citem1_off.png",
                                   [this](engine::MenuItem* b) { CallUnUseInstantItem(b); });
    // One step of 50 to the left of the first item slot, which is at 110.
    instantSlot_->setPosition(fccpx2(60, 87));
    instantSlot_->setVisible(false);
    menu->addChild(instantSlot_);
    centerPanel_->addChild(menu);
    // Over the buttons: the lock badges.
    for (int i = 0; i < kGridPlaces; ++i) {
        const engine::Point at = gridPosition(i);
        engine::Sprite* badge = frameSprite("item_lock.png");
        badge->setPosition(fccpx2(at.x + 9, at.y - 6));
        centerPanel_->addChild(badge, 0, kLockBadgeTag + i);
    }

    back_ = CreateBackButton([this](engine::MenuItem* b) { CallBackAct(b); });
    back_->setPosition(fccpx2(33, 23));
    back_->setTag(kBackButtonTag);
    play_ = CreateMenuItem4(KLocalizedString("GamePlay"), [this](engine::MenuItem* b) { CallNewGameAct(b); });
    play_->setPosition(fccpx2(160, 23));
    play_->setTag(kPlayButtonTag);
    engine::Menu* bottom = engine::Menu::create(back_, play_);
    bottom->setPosition(0, 0);
    bottomStrip_->addChild(bottom);
}

engine::Sprite* LayerReadyLevel::lockBadge(int place) const {
    // The cast is unchecked: among the panel's children, the tags from kLockBadgeTag on must
    // belong to sprites alone.
    return static_cast<engine::Sprite*>(centerPanel_->getChildByTag(kLockBadgeTag + place));
}

// Easy keeps its own list of earned items. Entry i belongs to grid place i in both lists.
int16_t* LayerReadyLevel::ownedItems() {
    return g_Data.IsEasy() ? g_Data.easyOwnedItem : g_Data.ownedItem;
}

// The sum shown, the sum checked and the sum paid all come from here, so they agree for the same
// loadout.
int LayerReadyLevel::loadoutPrice() {
    return LoadoutPrice(g_Data.slotItem, static_cast<int>(std::size(g_Data.slotItem)), g_Data.instantItem);
}

void LayerReadyLevel::onEnter() {
    MenuLayerBase::onEnter();
    leaving_ = false;
    menuLayerPositionZero();
    // Instant items depend on entry 1 of the open stages of the current mode. Set before
    // instantItemuse(), which reads it.
    instantAvailable_ = (g_Data.IsEasy() ? g_Data.easyStageOpen[1] : g_Data.stageOpen[1]) != 0;
    instantItemuse();
    modeUi();
    dimBackground_->setOpacity(0);
    // Starts 300 to the right and is moved by -300, so it comes to rest where init() laid it out.
    centerPanel_->setPosition(fccpx2(300, 0));
    actionCenter(-300, true);
    // Gold, level and earned items may have changed since the page was built, so the whole page is
    // redrawn at each entry.
    reArrange();
}

// Changes the picture alone: an unavailable instant item can still be tapped, and
// CallUseInstantItem() then explains it.
void LayerReadyLevel::instantItemuse() {
    for (int a = 0; a < 2; ++a) {
        setNormalFrame(instants_[a], instantFrame(a, !instantAvailable_));
    }
}

// The mode is tested before the level, so easy keeps its own pictures whatever the level is.
void LayerReadyLevel::modeUi() {
    const char* top = "hard_ui_up.png";
    const char* bottom = "hard_ui_down.png";
    if (g_Data.IsEasy()) {
        top = "easy_ui_up.png";
        bottom = "easy_ui_down.png";
    } else if (g_Data.level < kNormalLastLevel) {
        top = "normal_ui_up.png";
        bottom = "normal_ui_down.png";
    }
    topPicture_->setDisplayFrameName(top);
    bottomPicture_->setDisplayFrameName(bottom);
}

// Redraws everything that follows from g_Data and focused_, and may be called at any time after
// init(). It also writes the description, the charges and the mark, so a caller that wants other
// text there must set it afterwards.
void LayerReadyLevel::reArrange() {
    const int instant = g_Data.instantItem;
    const bool instantChosen = instant == 0 || instant == 1;
    instantSlot_->setVisible(instantChosen);
    const int16_t* owned = ownedItems();
    for (int i = 0; i < kGridPlaces; ++i) {
        const bool earned = isItemId(owned[i]);
        // A locked place shows the item g_stageItem names for it, in the off form.
        setButtonFrames(items_[i], earned ? itemFrame(owned[i], "citem%d_L.png")
                                          : itemFrame(g_stageItem[i], "citem%d_off.png"));
        if (engine::Sprite* badge = lockBadge(i)) {
            badge->setVisible(!earned);
            if (!earned) {
                badge->setDisplayFrameName("item_lock.png");
            }
        }
    }
    // Instant item 0 doubles the charges and 1 triples them: an item with 4 charges shows 8 or 12
    // in its slot, and 4 with no instant item.
    const int multiplier = instantChosen ? instant + 2 : 1;
    for (int j = 0; j < kSlots; ++j) {
        const int item = g_Data.slotItem[j];
        engine::MenuItemSprite* slot = slots_[j];
        if (!isItemId(item)) {
            slot->setVisible(false);
            continue;
        }
        slot->setVisible(true);
        setButtonFrames(slot, itemFrame(item, "citem%d_on.png"), PressedPicture::Halved);
        const std::string charges = std::to_string(g_ItemTable[item].charges * multiplier);
        // The normal and the pressed picture each carry a caption; with one left out, the number
        // would change while the button is held.
        for (engine::Sprite* picture : {normalPicture(slot), pressedPicture(slot)}) {
            if (auto* caption = picture
                                    ? dynamic_cast<engine::TextLabel*>(picture->getChildByTag(kCaptionTag))
                                    : nullptr) {
                caption->setString(charges);
            }
        }
        for (int i = 0; i < kGridPlaces; ++i) {
            // Marks an item in a slot as in use. This has to follow the grid loop above, which
            // gives each earned item its normal picture back.
            if (owned[i] == item) {
                setButtonFrames(items_[i], itemFrame(item, "citem%d_off.png"));
            }
        }
    }
    gold_->setString(printed("%9s G", insertComma3Digit(g_Data.gold)));
    const int total = loadoutPrice();
    totalCost_->setVisible(total > 0);
    if (total > 0) {
        totalCost_->setString(printed("%6s G", (std::string("-") + insertComma3Digit(total)).c_str()));
    }

    // Taken from the stage order and not from the earned items, so it is a valid item for a locked
    // place too.
    const int focusedItem = g_stageItem[focused_];
    costLine_->setString(formatLocalized("cost %s G", insertComma3Digit(g_ItemTable[focusedItem].goldCost)));
    description_->setString(KLocalizedString(g_ItemString[focusedItem]));
    // The item's own count, without the multiplier that the slot captions include.
    chargesLine_->setString(printed("(X%d)", g_ItemTable[focusedItem].charges));
    const engine::Point mark = gridPosition(focused_);
    selectMark_->setPosition(fccpx2(mark.x, mark.y));

    const int level = g_Data.CurrentLevel();
    headline_->setString(formatLocalized("Stage %s: start with %d spirits.",
                                         g_LevelString[StageTableIndex(level)], StartingLifeOfLevel(level)));
}

void LayerReadyLevel::showItemInfo(bool shown) {
    lockMessage_->setVisible(!shown);
    description_->setVisible(shown);
    chargesLine_->setVisible(shown);
    costLine_->setVisible(shown);
}

// A tap on a grid place: a locked one tells which stage unlocks it, an earned one shows its
// details and goes into a slot. The price is not checked here but when Play is tapped.
void LayerReadyLevel::CallUseItem(engine::MenuItem* sender) {
    // A null sender gives -1, which the range test below turns away.
    const int place = sender ? sender->getTag() - kItemButtonTag : -1;
    if (leaving_ || place < 0 || place >= kGridPlaces) {
        return;
    }
    focused_ = place;
    const int item = ownedItems()[place];
    if (!isItemId(item)) {
        // Easy owns the first item from the start, so its place i is earned by clearing stage i.
        const int stage = g_Data.IsEasy() ? std::max(place - 1, 0) : place;
        lockMessage_->setString(formatLocalized("Unlock: Stage %s Cleared!", g_LevelString[stage]));
        showItemInfo(false);
    } else {
        showItemInfo(true);
        int16_t* slots = g_Data.slotItem;
        int16_t* end = slots + kSlots;
        int16_t* empty = std::find(slots, end, int16_t{-1});
        // An item goes in once, into the first empty slot. If it is in a slot already or none is
        // empty, the tap just shows its details.
        if (std::find(slots, end, item) == end && empty != end) {
            *empty = static_cast<int16_t>(item);
            playSound(Sound::ItemBuy);
        }
    }
    reArrange();
}

void LayerReadyLevel::CallUnUseItem(engine::MenuItem* sender) {
    const int slot = sender ? sender->getTag() - kSlotButtonTag : -1;
    if (leaving_ || slot < 0 || slot >= kSlots) {
        return;
    }
    playSound(Sound::ItemSell);
    if (g_Data.slotItem[slot] == -1) {
        return;
    }
    // The other items keep their slots; the gap is filled by the next item chosen, if no slot
    // before it is empty.
    g_Data.slotItem[slot] = -1;
    reArrange();
}

void LayerReadyLevel::CallUseInstantItem(engine::MenuItem* sender) {
    const int a = sender ? sender->getTag() - kInstantButtonTag : -1;
    if (leaving_ || a < 0 || a > 1) {
        return;
    }
    // When instant items are not available the choice is skipped, but the text below still tells
    // what the item does.
    if (instantAvailable_) {
        // One instant item at a time: the chosen one has to be put back before the other can be
        // taken.
        if (g_Data.instantItem == -1) {
            playSound(Sound::ItemBuy);
            g_Data.instantItem = a;
            setNormalFrame(instants_[a], instantFrame(a, true));
            setButtonFrames(instantSlot_, instantFrame(a, false), PressedPicture::Halved);
        }
        instantSlot_->setVisible(true);
        reArrange();
    }
    // Written after reArrange(), which would replace it with the text of the focused grid item.
    description_->setString(KLocalizedString(g_instantItemTxt[a]));
    description_->setVisible(true);
    chargesLine_->setString(KLocalizedString("instant item"));
    chargesLine_->setVisible(true);
    costLine_->setVisible(false);
    lockMessage_->setVisible(false);
    // focused_ stays as it was, so the next reArrange() takes the mark back to the grid.
    selectMark_->setPosition(fccpx2(135.f + 50.f * a, kInstantY));
}

void LayerReadyLevel::CallUnUseInstantItem(engine::MenuItem* sender) {
    if (leaving_) {
        return;
    }
    const int chosen = g_Data.instantItem;
    if (chosen == 0 || chosen == 1) {
        playSound(Sound::ItemSell);
        setNormalFrame(instants_[chosen], instantFrame(chosen, false));
        g_Data.instantItem = -1;
        instantSlot_->setVisible(false);
        reArrange();
    } else if (sender) {
        // A tap with nothing chosen still sounds and redraws; a call with a null sender does
        // neither.
        playSound(Sound::ItemSell);
        reArrange();
    }
}

void LayerReadyLevel::CallNewGameAct(engine::MenuItem*) {
    if (leaving_) {
        return;  // the loadout is on its way into the game: a second tap would pay it again
    }
    // With an instant item showing and the first slot empty, the tap just puts the instant item
    // back and the page stays.
    if (instantSlot_->isVisible() && g_Data.slotItem[0] == -1) {
        CallUnUseInstantItem(nullptr);
        return;
    }
    playClick();
    const int price = loadoutPrice();
    // Gold equal to the price is enough. With 300 gold and a price of 450 the message names the
    // missing 150.
    if (g_Data.gold < price) {
        if (LayerMessage* dialog = LayerMessage::create(
                this, formatLocalized("%dG more gold is needed to buy items.", price - g_Data.gold), 0,
                [this](engine::Node* d, int data) { confirmOK(d, data); })) {
            addChild(dialog);
        }
        return;
    }
    // Set before the slide starts, because the loadout must not change between this check and the
    // payment in CallPlay().
    leaving_ = true;
    actionCenter(-330, true);
    actionUp(-100);
    actionDown(40);
    // The payment and the switch wait until the strips have had time to slide out.
    runAction(engine::Sequence::create(engine::DelayTime::create(kPageLeaveDelay),
                                       engine::CallFuncN::create([this](engine::Node* n) { CallPlay(n); })));
}

void LayerReadyLevel::CallPlay(engine::Node*) {
    // Price and gold are compared again, next to the payment itself, so that the gold cannot go
    // below zero.
    const int price = loadoutPrice();
    if (g_Data.gold < price || !MainScene::sharedMainScene()) {
        return;
    }
    g_Data.gold -= price;
    holdStagePayment(price);
    // Saved after the gold is taken and the payment is held, and before the game is entered, so
    // the stored gold is already the reduced one.
    g_Data.Save();
    switchToGame(LaunchMode::NewStage, g_Data.CurrentLevel());
}

void LayerReadyLevel::CallBackAct(engine::MenuItem*) {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    playClick();
    slidePageAway(this, 300, [this] { CallBack(this); });
}

void LayerReadyLevel::CallBack(engine::Node*) {
    // Gold is taken in CallPlay() alone, so dropping the chosen items here needs no refund.
    for (int16_t& slot : g_Data.slotItem) {
        slot = -1;
    }
    // Set before the page change, so that the value is in place when the stage page is entered.
    g_Data.menuReturnPage = kReturnFromLaterPage;
    const int page = g_Data.IsEasy()                   ? kPageStageEasy
                     : g_Data.level > kNormalLastLevel ? kPageStageH
                                                       : kPageStageN;
    showMenuPage(this, page);
}

// Nothing to do on OK: the message opens before leaving_ is set, so the page goes on taking taps
// and the loadout can be changed.
void LayerReadyLevel::confirmOK(engine::Node*, int) {}
