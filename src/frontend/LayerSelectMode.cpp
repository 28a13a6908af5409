/*
 * Shows three tappable mode panels on sliding strips and leads each one to its stage map. init
 * builds the nodes once, while onEnter runs at each showing: it clears what the last visit left,
 * picks an entrance from g_Data.menuReturnPage, then starts the gate glows and the saved-game
 * notice on timers. A choice or a step back sets leaving_, and from then on further taps lead
 * nowhere until the next onEnter. The choice itself travels in g_Data, which must be written
 * before the next page is shown.
 */
#include "frontend/LayerSelectMode.h"

#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "frontend/MenuPages.h"
#include "menukit/LayerMessage.h"
#include "screen/EffectParticles.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"

namespace {

constexpr char kCaptionFont[] = "Arial Rounded MT Bold";
constexpr engine::Color3B kLockedGrey{100, 100, 100};
constexpr engine::Color3B kWhite{255, 255, 255};
// Gate pictures and glow emitters share this x and the heights below, so moving a gate here keeps
// its glow centred on it.
constexpr float kGateX = 245;
constexpr float kEasyY = 350, kNormalY = 245, kHardY = 140;
constexpr float kGateDelay = 0.5f;
// Shorter than kGateDelay, so the notice is on the page before the emitters are added; kNoticeZ
// keeps it above them all the same.
constexpr float kNoticeDelay = 0.3f;
constexpr int kNoticeZ = 10;

// Takes a localization key and design coordinates for the label's centre. The parent holds the
// label, and the returned pointer serves for later colour or visibility changes.
engine::TextLabel* caption(engine::Node* parent, const char* key, float size, float x, float y) {
    engine::TextLabel* label = engine::TextLabel::create(KLocalizedString(key), kCaptionFont, fvaluex2(size));
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(fccpx2(x, y));
    parent->addChild(label);
    return label;
}

}  // namespace

// A failed init releases the page and gives null. On success the reference made by new is handed
// on unreleased.
LayerSelectMode* LayerSelectMode::node() {
    auto* page = new LayerSelectMode();
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    return page;
}

bool LayerSelectMode::init() {
    setTag(kTag);
    setTouchEnabled(true);
    makeDimBackground(255);
    makeSlidingStrips({0, 0}, {0, 0}, {0, 0});

    addFrame(topStrip_, "ui_up.png", 160, 467);
    addFrame(topStrip_, KLocalizedPicture("stage_mode_txt.png"), 160, 468);

    for (float y : {kEasyY, kNormalY, kHardY}) {
        AppendUIBox(centerPanel_, fccpx2(160, y), fccrectx2(0, 0, 260, 76));
    }
    caption(centerPanel_, "Easy", 24, 125, kEasyY);
    caption(centerPanel_, "Normal", 24, 125, kNormalY);
    hardCaption_ = caption(centerPanel_, "Hard", 24, 125, kHardY);
    // Sits 20 units below the Hard caption; onEnter decides whether it is visible.
    lockNote_ = caption(centerPanel_, "UnLock: Normal Cleared", 12, 125, 120);
    lockNote_->setColor(kLockedGrey);

    // The whole framed panel of a mode is its button: the caption, the box and the gate picture
    // over it answer the tap alike.
    const auto panel = [](float y, engine::MenuItem::Callback answer) {
        // This item has no picture to take its size from, so the tap area must be set by hand. It
        // matches the 260 by 76 box drawn at the same centre.
        engine::MenuItem* item = engine::MenuItem::create(std::move(answer));
        item->setContentSize(fccsizex2(260, 76));
        item->setAnchorPoint({0.5f, 0.5f});
        item->setPosition(fccpx2(160, y));
        return item;
    };
    engine::Menu* panels =
        engine::Menu::create(panel(kEasyY, [this](engine::MenuItem* b) { CallEasy(b); }),
                             panel(kNormalY, [this](engine::MenuItem* b) { CallNormal(b); }),
                             panel(kHardY, [this](engine::MenuItem* b) { CallHard(b); }));
    // With the menu at the panel's origin, the items use the same coordinates as the boxes and
    // captions.
    panels->setPosition(0, 0);
    centerPanel_->addChild(panels);
    easy_ = addFrame(centerPanel_, "stage_easy_mode.png", kGateX, kEasyY);
    normal_ = addFrame(centerPanel_, "stage_normal_mode.png", kGateX, kNormalY);
    hard_ = addFrame(centerPanel_, "stage_hardl_mode.png", kGateX, kHardY);

    addFrame(bottomStrip_, "menu_ui_down.png", 160, -30);
    back_ = CreateBackButton([this](engine::MenuItem* b) { CallBackAct(b); });
    back_->setPosition(fccpx2(33, 23));
    back_->setTag(kBackButtonTag);
    engine::Menu* bottom = engine::Menu::create(back_);
    bottom->setPosition(0, 0);
    bottomStrip_->addChild(bottom);
    return true;
}

// stageOpen holds the Normal stages at 0 to 9 and the Hard ones from 10, so the mode opens
// together with its first stage.
bool LayerSelectMode::hardOpen() {
    return g_Data.stageOpen[10] != 0;
}

// The same page object can be shown again, so everything that depends on progress or on the last
// visit is set afresh here and not in init.
void LayerSelectMode::onEnter() {
    MenuLayerBase::onEnter();
    leaving_ = false;
    // A switch made from outside the page (the game's exits) may have left its gates burning and
    // its notice up.
    gateAniEnd();
    // Notices are collected first and removed afterwards, because removing a child while looping
    // over getChildren() would upset the iteration.
    std::vector<engine::Node*> notices;
    for (engine::Node* child : getChildren()) {
        if (dynamic_cast<LayerMessage*>(child)) {
            notices.push_back(child);
        }
    }
    for (engine::Node* notice : notices) {
        removeChild(notice);
    }
    setTouchEnabled(true);
    dimBackground_->setOpacity(0);
    menuLayerPositionZero();
    // Each start offset is paired with an opposite move, such as 300 with -300 or -55 with 55, so
    // the strips end at their resting place. The two return markers are used up here; left
    // standing, they would replay the return entrance next time.
    if (g_Data.menuReturnPage == kReturnFromGame) {
        centerPanel_->setPosition(fccpx2(0, 300));
        actionCenter(-300, false);
        g_Data.menuReturnPage = kReturnForward;
    } else if (g_Data.menuReturnPage == kReturnFromLaterPage) {
        centerPanel_->setPosition(fccpx2(-300, 0));
        actionCenter(300, true);
        g_Data.menuReturnPage = kReturnForward;
    } else {
        topStrip_->setPosition(fccpx2(0, 20));
        actionDown(-20);
        bottomStrip_->setPosition(fccpx2(0, -55));
        actionUp(55);
        centerPanel_->setPosition(fccpx2(300, 0));
        actionCenter(-300, true);
    }

    // The emitters are children of the page and not of the sliding centre panel, so they wait half
    // a second instead of burning beside gates that are still moving in.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kGateDelay), engine::CallFunc::create([this] {
                                     gateAniEasy();
                                     gateAniNormal();
                                 })));
    const bool open = hardOpen();
    if (open) {
        runAction(engine::Sequence::create(engine::DelayTime::create(kGateDelay),
                                           engine::CallFunc::create([this] { gateAniHard(); })));
    }
    // Picture, caption colour and note must agree on the lock state, so all three follow the one
    // value read above.
    hard_->setDisplayFrameName(open ? "stage_hardl_mode.png" : "stage_hard_lock.png");
    hardCaption_->setColor(open ? kWhite : kLockedGrey);
    lockNote_->setVisible(!open);
    savechk();
}

// The notice returns at each showing while a saved game exists. chooseMode clears the flag, which
// ends that.
void LayerSelectMode::savechk() {
    if (!g_Data.savedGameExists) {
        return;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kNoticeDelay),
                                       engine::CallFunc::create([this] { messagePop(); })));
}

void LayerSelectMode::messagePop() {
    if (leaving_) {
        return;  // the page is on its way out: a notice now would be left behind on it
    }
    // create may give null, in which case the page simply goes on without a notice.
    if (LayerMessage* notice =
            LayerMessage::create(this, KLocalizedString("saveChk"), 1,
                                 [this](engine::Node* d, int data) { confirmOK(d, data); })) {
        // Over the gates' glow, whose emitters the page adds after it.
        addChild(notice, kNoticeZ);
    }
}

// Answering the notice changes nothing here; the saved game is given up later, when chooseMode
// runs.
void LayerSelectMode::confirmOK(engine::Node*, int) {}

// Builds the glow from settings common to the gates plus the few values in Gate. The duration is
// infinite, so an emitter burns until gateAniEnd finds it by its tag.
void LayerSelectMode::addGate(const Gate& gate) {
    engine::ParticleConfig config;
    config.totalParticles = 100;
    // At this rate 100 particles are born in about 0.3 seconds, so the cap on particles, more than
    // the rate, limits how dense the glow gets.
    config.emissionRate = 333.33f;
    config.duration = engine::ParticleConfig::kDurationInfinity;
    config.angle = 90;
    config.angleVariance = 360;
    config.blendFunc = engine::kBlendAdditive;
    config.startColor = gate.colour;
    config.startColorVariance = {0, 0, 0, 0};
    // Under additive blending black adds no light, so particles fade out by darkening although
    // their alpha stays 1.
    config.endColor = {0, 0, 0, 1};
    config.endColorVariance = {0, 0, 0, 0};
    config.startSize = fvaluex2(gate.startSize);
    config.startSizeVariance = gate.startSizeVariance;
    config.endSize = fvaluex2(20);
    config.endSizeVariance = 0;
    config.radialAccel = 15;
    config.radialAccelVariance = 10;
    config.speed = fvaluex2(10);
    config.speedVariance = 0;
    config.tangentialAccel = 120;
    config.tangentialAccelVariance = 10;
    config.life = gate.life;
    // Much larger than the lives of 0.2 and 0.3 passed in, so lifetimes spread widely: a life of
    // 0.2 can reach 1.4 seconds.
    config.lifeVariance = 1.2f;
    config.gravity = gate.gravityScaled ? fccpx2(2, 10) : engine::Point{2, 10};
    config.positionVariance = {0, 0};
    engine::ParticleSystem* emitter = engine::ParticleSystem::create(
        withMotionOption(config), engine::TextureCache::shared().addImage("particle_01.png"));
    emitter->setPosition(fccpx2(kGateX, gate.y));
    addChild(emitter, 0, gate.tag);
}

void LayerSelectMode::gateAniEasy() {
    // The values follow Gate's field order: start size 25, size variance 0.7, then life 0.2.
    // Swapping the two fractions would still compile.
    addGate({kEasyGateTag, kEasyY, 25, 0.7f, 0.2f, true, {0.76f, 0.65f, 0.07f, 1.f}});
}

void LayerSelectMode::gateAniNormal() {
    addGate({kNormalGateTag, kNormalY, 30, 0.85f, 0.2f, false, {0.12f, 0.76f, 0.2f, 1.f}});
}

void LayerSelectMode::gateAniHard() {
    addGate({kHardGateTag, kHardY, 40, 0.85f, 0.3f, false, {0.45f, 0.11f, 0.13f, 1.f}});
}

// Every gate's emitter goes (the Hard one is there only when Hard is open).
void LayerSelectMode::gateAniEnd() {
    for (int tag : {kEasyGateTag, kNormalGateTag, kHardGateTag}) {
        // Loops because several emitters can carry the same tag after repeated entrances, and one
        // removal takes away a single child.
        while (getChildByTag(tag)) {
            removeChildByTag(tag);
        }
    }
}

// The click sounds even for a tap that is then ignored. Flag and difficulty are written before
// showMenuPage, so the next page finds them set.
void LayerSelectMode::chooseMode(int difficulty, int page) {
    playClick();
    if (leaving_) {
        return;
    }
    leaving_ = true;
    gateAniEnd();
    g_Data.savedGameExists = 0;
    g_Data.difficulty = difficulty;
    showMenuPage(this, page);
}

void LayerSelectMode::CallEasy(engine::MenuItem*) {
    chooseMode(DIFFICULTY_EASY, kPageStageEasy);
}

void LayerSelectMode::CallNormal(engine::MenuItem*) {
    chooseMode(DIFFICULTY_NORMAL, kPageStageN);
}

void LayerSelectMode::CallHard(engine::MenuItem*) {
    if (!hardOpen()) {
        // A locked tap never reaches chooseMode, so the saved game survives it; the check keeps a
        // notice off a page that is leaving.
        if (!leaving_) {
            LayerMessage::answerLocked(this, KLocalizedString("UnLock: Normal Cleared"));
        }
        return;
    }
    // Hard is stored as the Normal difficulty; here only the page number tells the two apart.
    chooseMode(DIFFICULTY_NORMAL, kPageStageH);
}

void LayerSelectMode::CallBackAct(engine::MenuItem*) {
    playClick();
    if (leaving_) {
        return;
    }
    leaving_ = true;
    // The glows do not move with the strips, so they go before the slide begins.
    gateAniEnd();
    slidePageAway(this, 300, [this] { CallBack(this); });
}

void LayerSelectMode::CallBack(engine::Node*) {
    g_Data.menuReturnPage = kReturnForward;
    showMenuPage(this, kPageMain);
}
