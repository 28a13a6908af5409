/*
 * Joins the puzzle rules in pBody to the board, HUD, effects, text and flow helpers. Entering
 * picks a seed, clears the last run, starts the one the launch mode asks for and schedules
 * PuzzleLoop. A frame advances the body only when the message queue is empty, then pops messages
 * and hands them to handleMessage, which turns them into calls on the helpers. chooseRun has to
 * come before onEnter, which reads the mode and level it sets. Leaving unschedules the loop and
 * clears what the run put on the screen.
 */
#include "screen/PuzzleLayer.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "bridge/MyGameCenter.h"
#include "engine/render/Animation.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "menukit/LayerMessage.h"
#include "rules/BoardSize.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/LevelBands.h"
#include "rules/tagLogicMsg.h"
#include "screen/BoardGeometry.h"
#include "screen/DailyRun.h"
#include "screen/GameClock.h"
#include "screen/GameOverlays.h"
#include "screen/MessageTrace.h"
#include "screen/ScreenSound.h"
#include "screen/StageFeedback.h"
#include "sound/SoundManager.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"

using namespace engine;

namespace {

// Holds the reference taken in sharedPuzzleLayer until singleton_finalize releases it. Null before
// the first successful init and again after the finalize.
PuzzleLayer* g_puzzleLayer = nullptr;

constexpr const char* kLoopKey = "PuzzleLoop";
// The achievements of the body's ice steps (rules/AchievementSteps.h).
void (*const kIceAchievements[])() = {MyGameCenter_report_achievements_surviveice1,
                                      MyGameCenter_report_achievements_surviveice2,
                                      MyGameCenter_report_achievements_surviveice3};

// The fixed seeds of the scripted tutorial lessons; other lessons take the clock.
constexpr uint32_t kLessonSeeds[] = {1335328233u, 1335328615u, 1335339498u, 1335337326u};

uint32_t lessonSeed(int lesson) {
    return lesson >= 0 && lesson < static_cast<int>(std::size(kLessonSeeds)) ? kLessonSeeds[lesson]
                                                                             : gameClockSeconds();
}

// Both ends of the range are included: "life_effect_%02d.png" with 1 and 12 gives twelve frames of
// 0.1 s each. The pattern must take exactly one int, and a name longer than 63 characters would be
// cut.
void addAnimation(const char* name, const char* pattern, int first, int last) {
    std::vector<std::string> names;
    char buffer[64];
    for (int i = first; i <= last; ++i) {
        std::snprintf(buffer, sizeof buffer, pattern, i);
        names.emplace_back(buffer);
    }
    AnimationCache::shared().addAnimation(Animation::createWithFrameNames(names, 0.1f), name);
}

// The short message of an item the body refuses, or none.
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

// The pointer is stored only once init has succeeded, so a failed init returns null and the next
// call tries again. For the same reason nothing run from init may call this function: it would
// still find null and start building a second screen.
PuzzleLayer* PuzzleLayer::sharedPuzzleLayer() {
    if (!g_puzzleLayer) {
        auto* layer = new PuzzleLayer();
        layer->retain();
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        g_puzzleLayer = layer;
    }
    return g_puzzleLayer;
}

void GameScreen::singleton_finalize() {
    PuzzleLayer* layer = g_puzzleLayer;
    if (!layer) {
        return;
    }
    // Both globals are cleared before the layer is taken down, so code that runs during the
    // removal finds null instead of a screen or bar that is going away.
    g_puzzleLayer = nullptr;
    g_InGameBar = nullptr;
    layer->removeFromParent();
    layer->release();
}

void PuzzleLayer::registerAnimations() {
    static const char* const kStonePatterns[] = {"daguz_e_%03d.png", "laguz_e_%03d.png", "eiwaz_e_%03d.png",
                                                 "kenaz_e_%03d.png", "nautiz_e_%03d.png"};
    static const char* const kShakeNames[] = {"light_bs", "water_bs", "tree_bs", "fire_bs", "dark_bs"};
    static const char* const kBurstNames[] = {"light_boom", "water_boom", "tree_boom", "fire_boom",
                                              "dark_boom"};
    // The three tables are indexed by the same colour number, so they must keep one order and hold
    // at least kColourCount entries. The shake uses frames 2 to 5 and the burst 5 to 11, so frame
    // 5 ends the one and opens the other.
    for (int colour = 0; colour < kColourCount; ++colour) {
        addAnimation(kShakeNames[colour], kStonePatterns[colour], 2, 5);
        addAnimation(kBurstNames[colour], kStonePatterns[colour], 5, 11);
    }
    addAnimation("hintArrow", "hint_point_%02d.png", 1, 4);
    addAnimation("lifeCrash", "life_effect_%02d.png", 1, 12);
    AnimationCache::shared().addAnimation(
        Animation::createWithFrameNames({"ig_page_02.png", "ig_page_01.png", "ig_page_03.png"}, 0.1f),
        "Pages");
}

bool PuzzleLayer::init() {
    setTouchEnabled(true);
    if (!pBody) {
        pBody = new KPuzzleBody_SinglePlay();
        pBody->M__Init(kBoardColumns, kBoardRows);
    }
    registerAnimations();

    backgroundSprite = Sprite::createWithSpriteFrameName("in_game_ui_bg.png");
    // An empty sprite stands in when the frame is not found, so the calls below still have a node
    // to work on.
    if (!backgroundSprite) {
        backgroundSprite = Sprite::create();
    }
    backgroundSprite->setPosition(fccpx2(160, 240));
    addChild(backgroundSprite);

    flow.build(*this, board, hud, texts, effects);

    // The board reports income and words through these two callbacks, which keeps it from having
    // to know the effects and text helpers.
    board.build(this, {[this](int amount, int colour, float col, float row) {
                           effects.manaIncome(amount, colour, col, row);
                       },
                       [this](const char* word, int colour, float col, float row) {
                           texts.showText(word, colour, col, row);
                       }});
    buildOverlays();

    const GameOverlays& overlays = GameOverlays::shared();
    // The bar is optional: with no maker, or one that returns null, the pointer stays null, which
    // is why uses of g_InGameBar in this class are guarded.
    g_InGameBar = overlays.makeInGameBar ? overlays.makeInGameBar() : nullptr;
    if (g_InGameBar) {
        addChild(g_InGameBar, 10, kTagInGameBar);
    }

    itemPanelOpen = false;
    tutorial = nullptr;
    return true;
}

void PuzzleLayer::buildOverlays() {
    // The order follows the dependencies: the HUD draws with the board's batch, the effects take
    // both the HUD and the board, and the texts attach to the layer of the effects. The board must
    // therefore be built before this method is called.
    hud.build(this, board.batch());
    effects.build(*this, hud, board);

    feedback = StageFeedback::create();
    addChild(feedback, 2);
    texts.attach(this, effects.layer());
}

// ---- entering and leaving

void PuzzleLayer::clearStageState() {
    stopAllActions();  // the swap release of an item and the delayed result calls
    board.clearStage();
    texts.resetCount();
    if (feedback) {
        feedback->reset(launchMode != LaunchMode::Lesson);
    }
    dragSelected = false;
    effects.reset();
    // The popup or message removed below may not get to run its own closing step, and a flag left
    // set would make tryUseItem answer ITEM_BUSY.
    itemPanelOpen = false;
    flow.clear();
    removeChildByTag(kTagItemPopup);
    removeChildByTag(kTagItemMessage);
    removeChildByTag(kTagResultPanel);
}

GameScreen* GameScreen::shared() {
    return PuzzleLayer::sharedPuzzleLayer();
}

void PuzzleLayer::chooseRun(LaunchMode mode, int level) {
    // The run itself starts at the next onEnter, but the mode changes at once, and handlers of a
    // run still on the screen read it too.
    launchMode = mode;
    launchStage = level;
    if (mode == LaunchMode::Lesson) {
        // A lesson plays on the board of the last normal level.
        tutorialLesson = level;
        // For a lesson, level carries the lesson number, so it is kept in tutorialLesson and must
        // not stay in launchStage as if it were a stage.
        launchStage = kNormalLastLevel;
    }
}

void PuzzleLayer::lessonEnded(TutorialHooks* hooks) {
    // Only the current controller may clear the pointer; a late call from an earlier one leaves
    // its successor in place.
    if (tutorial == hooks) {
        tutorial = nullptr;
    }
}

engine::Point PuzzleLayer::stonePosition(int col, int row) const {
    // A cell outside the board has no stone to ask, so its place is computed from the column and
    // row.
    if (IsBoardCell(col, row)) {
        return board.stone(col, row)->getPosition();
    }
    return cellCenter(static_cast<float>(col), static_cast<float>(row));
}

// The body decides whether the item can be used. A usable one opens a popup and is applied later
// through doUseItem; a refusal that has a text shows a message; other answers are returned with
// nothing shown.
int PuzzleLayer::tryUseItem(int slot) {
    // One item at a time: a second press while a popup or message is up must not use a second charge.
    if (itemPanelOpen) {
        return ITEM_BUSY;
    }
    const int answer = pBody->tryUseItem(slot);
    if (answer == ITEM_USABLE) {
        const int itemId = pBody->itemSlots[slot].itemId;
        Node* popup = GameOverlays::shared().makeItemUse
                          ? GameOverlays::shared().makeItemUse(slot, itemId, pBody->effectCount)
                          : nullptr;
        if (!popup) {
            // Nothing presents the item, so nothing would apply it later: apply it now.
            doUseItem(slot);
            return answer;
        }
        // Set only after the popup is known to exist. On the path without one the flag stays
        // false, since nothing would be there to clear it.
        itemPanelOpen = true;
        setTouchEnabled(false);
        addChild(popup, 0, kTagItemPopup);
    } else if (const char* text = refusalText(answer)) {
        // The message blocks further item use until its callback clears the flag. Unlike the
        // popup, it does not turn this layer's touches off.
        itemPanelOpen = true;
        addChild(LayerMessage::createWithInstant(this, text, [this] { itemPanelOpen = false; }), 12000,
                 kTagItemMessage);
    }
    return answer;
}

void PuzzleLayer::doUseItem(int slot) {
    // The body is changed before the save, so that what is written already includes the use.
    pBody->doUseItem(slot);
    // The charge spent stays spent after a crash.
    if (flow.SaveGame()) {
        MyData_SaveGame();
    }
}

void PuzzleLayer::onEnter() {
    // This must come before the seed is read below; otherwise the daily stage would be dealt from
    // the ordinary clock.
    if (launchMode == LaunchMode::Daily) {
        enterDailyRun();  // the day's seed becomes the clock
    }
    // A lesson's board, its appearance and its effects come from the lesson's own seed, so that it
    // looks the same every time.
    const uint32_t seed = launchMode == LaunchMode::Lesson ? lessonSeed(tutorialLesson) : gameClockSeconds();
    // Clearing has to precede the enter functions, because it would wipe the overlays and flow
    // state they set up.
    clearStageState();
    setTouchEnabled(true);
    g_Data.stageOpenedFlag = 0;
    if (Sprite* panel = hud.panel()) {
        panel->setPosition(fccpx2(161, 490));
    }
    switch (launchMode) {
        case LaunchMode::NewStage:
        case LaunchMode::Daily:
            enterNewStage(seed);
            break;
        case LaunchMode::SavedGame:
            enterSavedGame();
            break;
        case LaunchMode::Lesson:
            enterTutorial(seed);
            break;
        default:
            break;
    }
    loopWait = false;
    // Seeded after the stage is set up, so that draws made from this generator during setup do not
    // shift the sequence the loop begins with. A saved game uses the seed here only, as
    // enterSavedGame takes none.
    srand48(seed);
    // The last function tells the scheduler when the loop is next needed: 0 while there is work,
    // kNever while PuzzleLoopIdle holds.
    schedule(
        kLoopKey, [this](float dt) { PuzzleLoop(dt); }, 0.f,
        [this] { return PuzzleLoopIdle() ? Scheduler::kNever : 0.0; });
    Layer::onEnter();
}

void PuzzleLayer::enterNewStage(uint32_t seed) {
    if (g_InGameBar) {
        g_InGameBar->setHelpVisible(true);
    }
    flow.showStageNumber(true);
    // The body must enter the stage first: the flow prepares the screen for it, and the chances
    // and level read below are the new stage's.
    pBody->M__EnterNewStage(launchStage, seed);
    flow.updatePrepareForGame();
    g_Data.chancesLeft = pBody->chances;
    if (launchMode == LaunchMode::Daily) {
        // The interface help would hold the daily stage for some players and not for others.
    } else if (pBody->level == 1 && !g_Data.interfaceHelpShown) {
        if (g_InGameBar) {
            g_InGameBar->helpInterface(1);
        }
        // Marked as shown even when there is no bar to show it, so a later entry does not try
        // again while the flag is kept.
        g_Data.interfaceHelpShown = 1;
    } else if (pBody->level == 6 && !g_Data.interfaceHelp2Shown) {
        if (g_InGameBar) {
            g_InGameBar->helpInterface(2);
        }
        g_Data.interfaceHelp2Shown = 1;
    }
}

void PuzzleLayer::enterSavedGame() {
    if (g_InGameBar) {
        g_InGameBar->setHelpVisible(true);
    }
    flow.showStageNumber(true);
    // Initialising comes before the load; done afterwards, it could overwrite what was just read.
    pBody->M__Init(kBoardColumns, kBoardRows);
    flow.LoadGame();
    flow.resumeSavedGame();
}

void PuzzleLayer::enterTutorial(uint32_t seed) {
    if (g_InGameBar) {
        g_InGameBar->setHelpVisible(false);
    }
    flow.showStageNumber(false);
    pBody->M__EnterLesson(launchStage, tutorialLesson, seed);
    flow.updatePrepareForGame();
    const GameOverlays& overlays = GameOverlays::shared();
    // Without a maker the lesson's board is still entered, only with no controller. The controller
    // is created here but started later, when MSG_START_GAME arrives.
    if (!tutorial && overlays.makeTutorial) {
        tutorial = overlays.makeTutorial(tutorialLesson);
        if (tutorial) {
            addChild(tutorial, 12, kTagTutorial);
        }
    }
}

void PuzzleLayer::onExit() {
    // Dropped before its node is removed below, so the pointer never outlives the controller and a
    // lessonEnded call made during the removal finds nothing to clear.
    tutorial = nullptr;
    // Whatever the launch mode says by now: the next run may have been chosen already.
    leaveDailyRun();
    hud.clearSpiritDown();
    removeChildByTag(kTagTutorial);
    // The loop stops before the stage state is cleared, so no frame can run against a half-cleared
    // screen.
    unschedule(kLoopKey);
    if (g_InGameBar) {
        g_InGameBar->initDownBar();
    }
    flow.leave();
    clearStageState();
    effects.leave();
    board.hideStones();
    removeChildByTag(kTagBmpText);
    itemPanelOpen = false;
    Layer::onExit();
}

// ---- the frame

void PuzzleLayer::PuzzleLoop(float dt) {
    // A held frame returns before anything is popped, so queued messages keep their order and wait
    // for the hold to end.
    if (loopWait || effects.holdsFrame()) {
        return;
    }
    // The body moves on only when the queue is empty, so everything one step posted has been taken
    // up before the next step changes the board.
    if (g_MsgManager.IsEmpty()) {
        pBody->GD__ACT_Match(dt);
    }
    tagLogicMsg msg;
    while (g_MsgManager.PopLogicMsg(msg)) {
        // Ends the frame here: later messages stay queued, and the idle waits below are not
        // released.
        if (msg.id == LogicMsgId::MSG_NONE) {
            return;
        }
        traceMessage(msg);
        // A message outside the known range has been traced by now but goes no further.
        if (!IsLogicMsgInRange(msg.id)) {
            continue;
        }
        // Traced before the message is handled, so the record shows the board as it stood when the
        // message was popped.
        if (msg.id == LogicMsgId::MSG_TURN_END) {
            traceBoard(pBody->board);
        }
        handleMessage(msg);
        if (feedback) {
            feedback->handle(msg, *pBody);
        }
        // The rest waits for a later frame, where holdsFrame is asked again before anything more
        // is popped. This gives the gathering effect the chance to hold the queue.
        if (msg.id == LogicMsgId::MSG_SPIRIT_GATHERED) {
            return;
        }
    }
    // Reached only when the queue has been drained; the early returns above skip it.
    board.releaseIdleWaits();
}

bool PuzzleLayer::PuzzleLoopIdle() const {
    // Has to match the guards in PuzzleLoop. Answering true with a message still queued, or with
    // the body able to move on, would tell the scheduler that no call is needed while work
    // remains.
    return loopWait || effects.holdsFrame() || (g_MsgManager.IsEmpty() && pBody->GD__WaitsForCommand());
}

// ---- the message table

void PuzzleLayer::startSwap() {
    texts.clearHints();
    board.startSwap();
    hud.updateSpirit();
}

void PuzzleLayer::finishSwap() {
    board.finishSwap();
    hud.updateSpirit();
    hud.updateNumberData(inLesson());
    effects.warningSpirit();
}

void PuzzleLayer::turnEnd(const tagLogicMsg& msg) {
    if (msg.param2 == 1) {
        playScreenSound(Sound::PenaltyIce);
        // A negative answer means there is no step to report. Any other is used directly as an
        // index, so kIceAchievements needs an entry for each step the body can return.
        if (const int step = pBody->M__TakeIceAchievement(); step >= 0) {
            kIceAchievements[step]();
        }
    }
    effects.updateItemAndEffect();
    // A turn that ended the level (the ice storm took the last move) must not start the spirit
    // warning over the result panel.
    if (pBody->stagePhase == StagePhase::Playing) {
        effects.warningSpirit();
    }
    // A crash mid-level keeps every move made so far.
    if (flow.SaveGame()) {
        MyData_SaveGame();
    }
}

void PuzzleLayer::effectTurn(const tagLogicMsg& msg) {
    const uint32_t mana = msg.param2;
    // The highest limit is tested first: 40 gives "amazing", 20 "excellent", 8 "good", and 7 shows
    // nothing.
    const char* word = mana >= 32 ? "amazing" : mana >= 16 ? "excellent" : mana >= 8 ? "good" : nullptr;
    if (!word) {
        return;
    }
    texts.showText(word, 0, 2.f, 1.f);
    // The word appears in any phase, but its sound plays only while the level is still being
    // played. Amounts below 8 have already returned, so the last case can only be "good".
    if (pBody->stagePhase == StagePhase::Playing) {
        playScreenSound(mana >= 32 ? Sound::Amazing : mana >= 16 ? Sound::Excellent : Sound::Good);
    }
}

void PuzzleLayer::handleMessage(const tagLogicMsg& msg) {
    switch (msg.id) {
        case LogicMsgId::MSG_SELECT_RUNE:
            board.selectStone();
            break;
        case LogicMsgId::MSG_DESELECT:
            board.deselect();
            break;
        case LogicMsgId::MSG_SWAP_START:
            startSwap();
            break;
        case LogicMsgId::MSG_MATCH_CHECK:
            board.updateBoard();
            break;
        case LogicMsgId::MSG_BOARD_REFRESH:
            // The selection is checked against the board before the redraw, so that a stale one is
            // not carried into it.
            board.dropStaleSelection();
            board.updateBoard();
            break;
        case LogicMsgId::MSG_CRASH_START:
            board.updateBoard_CrashStart();
            break;
        case LogicMsgId::MSG_DROP_START:
            board.updateBoard_DropStart();
            break;
        case LogicMsgId::MSG_DROP_END:
            board.updateBoard_DropEnd();
            playScreenSound(Sound::RuneDrop);
            effects.warningSpirit();
            break;
        case LogicMsgId::MSG_CRASH_END:
            board.updateBoard_CrashEnd();
            break;
        case LogicMsgId::MSG_MANA_INCOME:
            hud.updateNumberData(inLesson());
            // Limits run from high to low and one message reports at most one achievement: 250
            // reports only gathermana20000, and 49 reports none. The amount is in hundreds of
            // points, so 50 stands for 5000.
            if (msg.param2 > 399) {
                MyGameCenter_report_achievements_gathermana40000();
            } else if (msg.param2 > 199) {
                MyGameCenter_report_achievements_gathermana20000();
            } else if (msg.param2 > 99) {
                MyGameCenter_report_achievements_gathermana10000();
            } else if (msg.param2 > 49) {
                MyGameCenter_report_achievements_gathermana5000();
            }
            break;
        case LogicMsgId::MSG_SWAP_DONE:
            finishSwap();
            if (msg.param2 == 1) {
                playScreenSound(Sound::PenaltySnow);
            }
            break;
        case LogicMsgId::MSG_MATCH_SHOW_STEP:
            board.updateMatchEffect();
            break;
        case LogicMsgId::MSG_CELL_FALL:
            board.updateBoard_CellFall(msg);
            break;
        case LogicMsgId::MSG_STAGE_ON:
            playScreenMusic(Sound::MusicGame);
            effects.updateBoardSnow();
            flow.updatePrepareForGame_effectBegin();
            effects.warningSpirit();
            break;
        case LogicMsgId::MSG_STAGE_CONTINUE:
            playScreenMusic(Sound::MusicGame);
            effects.updateBoardSnow();
            flow.updatePrepareForGame_effectContinue();
            effects.warningSpirit();
            break;
        case LogicMsgId::MSG_START_GAME:
            // A lesson leaves the case early, so it plays no start sound or picture, writes no
            // save and does not switch on the bar's touches here.
            if (launchMode == LaunchMode::Lesson) {
                hud.showStageHeader(true);
                if (tutorial) {
                    tutorial->start();
                }
                break;
            }
            playScreenSound(Sound::LevelGo);
            texts.showBmpText(KLocalizedPicture("start.png"), 0.5f, 0.f, 0.5f, 0.f);
            hud.updateNumberData(inLesson());
            // The loadout and its payment reach the disk together.
            if (flow.SaveGame()) {
                MyData_SaveStageStart();
            }
            if (g_InGameBar) {
                g_InGameBar->setTouchEnabled(true);
            }
            break;
        case LogicMsgId::MSG_LEVEL_UP:
            // The spirit warning and the music end first, so neither runs on under what the flow
            // shows next. The failure and game over cases begin the same way.
            effects.warningSpiritEnd();
            SoundManager::sharedSoundManager()->musicStop();
            // The reward and the cleared level reach the disk together, before any panel.
            if (flow.SaveGame()) {
                MyData_SaveProgressAndGame();
            }
            flow.updateLevelUp();
            effects.updateBoardSnow();
            break;
        case LogicMsgId::MSG_LEVEL_FAIL:
            effects.warningSpiritEnd();
            SoundManager::sharedSoundManager()->musicStop();
            playScreenSound(Sound::LevelFailed);
            // The chance lost and the gold of the try reach the disk together.
            if (flow.SaveGame()) {
                MyData_SaveProgressAndGame();
            }
            flow.updateLevelFail();
            effects.updateBoardSnow();
            break;
        case LogicMsgId::MSG_SPIRIT_GATHERED:
            effects.gatherSpirit(static_cast<int>(msg.param1), static_cast<int>(msg.param2),
                                 static_cast<int>(msg.param3));
            break;
        case LogicMsgId::MSG_SPIRIT_CREATED:
            effects.makeSpiritCell(msg);
            break;
        case LogicMsgId::MSG_TURN_END:
            turnEnd(msg);
            break;
        case LogicMsgId::MSG_GAME_OVER:
            effects.warningSpiritEnd();
            SoundManager::sharedSoundManager()->musicStop();
            playScreenSound(Sound::LevelFailed);
            // Unlike the level-up and level-fail cases, this one requests no save before the flow
            // takes over.
            flow.updateGameOver();
            break;
        case LogicMsgId::MSG_ITEM_USED:
            effects.updateItemAndEffect();
            break;
        case LogicMsgId::MSG_WIND_OF_CHANGE:
            pBody->ReleaseSwapWait();
            board.dropStaleSelection();
            board.updateBoard();
            break;
        case LogicMsgId::MSG_ICE_STORM_WARNING:
            effects.makeSnowParticle();
            effects.makeSnowParticleRepeatForever();
            effects.updateBoardSnow();
            break;
        case LogicMsgId::MSG_EFFECT_TURN:
            effectTurn(msg);
            break;
        default:
            break;
    }
}
