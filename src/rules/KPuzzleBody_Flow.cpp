/*
 * Takes the single-play body into stages and lessons, through lost levels and on to the next one.
 * Entering runs M__Init, sets the play type and level, then calls M__PrepareForGame and
 * StartGame_EnterStage before it posts MSG_STAGE_ON. The bits of stateFlags carry requests such as
 * a retry and also remember which achievement steps were already reported.
 */
#include <iterator>

#include "rules/AchievementSteps.h"
#include "rules/BoardSize.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/LevelBands.h"

namespace {

// Reports the first step whose bit is still clear and whose limit the value exceeds, and sets the
// bit so that it is reported once. A call takes one step at most: with limits 10 and 20 and a
// value of 25, successive calls return 0, 1 and then -1.
template <size_t N>
int takeStep(uint32_t& flags, const AchievementStep (&steps)[N], int value) {
    for (size_t i = 0; i < N; ++i) {
        if (!(flags & steps[i].bit) && value > steps[i].above) {
            flags |= steps[i].bit;
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

void KPuzzleBody_SinglePlay::M__EnterNewStage(int newLevel, uint32_t seed) {
    M__Init(kBoardColumns, kBoardRows);
    playType = 1;
    level = static_cast<int16_t>(newLevel);
    M__PrepareForGame(seed, seed);
    StartGame_EnterStage();
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_STAGE_ON, 0, 0, 0);
    M__LimitChancesOfLevel();
}

void KPuzzleBody_SinglePlay::M__EnterLesson(int newLevel, int lesson, uint32_t seed) {
    M__Init(kBoardColumns, kBoardRows);
    playType = 1;
    level = static_cast<int16_t>(newLevel);
    // Set after M__Init and before the preparation; the single-chance cap of M__EnterNewStage is
    // not applied to a lesson.
    chances = 3;
    tutorialLesson = lesson;
    M__PrepareForGame(seed, seed);
    StartGame_EnterStage();
    g_MsgManager.PostLogicMsg(LogicMsgId::MSG_STAGE_ON, 0, 0, 0);
}

void KPuzzleBody_SinglePlay::M__LimitChancesOfLevel() {
    if (level > kNormalLastLevel) {
        chances = 1;
    }
}

bool KPuzzleBody_SinglePlay::RestartOffered(int atLevel, int chancesLeft) {
    return atLevel <= kNormalLastLevel && HasChanceToSpend(chancesLeft);
}

// Spends the chance and marks the level lost, but preparing it again is left to M__RetryLevel.
bool KPuzzleBody_SinglePlay::M__Restart() {
    if (!HasChanceToSpend(chances)) {
        return false;
    }
    --chances;
    actState = ActState::LevelFailed;
    // Saved from now on as a lost level: the chance is spent for good and a Continue retries it.
    stagePhase = StagePhase::Failed;
    return true;
}

void KPuzzleBody_SinglePlay::M__RetryLevel(uint32_t seed) {
    stateFlags |= BODY_RETRY;
    M__PrepareForGame(seed, seed);
}

void KPuzzleBody_SinglePlay::M__BeginNextLevel() {
    stateFlags |= BODY_NEXT_LEVEL;
}

void KPuzzleBody_SinglePlay::M__StartPageTurn() {
    life = 0;
}

void KPuzzleBody_SinglePlay::M__StageGo() {
    stateFlags |= BODY_STAGE_GO;
}

void KPuzzleBody_SinglePlay::M__AdvanceLevel() {
    ++level;
}

bool KPuzzleBody_SinglePlay::M__TakeStageOpened() {
    const bool opened = (stateFlags & BODY_STAGE_OPENED) != 0;
    stateFlags &= ~BODY_STAGE_OPENED;
    return opened;
}

bool KPuzzleBody_SinglePlay::ClearPickedPoints() {
    if (pointCount <= 0) {
        return false;
    }
    pointCount = 0;
    return true;
}

int KPuzzleBody_SinglePlay::M__TakeSpiritAchievement() {
    return takeStep(stateFlags, kSpiritAchievementSteps, spiritsGathered);
}

int KPuzzleBody_SinglePlay::M__TakeIceAchievement() {
    return takeStep(stateFlags, kIceAchievementSteps, iceAccum);
}
