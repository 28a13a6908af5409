// Spirits arriving and flying to the spirit counter, mana numbers, the low-spirit warning, the ice
// storm's snow, and the view side of using an item.
#include <algorithm>
#include <string>

#include "bridge/MyGameCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "menukit/LayerMessage.h"
#include "rules/BoardSize.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/tagLogicMsg.h"
#include "screen/ActionEnds.h"
#include "screen/BoardGeometry.h"
#include "screen/EffectParticles.h"
#include "screen/GameOverlays.h"
#include "screen/PuzzleLayer.h"
#include "screen/ScreenSound.h"
#include "state/GameTables.h"
#include "state/Helpers.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"

using namespace engine;

namespace {

// These must equal the tags under which the board update adds the spirit and glow children, or the
// arrival and gathering effects would not find them.
constexpr int kTagSpiritPicture = 1;
constexpr int kTagGlowBorder = 2;
constexpr int kTagWarningBox = 9999;
// The tags 601 to 603, between this one and the gust, belong to the snow drifts.
constexpr int kTagSnowRim = 600;
constexpr int kTagSnowGust = 604;
constexpr int kTagFallingSnow = 605;
// The icon of effect i carries this tag plus i.
constexpr int kTagFirstEffectIcon = 400;

constexpr const char* kParticleTexture = "particle_01.png";

bool validColour(int colour) {
    return colour >= 0 && colour <= 4;
}

// Start offsets (view pixels) and the delay b and time offset t of each sprite of a gathering of up
// to seven spirits, in the order they are made.
struct SpiritStart {
    // The delay holds a sprite back before its flight and the offset is added to the flight time.
    // The second sprite of a pair waits 0.2 s longer but flies 0.1 s shorter, so it partly catches
    // up.
    float dx, dy, delay, offset;
};
// Each of these tables has exactly one entry without a delay, not always the first. That sprite is
// the one that resumes the frame, so an edited table must keep it.
constexpr SpiritStart kGather1[] = {{0, 0, 0, 0}};
constexpr SpiritStart kGather2[] = {{-17, 0, 0, 0}, {17, 0, 0.2f, -0.1f}};
constexpr SpiritStart kGather3[] = {{-23, 0, 0.2f, -0.1f}, {23, 0, 0.4f, -0.2f}, {0, 0, 0, 0}};
constexpr SpiritStart kGather4[] = {
    {-22, 0, 0, 0}, {22, 0, 0.15f, -0.1f}, {0, -22, 0.3f, -0.2f}, {0, 22, 0.45f, -0.3f}};
constexpr SpiritStart kGather5[] = {
    {-24, 0, 0.15f, -0.1f}, {24, 0, 0.3f, -0.2f}, {0, -24, 0.45f, -0.3f}, {0, 24, 0.6f, -0.4f}, {0, 0, 0, 0}};
constexpr SpiritStart kGather6[] = {{-21, 12, 0, 0},        {0, 21, 0.13f, -0.1f},
                                    {21, 12, 0.26f, -0.2f}, {21, -12, 0.39f, -0.3f},
                                    {0, -21, 0.52f, -0.4f}, {-21, -12, 0.65f, -0.5f}};
constexpr SpiritStart kGather7[] = {{-24, 13, 0.11f, -0.1f},
                                    {0, 24, 0.22f, -0.2f},
                                    {24, 13, 0.33f, -0.3f},
                                    {24, -13, 0.44f, -0.4f},
                                    {0, -24, 0.55f, -0.5f},
                                    {-24, -13, 0.66f, -0.6f},
                                    {0, 0, 0, 0}};

// Returns one start per spirit, so the caller makes as many sprites as there are entries.
std::vector<SpiritStart> spiritStarts(int n) {
    switch (n) {
        case 1:
            return {std::begin(kGather1), std::end(kGather1)};
        case 2:
            return {std::begin(kGather2), std::end(kGather2)};
        case 3:
            return {std::begin(kGather3), std::end(kGather3)};
        case 4:
            return {std::begin(kGather4), std::end(kGather4)};
        case 5:
            return {std::begin(kGather5), std::end(kGather5)};
        case 6:
            return {std::begin(kGather6), std::end(kGather6)};
        case 7:
            return {std::begin(kGather7), std::end(kGather7)};
        default:
            break;
    }
    // Eight or more: a column centred on the stone, all leaving together.
    std::vector<SpiritStart> column;
    // For n = 8 the vertical offsets run from -80 to 60 in steps of 20.
    for (int i = 0; i < n; ++i) {
        column.push_back({0.f, static_cast<float>(-10 * n + 20 * i), 0.f, 0.f});
    }
    return column;
}

// The level is still being played: the warning and its music belong to play, not to the result
// panel that follows a cleared, lost or final level.
bool stageInPlay() {
    return pBody->stagePhase != StagePhase::Cleared && pBody->stagePhase != StagePhase::Failed &&
           pBody->stagePhase != StagePhase::GameOver;
}

// Null means that the answer has no message, and the caller then shows nothing.
const char* refusalText(int answer) {
    switch (answer) {
        case ITEM_BLOCKED_BY_PAINT:
            return "You can not use this item with 'Paint On Stones'!";
        case ITEM_BLOCKED_BY_CRASH:
            return "You can not use this item with 'Crash Stone'!";
        case ITEM_BLOCKED_BY_JUMP:
            return "You can not use this item with 'Jump Swap'!";
        case ITEM_ALREADY_ACTIVE:
            return "You already use this item!";
        default:
            return nullptr;
    }
}

}  // namespace

// Plays the arrival of a spirit on a stone: the spirit picture shrinks into place, the glow
// swells, then the stone itself does. Column and row come in param2 and param3; a cell off the
// board is ignored.
void PuzzleLayer::makeSpiritCell(const tagLogicMsg& msg) {
    const int col = static_cast<int>(msg.param2);
    const int row = static_cast<int>(msg.param3);
    if (!IsBoardCell(col, row)) {
        return;
    }
    // This must come first, since it creates the two children that are animated below.
    updateBoard_WithSpirit(col, row);
    Sprite* stone = stoneSprites[row][col];
    // The glow waits 0.35 s, swells for 0.3 s and then snaps back to its normal size through a
    // scale of zero length, so the sound comes about 0.65 s after the start.
    if (Node* glow = stone->getChildByTag(kTagGlowBorder)) {
        glow->setScale(0.8f);
        glow->runAction(Sequence::create(DelayTime::create(0.35f),
                                         Spawn::create(EaseElasticIn::create(ScaleTo::create(0.3f, 1.2f)),
                                                       EaseIn::create(FadeIn::create(0.3f), 2.f)),
                                         ScaleTo::create(0.f, 1.f),
                                         CallFunc::create([] { playScreenSound(Sound::GatherSpirit); })));
    }
    if (Node* spirit = stone->getChildByTag(kTagSpiritPicture)) {
        // The spirit starts large and invisible, and reaches its normal size and full opacity
        // together after 0.3 s.
        spirit->setScale(2.5f);
        spirit->setOpacity(0);
        spirit->runAction(
            Spawn::create(FadeIn::create(0.3f), EaseExponentialIn::create(ScaleTo::create(0.3f, 1.f))));
    }
    // The stone's swelling begins just after the glow's and carries the overlays with it, as they
    // are its children.
    stone->runAction(Sequence::create(DelayTime::create(0.4f),
                                      EaseElasticIn::create(ScaleTo::create(0.2f, 1.2f)),
                                      ScaleTo::create(0.f, 1.f)));
}

// Replaces the spirit on a stone with flying sprites, one for each spirit gathered. The body's
// frame waits for this effect, so every path through here has to lead to PuzzleLoopGo.
void PuzzleLayer::gatherSpirit(int count, int col, int row) {
    // A cell off the board yields -1, which the colour check below turns away.
    const int colour = IsBoardCell(col, row) ? pBody->board.Cell(col, row).colour : -1;
    if (IsBoardCell(col, row)) {
        // The overlays go before the count is checked, so they disappear even when nothing flies.
        stoneSprites[row][col]->removeChildByTag(kTagSpiritPicture);
        stoneSprites[row][col]->removeChildByTag(kTagGlowBorder);
    }
    // No sprite would fly, so none would ever resume the frame: resume it now.
    if (!validColour(colour) || count <= 0) {
        PuzzleLoopGo(nullptr);
        return;
    }
    const Point centre = cellCenter(static_cast<float>(col), static_cast<float>(row));
    for (const SpiritStart& start : spiritStarts(count)) {
        makeSpiritAni(Sprite::create(), centre + Point{start.dx, start.dy}, colour, start.delay,
                      start.offset);
    }
}

// Sends one spirit to the counter as two nodes: the sprite itself and a particle trail with its
// own timing. The sprite reports its landing to endGatherSpirit; the trail only cleans up after
// itself.
void PuzzleLayer::makeSpiritAni(Sprite* sprite, Point start, int colour, float delay, float timeOffset) {
    if (!validColour(colour)) {
        return;
    }
    const float scale = g_Data.screenScale;
    // Picks the fifth of the five frames of the colour, so colour 3 uses frame 19, whatever value
    // the spirit had on the board.
    sprite->setDisplayFrame(spiritFrames[5 * colour + 4]);
    sprite->setPosition(start);
    sprite->setBlendFunc(kBlendAdd);

    ParticleSystem* trail = ParticleSystem::create(spiritTrailParticles(scale),
                                                   TextureCache::shared().addImage(kParticleTexture));
    trail->setPosition(start);
    // The trail aims at the panel's current height, so it follows wherever the panel has been
    // placed.
    const Point counter{31.f * scale, hud.panel()->getPositionY() - 4.f * scale};
    // The trail leaves after its sprite. With a delay of 0.2 and an offset of -0.1, the sprite
    // flies from 0.52 s to 0.72 s and the trail from 0.7 s to 1.0 s. It then stays 2 s more so
    // that its last particles can die out.
    trail->runAction(Sequence::create(
        DelayTime::create(delay + 0.5f), MoveTo::create(timeOffset + 0.4f, counter), DelayTime::create(2.f),
        CallFuncN::create([this](Node* node) { SpiritAniParticleRemove(node); })));

    playScreenSound(Sound::SpiritAdd);

    // One hop takes 0.16 s and ends slightly higher than it began; two of them make up the 0.32 s
    // before the delay. The drift does not matter, as the flight goes to an absolute position.
    FiniteTimeAction* hop = Sequence::create(MoveBy::create(0.08f, {0.f, 6.f * scale}),
                                             MoveBy::create(0.08f, {0.f, -4.f * scale}));
    sprite->runAction(Sequence::create(Repeat::create(hop, 2), DelayTime::create(delay),
                                       CallFuncN::create([this, delay](Node* node) {
                                           // The first sprite of a gathering (no delay) resumes the
                                           // frame; a later one of the same gathering would only
                                           // cut short the wait of the gathering after it.
                                           if (delay <= 0.f) {
                                               PuzzleLoopGo(node);
                                           }
                                       }),
                                       MoveTo::create(timeOffset + 0.3f, fccpx2(31.f, 444.f)),
                                       CallFuncN::create([this](Node* node) { endGatherSpirit(node); })));
    effectLayer->addChild(trail);
    effectLayer->addChild(sprite);
}

// Runs once per landing sprite, so the counter climbs one arrival at a time rather than jumping to
// the total.
void PuzzleLayer::endGatherSpirit(Node* node) {
    // The node is not touched after this, as removing it from its parent may destroy it.
    effectLayer->removeChild(node);
    const int shown = hud.countGatheredSpirit();
    spiritGrowAni(nullptr);
    spiritGrowAni_Flash(nullptr);
    // The warning is for a life of 1 or less, so the count reaching 2 ends it. Testing for
    // equality does this once on the way up, not at every later landing.
    if (shown == 2) {
        warningSpiritEnd();
    }
    // The achievements of the body's spirit steps (rules/AchievementSteps.h).
    static void (*const kReports[])() = {MyGameCenter_report_achievements_gainspirit50,
                                         MyGameCenter_report_achievements_gainspirit100,
                                         MyGameCenter_report_achievements_gainspirit150};
    // A negative step means there is nothing to report. Other values index the table directly, so
    // it needs an entry for every step the body can return.
    if (const int step = pBody->M__TakeSpiritAchievement(); step >= 0) {
        kReports[step]();
    }
}

// Swells a spirit picture over the counter while it fades; the argument is unused. The fade takes
// 0.7 s, the same as the 0.2 s wait plus the 0.5 s growth, so the picture is gone when it is
// removed.
void PuzzleLayer::spiritGrowAni(Node*) {
    Sprite* pop = Sprite::createWithSpriteFrameName("spirit_09.png");
    if (!pop) {
        return;
    }
    pop->setPosition(fvaluex2(31.f), hud.panel()->getPositionY() - 4.f);
    pop->setScale(0.f);
    pop->setOpacity(255);
    addChild(pop, 1);
    pop->runAction(Sequence::create(
        Spawn::create(FadeOut::create(0.7f),
                      Sequence::create(DelayTime::create(0.2f),
                                       EaseExponentialOut::create(ScaleTo::create(0.5f, 1.15f)))),
        CallFuncN::create(removeNode)));
}

// Lays an additive copy over the pop with the same growth. It is invisible except for a short
// flash from 0.25 s to about 0.31 s, and the rest of its life only keeps pace with the pop.
void PuzzleLayer::spiritGrowAni_Flash(Node*) {
    Sprite* flash = Sprite::createWithSpriteFrameName("spirit_09.png");
    if (!flash) {
        return;
    }
    flash->setPosition(fvaluex2(31.f), hud.panel()->getPositionY() - 4.f);
    flash->setScale(0.f);
    flash->setOpacity(0);
    flash->setBlendFunc(kBlendAdd);
    addChild(flash, 1);
    flash->runAction(Sequence::create(
        Spawn::create(
            Sequence::create(DelayTime::create(0.25f), FadeIn::create(0.05f), FadeOut::create(0.01f)),
            Sequence::create(DelayTime::create(0.2f),
                             EaseExponentialOut::create(ScaleTo::create(0.5f, 1.15f)))),
        CallFuncN::create(removeNode)));
}

// Plays the same pop and flash as a landing spirit but does not count one.
void PuzzleLayer::showSpirit() {
    spiritGrowAni(nullptr);
    spiritGrowAni_Flash(nullptr);
    hud.popSpiritCount();
}

// Floats a mana number up from a cell and scatters five sparkles around it. Column and row may be
// fractions, since the crash start passes the average position of the matched stones.
void PuzzleLayer::manaIncome(int amount, int colour, float col, float row) {
    if (!validColour(colour)) {
        return;
    }
    // One colour for every stone, with a dark rim: a number in its stone's own colour vanished on
    // the stones of that colour.
    BitmapLabel* number = BitmapLabel::create(std::to_string(amount), "number_y.fnt");
    if (!number) {
        return;
    }
    number->setOutline({20, 14, 8}, 1.5f);
    const float scale = g_Data.screenScale;
    Point p = cellCenter(col, row);
    // At scale 1 a three-digit number at x = 26 moves to 50, while one or two digits stay where
    // they are. The sparkles below start from the adjusted point and so stay with the number.
    if (amount > 99) {
        // Wide numbers at the edge columns stay inside the page.
        p.x = std::clamp(p.x, 50.f * scale, 270.f * scale);
    }
    number->setAnchorPoint({0.5f, 0.5f});
    number->setPosition(p);
    number->setOpacity(0);
    number->setScale(0.6f * scale);
    effectLayer->addChild(number, 1);
    // The number rises 40 units with an elastic swing as it appears, then 50 more at an even pace,
    // and is handed to endManaIncome after 1.4 s.
    number->runAction(Sequence::create(
        Spawn::create(FadeIn::create(0.4f), EaseElasticOut::create(ScaleTo::create(0.7f, 1.f * scale)),
                      EaseElasticOut::create(MoveBy::create(0.7f, {0.f, 40.f * scale}))),
        MoveBy::create(0.7f, {0.f, 50.f * scale}),
        CallFuncN::create([this](Node* node) { endManaIncome(node); })));

    struct Sparkle {
        float fall, dx, dy, delay;
    };
    // The higher a sparkle starts, the shorter it falls and the later it begins to blink, so the
    // glitter seems to climb with the number.
    static constexpr Sparkle kSparkles[] = {
        {58, 0, 0, 0}, {51, -16, 15, 0.2f}, {44, 17, 30, 0.4f}, {37, -10, 45, 0.6f}, {30, 8, 60, 0.8f}};
    for (const Sparkle& s : kSparkles) {
        showStarAni(colour, s.fall, p.x + s.dx * scale, p.y + s.dy * scale, s.delay);
    }
}

void PuzzleLayer::showStarAni(int colour, float fall, float x, float y, float delay) {
    static constexpr const char* kFrames[5] = {"shining_y.png", "shining_b.png", "shining_g.png",
                                               "shining_r.png", "shining_v.png"};
    // An unknown colour falls back to the first picture, so the table is not read out of range.
    Sprite* star = Sprite::createWithSpriteFrameName(kFrames[validColour(colour) ? colour : 0]);
    if (!star) {
        return;
    }
    star->setPosition(x, y);
    star->setAnchorPoint({0.5f, 0.5f});
    star->setOpacity(0);
    star->setBlendFunc(kBlendAdd);
    effectLayer->addChild(star, 2);
    // Two actions: the fall ends the sparkle, which also stops its blinking if that runs longer.
    star->runAction(Sequence::create(MoveBy::create(1.2f, {0.f, -fall * g_Data.screenScale}),
                                     CallFuncN::create([this](Node* node) { endStarAni(node); })));
    // Six blinks take 1.2 s, as long as the fall. A sparkle delayed by 0.8 s therefore shows only
    // two of them before the fall ends it.
    star->runAction(
        Sequence::create(DelayTime::create(delay),
                         Repeat::create(Sequence::create(FadeIn::create(0.1f), FadeOut::create(0.1f)), 6)));
}

// Starts or ends the low-life warning according to the body's life. Outside play it returns before
// looking at the life, so a warning already running is left as it is.
void PuzzleLayer::warningSpirit() {
    if (!stageInPlay()) {
        return;
    }
    if (pBody->life > 1) {
        warningSpiritEnd();
        return;
    }
    // A running action on the box is the sign that the warning is on. Without this test, each call
    // would add another fade and ask for the music again.
    if (warningBox->getNumberOfRunningActions() != 0) {
        return;
    }
    playScreenMusicKeep(Sound::WarningHeart);
    warningBox->setVisible(true);
    warningBox->setOpacity(10);
    warningBox->setScale(4.2f);
    warningBox->setColor({255, 0, 0});
    warningBox->setPosition(fccpx2(160.f, 240.f));
    warningBox->setTag(kTagWarningBox);
    // The endless fade also keeps the action count above zero, which both this method and
    // warningSpiritEnd rely on.
    warningBox->runAction(RepeatForever::create(EaseIn::create(FadeOut::create(1.116f), 2.f)));
}

// Can be called when no warning is on: the box is hidden either way, but the game music is
// requested only if the warning was really running.
void PuzzleLayer::warningSpiritEnd() {
    warningBox->setVisible(false);
    if (warningBox->getNumberOfRunningActions() != 0) {
        warningBox->stopAllActions();
        playScreenMusicKeep(Sound::MusicGame);
    }
}

// Makes the snow pictures match the ice storm flag. Each picture is looked up by tag first, so
// repeated calls during a storm add nothing twice.
void PuzzleLayer::updateBoardSnow() {
    if (pBody->stateFlags & BODY_ICE_STORM) {
        // The rim hangs on the score panel and the drifts on the layer, so each must be looked up
        // and removed on its own parent.
        if (!hud.panel()->getChildByTag(kTagSnowRim)) {
            if (Sprite* rim = Sprite::createWithSpriteFrameName("snow_01.png")) {
                rim->setPosition(fccpx2(161.f, 36.f));
                hud.panel()->addChild(rim, 0, kTagSnowRim);
            }
        }
        struct Drift {
            const char* frame;
            float x, y;
            int tag;
        };
        static constexpr Drift kDrifts[] = {{"snow_02.png", 33.f, 240.f, 601},
                                            {"snow_03.png", 163.f, 38.f, 602},
                                            {"snow_04.png", 285.f, 261.f, 603}};
        for (const Drift& d : kDrifts) {
            if (getChildByTag(d.tag)) {
                continue;
            }
            if (Sprite* drift = Sprite::createWithSpriteFrameName(d.frame)) {
                drift->setPosition(fccpx2(d.x, d.y));
                addChild(drift, 0, d.tag);
            }
        }
        return;
    }
    // When the storm is over, the particles started by the two methods below are removed along
    // with the pictures.
    removeChildByTag(kTagFallingSnow);
    removeChildByTag(kTagSnowGust);
    hud.panel()->removeChildByTag(kTagSnowRim);
    // These tags repeat those in kDrifts; a drift added there must be added here too, or it would
    // outlast the storm.
    for (int tag : {601, 602, 603}) {
        removeChildByTag(tag);
    }
}

// Blows one gust of snow. An earlier gust is replaced rather than joined, and one that runs out
// removes itself.
void PuzzleLayer::makeSnowParticle() {
    removeChildByTag(kTagSnowGust);
    ParticleSystem* gust = ParticleSystem::create(snowGustParticles(g_Data.screenScale),
                                                  TextureCache::shared().addImage(kParticleTexture));
    gust->setPosition(fccpx2(1.f, 479.f));
    gust->setAutoRemoveOnFinish(true);
    addChild(gust, 0, kTagSnowGust);
}

// Starts the lasting snowfall. Unlike the gust it is not set to remove itself, so it stays until
// the board's snow is updated without a storm or this is called again.
void PuzzleLayer::makeSnowParticleRepeatForever() {
    removeChildByTag(kTagFallingSnow);
    ParticleSystem* snow = ParticleSystem::create(fallingSnowParticles(g_Data.screenScale),
                                                  TextureCache::shared().addImage(kParticleTexture));
    snow->setPosition(fccpx2(160.f, 500.f));
    addChild(snow, 0, kTagFallingSnow);
}

// Asks the body whether the item can be used and shows the outcome: a popup for a usable item, or
// a message for a refusal that has a text. The item is not used up here, except when there is no
// popup to do it later. The caller gets the body's answer, or ITEM_BUSY.
int PuzzleLayer::tryUseItem(int slot) {
    // One item at a time: a second press while a popup or message is up must not use a second charge.
    if (itemPanelOpen) {
        return ITEM_BUSY;
    }
    const int answer = pBody->tryUseItem(slot);
    if (answer == ITEM_USABLE) {
        // The slot is used as an index only after the body has accepted it.
        const int itemId = pBody->itemSlots[slot].itemId;
        // The maker of the popup is optional, and it may also return null; both cases end in the
        // direct use below.
        Node* popup = GameOverlays::shared().makeItemUse
                          ? GameOverlays::shared().makeItemUse(slot, itemId, pBody->effectCount)
                          : nullptr;
        if (!popup) {
            // Nothing presents the item, so nothing would apply it later: apply it now.
            doUseItem(slot);
            return answer;
        }
        // The flag and the touches are separate locks. closeItemPopup clears only the flag, so
        // touches on the board have to be turned on again as well, as takeTouches(true) does.
        itemPanelOpen = true;
        setTouchEnabled(false);
        addChild(popup, 0, kTagItemPopup);
    } else if (const char* text = refusalText(answer)) {
        // A message sets the same flag, so no other item can be tried until its callback clears
        // it. Touches stay on in this case.
        itemPanelOpen = true;
        addChild(LayerMessage::createWithInstant(this, text, [this] { itemPanelOpen = false; }), 12000,
                 kTagItemMessage);
    }
    return answer;
}

void PuzzleLayer::doUseItem(int slot) {
    // The body must change first, so that the game saved afterwards already contains the spent
    // charge. The second save runs only if SaveGame reports success.
    pBody->doUseItem(slot);
    // The charge spent stays spent after a crash.
    if (SaveGame()) {
        MyData_SaveGame();
    }
}

// Redraws the item slots and the row of active effect icons from the body's state.
void PuzzleLayer::updateItemAndEffect() {
    // The bar may not exist; the effect icons on the score panel are updated regardless.
    if (g_InGameBar) {
        for (int slot = 0; slot < kItemSlotCount; ++slot) {
            g_InGameBar->setItem(slot, pBody->itemSlots[slot].itemId, pBody->itemSlots[slot].slotCharges);
        }
    }
    // The clamp keeps the reads inside the effects array and the icon tags inside their own range.
    const int count = std::clamp<int>(pBody->effectCount, 0, kMaxEffects);
    for (int i = 0; i < count; ++i) {
        // Image numbers start at 1, so image 1 reads entry 0 of the name table, and numbers
        // outside the table are passed over.
        const int image = g_Data.GetItemImageID(pBody->effects[i].effectId);
        if (image < 1 || image > kItemKinds) {
            continue;
        }
        const char* frame = g_effectImageName[image - 1];
        // An icon already in this place only changes its picture, so the row can be refreshed
        // without rebuilding it.
        if (auto* icon = static_cast<Sprite*>(hud.panel()->getChildByTag(kTagFirstEffectIcon + i))) {
            icon->setDisplayFrameName(frame);
            continue;
        }
        if (Sprite* icon = Sprite::createWithSpriteFrameName(frame)) {
            icon->setScale(0.3f);
            // The icons stand 16 units apart: the first three are at x = 90, 106 and 122.
            icon->setPosition(fccpx2(90.f + 16.f * static_cast<float>(i), 38.f));
            hud.panel()->addChild(icon, 0, kTagFirstEffectIcon + i);
        }
    }
    // Clears the places past the last effect: when three effects shrink to one, the icons tagged
    // 401 and 402 go.
    for (int i = count; i < kMaxEffects; ++i) {
        hud.panel()->removeChildByTag(kTagFirstEffectIcon + i);
    }
}
