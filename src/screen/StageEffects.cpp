// The effect layer, mana numbers with their sparkles, the low-spirit warning, the ice storm's snow
// and the icons of the items in effect.
#include "screen/StageEffects.h"

#include <algorithm>
#include <string>

#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "menukit/MenuLayerBase.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/KPuzzleCell.h"
#include "screen/ActionEnds.h"
#include "screen/BoardGeometry.h"
#include "screen/EffectParticles.h"
#include "screen/GameOverlays.h"
#include "screen/ScreenSound.h"
#include "screen/StageHud.h"
#include "state/GameTables.h"
#include "state/Helpers.h"
#include "state/KGlobalData.h"

using namespace engine;

namespace {

// The snow and icon tags double as state: a node found under its tag is already on show, so the
// update methods can run repeatedly without stacking pictures. Effect icon i has tag 400 + i.
constexpr int kTagWarningBox = 9999;
constexpr int kTagSnowRim = 600;
constexpr int kTagSnowGust = 604;
constexpr int kTagFallingSnow = 605;
constexpr int kTagFirstEffectIcon = 400;

// The drifts of snow the ice storm leaves on the board's frame.
struct Drift {
    const char* frame;
    float x, y;
    int tag;
};
constexpr Drift kDrifts[] = {
    {"snow_02.png", 33.f, 240.f, 601}, {"snow_03.png", 163.f, 38.f, 602}, {"snow_04.png", 285.f, 261.f, 603}};

// The level is still being played: the warning and its music belong to play, not to the result
// panel that follows a cleared, lost or final level.
bool stageInPlay() {
    return pBody->stagePhase != StagePhase::Cleared && pBody->stagePhase != StagePhase::Failed &&
           pBody->stagePhase != StagePhase::GameOver;
}

}  // namespace

// Has to run before the methods that use the layer, the panel or the stones, since it sets the
// pointers they follow without a test. The layer, counter and board are kept as plain pointers and
// must outlive their use here.
void StageEffects::build(Node& layer, StageHud& counter, BoardView& stones) {
    screen = &layer;
    hud = &counter;
    board = &stones;
    gatherWait = false;
    effectLayer = Node::create();
    effectLayer->setPosition(0.f, 0.f);
    layer.addChild(effectLayer, 1);

    warningBox = MenuLayerBase::frameSprite("event_warningBox.png");
    warningBox->setVisible(false);
    layer.addChild(warningBox, 1);
}

// Stops the beat directly, because warningSpiritEnd would also start the game's music. The effect
// layer itself stays and only its children go.
void StageEffects::leave() {
    warningBox->stopAllActions();
    warningBox->setVisible(false);
    effectLayer->removeAllChildren();
}

void StageEffects::manaIncome(int amount, int colour, float col, float row) {
    if (!IsStoneColour(colour)) {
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
    // From three digits on, the centre is held between 50 and 270 scaled pixels; at scale 1, an x
    // of 40 becomes 50. The sparkles below start from the adjusted point too.
    if (amount > 99) {
        // Wide numbers at the edge columns stay inside the page.
        p.x = std::clamp(p.x, 50.f * scale, 270.f * scale);
    }
    number->setAnchorPoint({0.5f, 0.5f});
    number->setPosition(p);
    number->setOpacity(0);
    number->setScale(0.6f * scale);
    effectLayer->addChild(number, 1);
    // The number fades in and grows from 0.6 to full size while rising 40, then rises 50 more: 90
    // scaled pixels in 1.4 seconds, after which it removes itself.
    number->runAction(Sequence::create(
        Spawn::create(FadeIn::create(0.4f), EaseElasticOut::create(ScaleTo::create(0.7f, 1.f * scale)),
                      EaseElasticOut::create(MoveBy::create(0.7f, {0.f, 40.f * scale}))),
        MoveBy::create(0.7f, {0.f, 50.f * scale}), CallFuncN::create(removeNode)));

    struct Sparkle {
        float fall, dx, dy, delay;
    };
    // Higher sparkles fall less, so they do not finish at one height: the first ends 58 below the
    // number's starting point, the second at 15 - 51 = 36 below, and the last at 60 - 30 = 30
    // above.
    static constexpr Sparkle kSparkles[] = {
        {58, 0, 0, 0}, {51, -16, 15, 0.2f}, {44, 17, 30, 0.4f}, {37, -10, 45, 0.6f}, {30, 8, 60, 0.8f}};
    for (const Sparkle& s : kSparkles) {
        showStarAni(colour, s.fall, p.x + s.dx * scale, p.y + s.dy * scale, s.delay);
    }
}

void StageEffects::showStarAni(int colour, float fall, float x, float y, float delay) {
    static constexpr const char* kFrames[5] = {"shining_y.png", "shining_b.png", "shining_g.png",
                                               "shining_r.png", "shining_v.png"};
    // Any colour outside the stone colours falls back to the first frame, which keeps the index
    // inside the table.
    Sprite* star = Sprite::createWithSpriteFrameName(kFrames[IsStoneColour(colour) ? colour : 0]);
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
                                     CallFuncN::create(removeNode)));
    // Six blinks of 0.2 seconds take 1.2 seconds, as long as the fall. A sparkle delayed by 0.8
    // therefore shows only two of them before it is removed.
    star->runAction(
        Sequence::create(DelayTime::create(delay),
                         Repeat::create(Sequence::create(FadeIn::create(0.1f), FadeOut::create(0.1f)), 6)));
}

void StageEffects::warningSpirit() {
    if (!stageInPlay()) {
        return;
    }
    // The same call starts and ends the warning, so it can follow any change of life: above 1 it
    // ends the beat, at 1 or less it starts it.
    if (pBody->life > 1) {
        warningSpiritEnd();
        return;
    }
    // A running action means the box is already beating; going on would add a second endless
    // action on top of the first.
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
    // Repeating forever keeps the action count above zero until it is stopped, and both warning
    // methods read that count as the sign that the beat is on.
    warningBox->runAction(RepeatForever::create(EaseIn::create(FadeOut::create(1.116f), 2.f)));
}

void StageEffects::warningSpiritEnd() {
    warningBox->setVisible(false);
    // The music changes only if a beat was really running, so calls made while there is no warning
    // leave the current track alone.
    if (warningBox->getNumberOfRunningActions() != 0) {
        warningBox->stopAllActions();
        playScreenMusicKeep(Sound::MusicGame);
    }
}

void StageEffects::updateBoardSnow() {
    Sprite* panel = hud->panel();
    if (pBody->stateFlags & BODY_ICE_STORM) {
        // The rim hangs on the score panel while the drifts hang on the screen, so each is looked
        // up, and later removed, under its own parent.
        if (!panel->getChildByTag(kTagSnowRim)) {
            if (Sprite* rim = Sprite::createWithSpriteFrameName("snow_01.png")) {
                rim->setPosition(fccpx2(161.f, 36.f));
                panel->addChild(rim, 0, kTagSnowRim);
            }
        }
        for (const Drift& d : kDrifts) {
            if (screen->getChildByTag(d.tag)) {
                continue;
            }
            if (Sprite* drift = Sprite::createWithSpriteFrameName(d.frame)) {
                drift->setPosition(fccpx2(d.x, d.y));
                screen->addChild(drift, 0, d.tag);
            }
        }
        return;
    }
    // Once the storm flag is clear, the particles added by the two snow methods below go as well,
    // not just the drifts.
    screen->removeChildByTag(kTagFallingSnow);
    screen->removeChildByTag(kTagSnowGust);
    panel->removeChildByTag(kTagSnowRim);
    for (const Drift& d : kDrifts) {
        screen->removeChildByTag(d.tag);
    }
}

void StageEffects::makeSnowParticle() {
    // Removing the earlier gust first means that a repeated call restarts it instead of leaving
    // two under one tag.
    screen->removeChildByTag(kTagSnowGust);
    ParticleSystem* gust = ParticleSystem::create(snowGustParticles(g_Data.screenScale),
                                                  TextureCache::shared().addImage(kEffectParticleTexture));
    gust->setPosition(fccpx2(1.f, 479.f));
    gust->setAutoRemoveOnFinish(true);
    screen->addChild(gust, 0, kTagSnowGust);
}

void StageEffects::makeSnowParticleRepeatForever() {
    screen->removeChildByTag(kTagFallingSnow);
    ParticleSystem* snow = ParticleSystem::create(fallingSnowParticles(g_Data.screenScale),
                                                  TextureCache::shared().addImage(kEffectParticleTexture));
    snow->setPosition(fccpx2(160.f, 500.f));
    // Unlike the gust, this snow is not set to remove itself; it stays until updateBoardSnow runs
    // without the storm flag, or until another call replaces it.
    screen->addChild(snow, 0, kTagFallingSnow);
}

void StageEffects::updateItemAndEffect() {
    // The bar may not exist; the icons on the panel are updated all the same.
    if (g_InGameBar) {
        for (int slot = 0; slot < kItemSlotCount; ++slot) {
            g_InGameBar->setItem(slot, pBody->itemSlots[slot].itemId, pBody->itemSlots[slot].slotCharges);
        }
    }
    Sprite* panel = hud->panel();
    // Keeps the loop inside the effect slots and the icon tags within their range, whatever count
    // the body holds.
    const int count = std::clamp<int>(pBody->effectCount, 0, kMaxEffects);
    for (int i = 0; i < count; ++i) {
        const int image = g_Data.GetItemImageID(pBody->effects[i].effectId);
        // Image numbers start at 1 while the name table starts at 0, so image 1 takes entry 0.
        // Numbers outside 1 to kItemKinds are skipped before the table is read.
        if (image < 1 || image > kItemKinds) {
            continue;
        }
        const char* frame = g_effectImageName[image - 1];
        // An icon already in this place only changes its picture, keeping its position and scale.
        if (auto* icon = static_cast<Sprite*>(panel->getChildByTag(kTagFirstEffectIcon + i))) {
            icon->setDisplayFrameName(frame);
            continue;
        }
        if (Sprite* icon = Sprite::createWithSpriteFrameName(frame)) {
            icon->setScale(0.3f);
            // Icons stand 16 apart from 90 on: the third one, i = 2, is at 122.
            icon->setPosition(fccpx2(90.f + 16.f * static_cast<float>(i), 38.f));
            panel->addChild(icon, 0, kTagFirstEffectIcon + i);
        }
    }
    // Clears the places past the current count: when three effects drop to two, the icon with tag
    // 402 goes.
    for (int i = count; i < kMaxEffects; ++i) {
        panel->removeChildByTag(kTagFirstEffectIcon + i);
    }
}
