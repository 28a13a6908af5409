// Spirits arriving on a stone and gathered spirits flying to the spirit counter, which pops as each
// one lands.
#include <iterator>
#include <vector>

#include "bridge/MyGameCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "rules/BoardSize.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/KPuzzleCell.h"
#include "rules/tagLogicMsg.h"
#include "screen/ActionEnds.h"
#include "screen/BoardGeometry.h"
#include "screen/BoardView.h"
#include "screen/EffectParticles.h"
#include "screen/ScreenSound.h"
#include "screen/StageEffects.h"
#include "screen/StageHud.h"
#include "screen/StoneChildTags.h"
#include "state/Helpers.h"
#include "state/KGlobalData.h"

using namespace engine;

namespace {

// Start offsets (view pixels) and the delay b and time offset t of each sprite of a gathering of up
// to seven spirits, in the order they are made.
struct SpiritStart {
    // makeSpiritAni adds the delay to the wait before the flight and the offset to the flight
    // time, so a negative offset makes a later spirit fly faster. In a pair, the first lands after
    // 0.32 + 0.3 = 0.62 seconds and the second after 0.32 + 0.2 + 0.2 = 0.72.
    float dx, dy, delay, offset;
};
// Every table needs a row with delay 0, since only such a sprite releases the frame in
// makeSpiritAni; without one, the gathering would never end its own hold. With 3, 5 or 7 spirits
// it is the one in the centre, listed last.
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
        // A count of zero or less also comes here and gives an empty list.
        default:
            break;
    }
    // Eight or more: a column centred on the stone, all leaving together.
    std::vector<SpiritStart> column;
    for (int i = 0; i < n; ++i) {
        column.push_back({0.f, static_cast<float>(-10 * n + 20 * i), 0.f, 0.f});
    }
    return column;
}

// A picture over the spirit counter that grows once and goes.
Sprite* counterPop(float y) {
    Sprite* pop = Sprite::createWithSpriteFrameName("spirit_09.png");
    if (pop) {
        pop->setPosition(fvaluex2(31.f), y);
        // Starts at nothing, so the picture stays unseen through the 0.2 second pause before the
        // callers make it grow.
        pop->setScale(0.f);
    }
    return pop;
}

}  // namespace

void StageEffects::makeSpiritCell(const tagLogicMsg& msg) {
    const int col = static_cast<int>(msg.param2);
    const int row = static_cast<int>(msg.param3);
    // The cell comes from a message, so it is checked before it is used to find a stone.
    if (!IsBoardCell(col, row)) {
        return;
    }
    // Brings the stone's pictures up to date before its glow and spirit are looked up by tag.
    // Either may be absent, and then just its own animation is skipped.
    board->updateBoard_WithSpirit(col, row);
    Sprite* stone = board->stone(col, row);
    if (Node* glow = stone->getChildByTag(kTagStoneGlow)) {
        glow->setScale(0.8f);
        // The glow waits 0.35 seconds, swells for 0.3 and snaps back to normal size, so the sound
        // comes at 0.65 seconds. The sound belongs to this sequence: a stone without a glow makes
        // none.
        glow->runAction(Sequence::create(DelayTime::create(0.35f),
                                         Spawn::create(EaseElasticIn::create(ScaleTo::create(0.3f, 1.2f)),
                                                       EaseIn::create(FadeIn::create(0.3f), 2.f)),
                                         ScaleTo::create(0.f, 1.f),
                                         CallFunc::create([] { playScreenSound(Sound::GatherSpirit); })));
    }
    if (Node* spirit = stone->getChildByTag(kTagStoneSpirit)) {
        spirit->setScale(2.5f);
        spirit->setOpacity(0);
        // The spirit shrinks into place from 2.5 times its size in 0.3 seconds, just before the
        // glow starts to swell.
        spirit->runAction(
            Spawn::create(FadeIn::create(0.3f), EaseExponentialIn::create(ScaleTo::create(0.3f, 1.f))));
    }
    // The stone itself swells between 0.4 and 0.6 seconds, then returns to normal size in a step
    // of no length.
    stone->runAction(Sequence::create(DelayTime::create(0.4f),
                                      EaseElasticIn::create(ScaleTo::create(0.2f, 1.2f)),
                                      ScaleTo::create(0.f, 1.f)));
}

void StageEffects::gatherSpirit(int count, int col, int row) {
    // Held before anything flies: a gathering with nothing to fly releases at once.
    gatherWait = true;
    // A cell off the board gets colour -1, which leads to the early release below instead of a
    // read outside the board.
    const int colour = IsBoardCell(col, row) ? pBody->board.Cell(col, row).colour : -1;
    if (IsBoardCell(col, row)) {
        // The spirits at rest on the stone go before the flying ones are made, so that they are
        // not shown twice.
        removeSpiritPictures(board->stone(col, row));
    }
    // No sprite would fly, so none would ever resume the frame: resume it now.
    if (!IsStoneColour(colour) || count <= 0) {
        PuzzleLoopGo();
        return;
    }
    const Point centre = cellCenter(static_cast<float>(col), static_cast<float>(row));
    for (const SpiritStart& start : spiritStarts(count)) {
        // The sprite is created empty; makeSpiritAni gives it its picture, its actions and its
        // place in the effect layer.
        makeSpiritAni(Sprite::create(), centre + Point{start.dx, start.dy}, colour, start.delay,
                      start.offset);
    }
}

void StageEffects::makeSpiritAni(Sprite* sprite, Point start, int colour, float delay, float timeOffset) {
    if (!IsStoneColour(colour)) {
        return;
    }
    const float scale = g_Data.screenScale;
    // Frames are numbered in steps of five per colour: colour 0 takes frame 4 and colour 2 takes
    // frame 14.
    sprite->setDisplayFrame(board->spiritFrame(5 * colour + 4));
    sprite->setPosition(start);
    sprite->setBlendFunc(kBlendAdd);

    ParticleSystem* trail = ParticleSystem::create(spiritTrailParticles(scale),
                                                   TextureCache::shared().addImage(kEffectParticleTexture));
    trail->setPosition(start);
    // The target height is read from the panel once, here; a panel that moves later does not
    // change the trail's path.
    const Point counter{31.f * scale, hud->panel()->getPositionY() - 4.f * scale};
    // The trail sets off after the sprite: with no delay or offset, it leaves at 0.5 seconds
    // against the sprite's 0.32 and arrives at 0.9 against 0.62. It then stays for 2 seconds
    // before it is removed.
    trail->runAction(Sequence::create(DelayTime::create(delay + 0.5f),
                                      MoveTo::create(timeOffset + 0.4f, counter), DelayTime::create(2.f),
                                      CallFuncN::create(removeNode)));

    playScreenSound(Sound::SpiritAdd);

    FiniteTimeAction* hop = Sequence::create(MoveBy::create(0.08f, {0.f, 6.f * scale}),
                                             MoveBy::create(0.08f, {0.f, -4.f * scale}));
    // The hop lasts 0.16 seconds and runs twice, so the frame is released 0.32 seconds after a
    // spirit without delay starts, before it flies. The callbacks use this object, which must
    // still exist when they run.
    sprite->runAction(Sequence::create(Repeat::create(hop, 2), DelayTime::create(delay),
                                       CallFuncN::create([this, delay](Node*) {
                                           // The first sprite of a gathering (no delay) resumes the
                                           // frame; a later one of the same gathering would only
                                           // cut short the wait of the gathering after it.
                                           if (delay <= 0.f) {
                                               PuzzleLoopGo();
                                           }
                                       }),
                                       MoveTo::create(timeOffset + 0.3f, fccpx2(31.f, 444.f)),
                                       CallFuncN::create([this](Node* node) { endGatherSpirit(node); })));
    effectLayer->addChild(trail);
    effectLayer->addChild(sprite);
}

void StageEffects::endGatherSpirit(Node* node) {
    // Runs as the last step of the sprite's own sequence, so nothing may follow it there that
    // needs the sprite on the layer.
    effectLayer->removeChild(node);
    const int shown = hud->countGatheredSpirit();
    spiritGrowAni();
    spiritGrowAni_Flash();
    // Two is the first count above the limit in warningSpirit, so the beat ends as that spirit
    // lands, and landings that show other counts skip the call.
    if (shown == 2) {
        warningSpiritEnd();
    }
    // The achievements of the body's spirit steps (rules/AchievementSteps.h).
    static void (*const kReports[])() = {MyGameCenter_report_achievements_gainspirit50,
                                         MyGameCenter_report_achievements_gainspirit100,
                                         MyGameCenter_report_achievements_gainspirit150};
    // The step is used directly as an index into the three reports, so it has to be 0, 1 or 2; a
    // negative one means there is nothing to report.
    if (const int step = pBody->M__TakeSpiritAchievement(); step >= 0) {
        kReports[step]();
    }
}

void StageEffects::spiritGrowAni() {
    Sprite* pop = counterPop(hud->panel()->getPositionY() - 4.f);
    if (!pop) {
        return;
    }
    pop->setOpacity(255);
    screen->addChild(pop, 1);
    // Fading and growing both end at 0.7 seconds, so the picture vanishes just as it reaches 1.15
    // times its size, and is then removed.
    pop->runAction(Sequence::create(
        Spawn::create(FadeOut::create(0.7f),
                      Sequence::create(DelayTime::create(0.2f),
                                       EaseExponentialOut::create(ScaleTo::create(0.5f, 1.15f)))),
        CallFuncN::create(removeNode)));
}

void StageEffects::spiritGrowAni_Flash() {
    Sprite* flash = counterPop(hud->panel()->getPositionY() - 4.f);
    if (!flash) {
        return;
    }
    flash->setOpacity(0);
    flash->setBlendFunc(kBlendAdd);
    screen->addChild(flash, 1);
    // The flash lies over the growing picture and follows the same growth, but lights up only from
    // 0.25 to about 0.31 seconds. It stays unseen after that until the growth ends and it is
    // removed.
    flash->runAction(Sequence::create(
        Spawn::create(
            Sequence::create(DelayTime::create(0.25f), FadeIn::create(0.05f), FadeOut::create(0.01f)),
            Sequence::create(DelayTime::create(0.2f),
                             EaseExponentialOut::create(ScaleTo::create(0.5f, 1.15f)))),
        CallFuncN::create(removeNode)));
}

// Plays the same two pictures as a landing spirit, but calls popSpiritCount where endGatherSpirit
// calls countGatheredSpirit, and neither ends the warning nor asks for achievements.
void StageEffects::showSpirit() {
    spiritGrowAni();
    spiritGrowAni_Flash();
    hud->popSpiritCount();
}
