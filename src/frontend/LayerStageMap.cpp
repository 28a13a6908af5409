/*
 * Draws a ten-stage map for any of the three modes and turns a tap on a stage into the level
 * number kept in g_Data. Easy and Normal show a winding path with links, Hard shows plain rows
 * with stars. init builds the nodes once; onEnter then places the strips for the entrance and has
 * reArrange refresh pictures from the saved progress. A button's tag carries the stage from init
 * through CallNewGameAct to CallNewGame, and leaving_ blocks further taps once the page is on its
 * way out.
 */
#include "frontend/LayerStageMap.h"

#include <cstdio>
#include <string>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "frontend/ButtonFrames.h"
#include "frontend/MenuPages.h"
#include "menukit/LayerMessage.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"

namespace {

struct MapStyle {
    const char* top;
    const char* bottom;
    const char* flag;
    const char* openFrame;
    int iconOffset;  // stage k shows "stage_<k + offset>.png"
};

constexpr MapStyle kEasyStyle{"easy_ui_up.png", "easy_ui_down.png", "easy_flag.png", "stage_easy.png", 1};
constexpr MapStyle kNormalStyle{"normal_ui_up.png", "normal_ui_down.png", "normal_flag.png",
                                "stage_normal.png", 1};
// Stages count from 0, so with offset 11 Hard shows stage_11.png to stage_20.png, while the other
// two styles run from stage_1.png to stage_10.png.
constexpr MapStyle kHardStyle{"hard_ui_up.png", "hard_ui_down.png", "hard_flag.png", "stage_hardl.png", 11};

// Indexed by stage. The path snakes: stage 3 lies straight below stage 2 at x 260, so neighbouring
// stages always touch and one short link can join them.
constexpr engine::Point kPathPositions[LayerStageMap::kStages] = {
    {60, 400}, {160, 400}, {260, 400}, {260, 300}, {160, 300},
    {60, 300}, {60, 200},  {160, 200}, {260, 200}, {260, 100}};
// Here each row starts again at the left, with stage 3 at x 60, so these places do not suit the
// links below.
constexpr engine::Point kRowPositions[LayerStageMap::kStages] = {
    {60, 400},  {160, 400}, {260, 400}, {60, 300},  {160, 300},
    {260, 300}, {60, 200},  {160, 200}, {260, 200}, {260, 100}};

struct Link {
    engine::Point at;
    bool vertical;
    bool mirrored;  // the middle row runs from right to left
};
// Link i lies midway between path stages i and i + 1: link 0 at x 110 joins 60 and 160, and link 2
// at y 350 joins 400 and 300. Moving a path stage means moving its links too.
constexpr Link kLinkPlaces[LayerStageMap::kLinks] = {
    {{110, 400}, false, false}, {{210, 400}, false, false}, {{260, 350}, true, false},
    {{210, 300}, false, true},  {{110, 300}, false, true},  {{60, 250}, true, false},
    {{110, 200}, false, false}, {{210, 200}, false, false}, {{260, 150}, true, false}};

// Hard has no arrays of its own: its stage k is entry 10 + k of stageOpen and stageStars, and
// newStageIndex counts the same way.
constexpr int kHardFirstStage = 10;
constexpr float kStarGap = 21;
constexpr float kStarDrop = 41;
constexpr float kNewMarkRise = 40;

const MapStyle& styleOf(LayerStageMap::Mode mode) {
    switch (mode) {
        case LayerStageMap::Mode::Easy:
            return kEasyStyle;
        case LayerStageMap::Mode::Normal:
            return kNormalStyle;
        case LayerStageMap::Mode::Hard:
            break;
    }
    return kHardStyle;
}

// Does no range check. Callers pass a loop index below kStages or a marked stage they have already
// checked.
const engine::Point& positionOf(LayerStageMap::Mode mode, int stage) {
    return mode == LayerStageMap::Mode::Hard ? kRowPositions[stage] : kPathPositions[stage];
}

// A link's frame by its state: 0 before an open stage, 1 between two open stages, 2 from the last
// open stage to a locked one.
const char* linkFrame(const Link& link, int state) {
    static constexpr const char* kFrames[2][3] = {
        {"stage_link_w.png", "stage_link_w_on1.png", "stage_link_w_on2.png"},
        {"stage_link_h.png", "stage_link_h_on1.png", "stage_link_h_on2.png"}};
    return kFrames[link.vertical ? 1 : 0][state];
}

std::string stageIcon(int number) {
    // The longest int takes 11 characters, which makes 22 with the fixed text and the terminator,
    // so 32 is enough.
    char name[32];
    std::snprintf(name, sizeof name, "stage_%d.png", number);
    return name;
}

// Puts a fresh icon over a button picture, replacing the one it had.
void setIcon(engine::Sprite* picture, const std::string& frame) {
    if (!picture) {
        return;
    }
    // reArrange runs at every entrance; without this removal the icons would pile up on the
    // picture.
    picture->removeChildByTag(LayerStageMap::kIconTag);
    engine::Sprite* icon = MenuLayerBase::frameSprite(frame);
    icon->setPosition(fccpx2(31, 31));
    picture->addChild(icon, 0, LayerStageMap::kIconTag);
}

}  // namespace

bool LayerStageMap::init() {
    setTag(kTag);
    makeDimBackground(255);
    makeSlidingStrips({0, 0}, {0, 0}, {0, 0});
    const MapStyle& style = styleOf(mode_);

    addFrame(topStrip_, style.top, 160, 467);
    addFrame(topStrip_, KLocalizedPicture("stage_txt.png"), 160, 468);
    flag_ = addFrame(topStrip_, style.flag, 160, 480);
    // The anchor at the middle of the top edge lets the flag hang down from y 480.
    flag_->setAnchorPoint({0.5f, 1.f});

    addFrame(bottomStrip_, style.bottom, 160, 26);
    back_ = CreateBackButton([this](engine::MenuItem* b) { CallBackAct(b); });
    back_->setPosition(fccpx2(33, 23));
    back_->setTag(kBackButtonTag);
    engine::Menu* bottom = engine::Menu::create(back_);
    bottom->setPosition(0, 0);
    bottomStrip_->addChild(bottom);

    engine::Menu* stages = engine::Menu::create();
    stages->setPosition(0, 0);
    for (int k = 0; k < kStages; ++k) {
        // These frames only give the button its pictures; reArrange sets the real ones by mode and
        // lock state.
        engine::MenuItemSprite* button = CreateMenuItem3("stage_easy.png", "stage_easy.png",
                                                         [this](engine::MenuItem* b) { CallNewGameAct(b); });
        const engine::Point at = positionOf(mode_, k);
        button->setPosition(fccpx2(at.x, at.y));
        button->setTag(tagOfStage(k));
        stages->addChild(button);
        buttons_[k] = button;
    }
    if (mode_ == Mode::Hard) {
        for (int k = 0; k < kStages; ++k) {
            const engine::Point at = positionOf(mode_, k);
            for (int s = 0; s < 3; ++s) {
                // Three entries per stage in one flat array, so the middle star of stage 2 is
                // entry 7. The term s - 1 puts the stars 21 units left of the button's centre, on
                // it and 21 right.
                stars_[k * 3 + s] =
                    addFrame(centerPanel_, "star_off.png", at.x + kStarGap * (s - 1), at.y - kStarDrop);
            }
        }
    } else {
        for (int i = 0; i < kLinks; ++i) {
            const Link& place = kLinkPlaces[i];
            links_[i] = addFrame(centerPanel_, linkFrame(place, 0), place.at.x, place.at.y);
            if (place.mirrored) {
                links_[i]->setScaleX(-1.f);
            }
        }
    }
    // Added after stars and links so that the buttons draw over them, and the "new!" mark added
    // next lies on top.
    centerPanel_->addChild(stages);
    newMark_ = engine::TextLabel::create(KLocalizedString("new!"), "Arial Rounded MT Bold", fvaluex2(16));
    newMark_->setColor({50, 255, 30});
    newMark_->setVisible(false);
    centerPanel_->addChild(newMark_);
    // A freshly built Easy or Normal map forgets how the player came and so takes the forward
    // entrance, unless the marker is set again before onEnter. Hard leaves the marker for
    // placeEntrance to read.
    if (mode_ != Mode::Hard) {
        g_Data.menuReturnPage = kReturnForward;
    }
    return true;
}

// The tag is 200 plus the stage's first level. Easy and Normal stages have five levels each,
// giving tags 201, 206 up to 246; Hard has one each, giving 251 to 260.
int LayerStageMap::tagOfStage(int stage) const {
    return mode_ == Mode::Hard ? 251 + stage : 201 + 5 * stage;
}

int LayerStageMap::stageOfTag(int tag) const {
    // The division rounds, so tag 203 would also give stage 0. Comparing with tagOfStage rejects
    // it, since stage 0 has tag 201, and the result is -1.
    const int stage = mode_ == Mode::Hard ? tag - 251 : (tag - 200) / 5;
    return stage >= 0 && stage < kStages && tagOfStage(stage) == tag ? stage : -1;
}

// Anything outside the ten stages, including the -1 from stageOfTag, counts as closed.
bool LayerStageMap::stageOpen(int stage) const {
    if (stage < 0 || stage >= kStages) {
        return false;
    }
    switch (mode_) {
        case Mode::Easy:
            return g_Data.easyStageOpen[stage] != 0;
        case Mode::Normal:
            return g_Data.stageOpen[stage] != 0;
        case Mode::Hard:
            break;
    }
    return g_Data.stageOpen[kHardFirstStage + stage] != 0;
}

// Gives the stage for the "new!" mark, or a value outside the map for none. In Normal the index
// can belong to a Hard stage, 10 or more, which reArrange then hides. In Hard index 12 becomes
// stage 2, and there is no mark once finalStageReached is 1.
int LayerStageMap::markedStage() const {
    if (mode_ == Mode::Easy) {
        return g_Data.easyNewStageIndex;
    }
    if (mode_ == Mode::Normal) {
        return g_Data.newStageIndex;
    }
    if (g_Data.newStageIndex < kHardFirstStage || g_Data.finalStageReached == 1) {
        return -1;
    }
    return g_Data.newStageIndex - kHardFirstStage;
}

// Rereads g_Data and changes the existing nodes in place, so it can run any number of times.
void LayerStageMap::reArrange() {
    const MapStyle& style = styleOf(mode_);
    for (int k = 0; k < kStages; ++k) {
        engine::MenuItemSprite* button = buttons_[k];
        const bool open = stageOpen(k);
        setButtonFrames(button, open ? style.openFrame : "item_icon_bg.png");
        const std::string icon = open ? stageIcon(k + style.iconOffset) : "stage_lock.png";
        // Both pictures get the icon, so it stays in view while the button is held down.
        setIcon(normalPicture(button), icon);
        setIcon(pressedPicture(button), icon);
        if (mode_ == Mode::Hard) {
            const int stars = g_Data.stageStars[kHardFirstStage + k];
            for (int s = 0; s < 3; ++s) {
                // Two stars light s = 0 and s = 1. A locked stage shows three dark ones whatever
                // its count says.
                stars_[k * 3 + s]->setDisplayFrameName(open && stars > s ? "star_on.png" : "star_off.png");
            }
        }
    }
    if (mode_ != Mode::Hard) {
        for (int i = 0; i < kLinks; ++i) {
            // With stages 0 to 3 open, links 0 to 2 get state 1, link 3 gets state 2 and the rest
            // stay 0.
            const int state = !stageOpen(i) ? 0 : stageOpen(i + 1) ? 1 : 2;
            links_[i]->setDisplayFrameName(linkFrame(kLinkPlaces[i], state));
        }
    }
    const int marked = markedStage();
    if (marked >= 0 && marked < kStages) {
        const engine::Point at = positionOf(mode_, marked);
        newMark_->setPosition(fccpx2(at.x, at.y + kNewMarkRise));
        newMark_->setVisible(true);
    } else {
        newMark_->setVisible(false);
    }
}

// Chooses the slide by where the player comes from. The strips are reset first, since each branch
// shifts only those it wants to move in.
void LayerStageMap::placeEntrance() {
    menuLayerPositionZero();
    dimBackground_->setOpacity(0);
    const int marker = g_Data.menuReturnPage;
    if (marker == kReturnFromGame) {
        // On return from the game Hard rises from below, the other maps drop from above.
        const bool hard = mode_ == Mode::Hard;
        centerPanel_->setPosition(fccpx2(0, hard ? -300 : 300));
        actionCenter(hard ? 300 : -300, false);
        g_Data.menuReturnPage = kReturnForward;
    } else if (marker == kReturnFromLaterPage) {
        centerPanel_->setPosition(fccpx2(-300, 0));
        actionCenter(300, true);
        // Hard keeps this marker standing; its CallNewGame resets it when a stage is chosen.
        if (mode_ != Mode::Hard) {
            g_Data.menuReturnPage = kReturnForward;
        }
    } else {
        centerPanel_->setPosition(fccpx2(300, 0));
        actionCenter(-300, true);
        if (mode_ == Mode::Hard) {
            topStrip_->setPosition(fccpx2(0, 20));
            actionDown(-20);
            bottomStrip_->setPosition(fccpx2(0, -55));
            actionUp(55);
        }
    }
}

void LayerStageMap::onEnter() {
    MenuLayerBase::onEnter();
    // The page may be shown again after sliding out, and without this its buttons would stay dead.
    leaving_ = false;
    placeEntrance();
    actionFlag(flag_);
    reArrange();
}

void LayerStageMap::CallNewGameAct(engine::MenuItem* sender) {
    // A null sender becomes tag -1, then stage -1, and ends in the locked answer below.
    const int tag = sender ? sender->getTag() : -1;
    const int stage = stageOfTag(tag);
    if (leaving_) {
        return;
    }
    if (!stageOpen(stage)) {
        LayerMessage::answerLocked(this, KLocalizedString("stage_locked"));
        return;
    }
    leaving_ = true;
    currentStage_ = stage;
    playClick();
    // The callback keeps the tag by value, so nothing depends on the button once the slide is
    // over.
    slidePageAway(this, -300, [this, tag] { CallNewGame(tag); });
}

void LayerStageMap::CallNewGame(int tag) {
    // Tag 206 becomes level 6 and tag 251 level 51. Normal and Hard share g_Data.level, where the
    // ranges keep them apart; Easy has a field of its own.
    const auto level = static_cast<int16_t>(tag - 200);
    if (mode_ == Mode::Easy) {
        g_Data.easyLevel = level;
    } else {
        g_Data.level = level;
    }
    // Saved before the ready page appears, so the chosen level is already stored when that page
    // opens.
    g_Data.Save();
    if (mode_ == Mode::Hard) {
        g_Data.menuReturnPage = kReturnForward;
    }
    showMenuPage(this, kPageReadyLevel);
}

void LayerStageMap::CallBackAct(engine::MenuItem*) {
    playClick();
    if (leaving_) {
        return;
    }
    leaving_ = true;
    slidePageAway(this, 300, [this] { CallBack(this); });
}

void LayerStageMap::CallBack(engine::Node*) {
    // This marker makes the mode page slide in from the left, as on a step back, instead of from
    // the right.
    g_Data.menuReturnPage = kReturnFromLaterPage;
    showMenuPage(this, kPageSelectMode);
}
