// The way from one board to the next: the page turn to the next level, the retry and the restart of
// a level, the saved game and its resumption, and leaving the stage.
#include "engine/scene/Actions.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "screen/ActionEnds.h"
#include "screen/ActionPageTurn.h"
#include "screen/BoardView.h"
#include "screen/GameClock.h"
#include "screen/GameOverlays.h"
#include "screen/PuzzleLayer.h"
#include "screen/ScreenSound.h"
#include "screen/StageFlow.h"
#include "screen/StageHud.h"
#include "state/Helpers.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"
#include "state/PlayerOptions.h"
#include "state/SaveGeneration.h"

using namespace engine;

namespace {

constexpr int kPageTurnTiles = 15;
constexpr float kPageTurnTime = 0.5f;

// The level now played becomes the current level of the difficulty in the progress.
void storeCurrentLevel() {
    g_Data.SetCurrentLevel(pBody->level);
}

}  // namespace

void StageFlow::removeStamps() {
    for (int tag = kFirstStampTag; tag <= kLastStampTag; ++tag) {
        pageSprite->removeChildByTag(tag);
    }
}

void StageFlow::dropPageTurn() {
    if (pageTurnTexture) {
        pageTurnTexture->removeFromParent();
        pageTurnTexture->release();
        pageTurnTexture = nullptr;
    }
}

void StageFlow::doLevelCompleteBegin() {
    pBody->M__BeginNextLevel();
}

void StageFlow::runPageTurn() {
    dropPageTurn();
    const float scale = g_Data.screenScale;
    pageTurnTexture = RenderTexture::create(static_cast<int>(320.f * scale), static_cast<int>(480.f * scale));
    if (pageTurnTexture) {
        pageTurnTexture->retain();
        // The texture's picture is centred on the node, so the node's place is the picture's centre.
        pageTurnTexture->getSprite()->setAnchorPoint({0.5f, 0.5f});
        pageTurnTexture->setPosition(fccpx2(160.f, 240.f));
        pageTurnTexture->getSprite()->setBlendFunc({BlendFactor::One, BlendFactor::OneMinusSrcAlpha});
        screen->addChild(pageTurnTexture, 1);
    }

    storeCurrentLevel();
    playScreenSound(Sound::PaperUp);
    pBody->M__StartPageTurn();

    pageSprite->setOpacity(255);
    if (pageTurnTexture) {
        pageTurnTexture->begin({0, 0, 0, 0});
        pageTurnTexture->visit(pageSprite);
        pageTurnTexture->end();
    }
    pageSprite->setColor({255, 255, 255});
    removeStamps();

    // Reduced motion: the old page fades out in the same time instead of curling away.
    const bool fade = pageTurnTexture && MyData_Option(PlayerOption::ReducedMotion);
    ActionPageTurn* turn = pageTurnTexture && !fade
                               ? ActionPageTurn::actionWithSize(kPageTurnTiles, kPageTurnTiles, kPageTurnTime)
                               : nullptr;
    if (turn) {
        turn->setBackTexture(pageBackTexture);
        pageTurnTexture->runAction(Sequence::create(turn, CallFunc::create([this] { endPageTurn(); })));
    } else if (fade) {
        pageTurnTexture->getSprite()->runAction(
            Sequence::create(FadeOut::create(kPageTurnTime), CallFunc::create([this] { endPageTurn(); })));
    }

    const uint32_t now = gameClockSeconds();
    pBody->M__PrepareForGame(now, now);
    updatePrepareForGame();
    if (!turn && !fade) {
        // Nothing can turn: the new page is simply there, and the level must still start.
        endPageTurn();
    }
}

void StageFlow::endPageTurn() {
    if (pageTurnTexture) {
        if (pageTurnTexture->getGrid()) {
            pageTurnTexture->setGrid(nullptr);
        }
        pageTurnTexture->setVisible(false);
    }
    pBody->M__StageGo();
}

void StageFlow::levelRetry() {
    screen->holdFrame(false);
    storeCurrentLevel();
    removeStamps();
    pBody->M__RetryLevel(gameClockSeconds());
    updatePrepareForGame();
}

void StageFlow::restartGame() {
    if (!pBody->M__Restart()) {
        return;
    }
    if (InGameBar* bar = g_InGameBar) {
        bar->initDownBar();
    }
    g_Data.chancesLeft = pBody->chances;
    hud->lifePointCrash(0.f);
    // The board being played goes at once: the new one, which the next frame draws into these
    // sprites, must show only through its appearance, not whole for a frame before it.
    for (int r = 0; r < kBoardRows; ++r) {
        for (int c = 0; c < kBoardColumns; ++c) {
            board->stone(c, r)->setOpacity(0);
            removeSpiritPictures(board->stone(c, r));
        }
    }
    // The body saves the level as lost, with the chance spent for good: a Continue retries it.
    if (SaveGame()) {
        MyData_SaveProgressAndGame();
    }
    levelRetry();
}

bool StageFlow::SaveGame() {
    if (!keepsSavedGame() || pBody->playType != 1) {
        return false;
    }
    if (pBody->chances != 0) {
        pBody->Save(g_Data.savedBody);
        // A cleared stage ends the game with its result panel: there is nothing to continue.
        g_Data.savedGameExists = IsContinuableGame(g_Data.savedBody) ? 1 : 0;
    } else {
        g_Data.savedGameExists = 0;
    }
    return true;
}

void StageFlow::LoadGame() {
    if (g_Data.savedGameExists) {
        pBody->Load(g_Data.savedBody);
    }
}

void StageFlow::resumeSavedGame() {
    // A level up saves the stage-opened mark before the result panel consumes it; the resumed
    // game has no panel of that level to come, and the mark would make its next clear a stage clear.
    pBody->M__TakeStageOpened();
    const bool cleared = pBody->stagePhase == StagePhase::Cleared;
    if (cleared) {
        pBody->M__AdvanceLevel();
    }
    pBody->M__LimitChancesOfLevel();
    g_Data.chancesLeft = pBody->chances;
    if (cleared) {
        storeCurrentLevel();
        const uint32_t now = gameClockSeconds();
        pBody->M__PrepareForGame(now, now);
        updatePrepareForGame();
        pBody->M__StageGo();
    } else if (pBody->stagePhase == StagePhase::Failed) {
        levelRetry();
    } else {
        storeCurrentLevel();
        g_MsgManager.PostLogicMsg(LogicMsgId::MSG_STAGE_CONTINUE);
        updatePrepareForGame();
    }
}

void StageFlow::clear() {
    pendingStartAnims = 0;
    for (auto& row : pageStones) {
        for (Sprite* ink : row) {
            ink->stopAllActions();
        }
    }
    if (pageSprite) {
        pageSprite->stopAllActions();
    }
}

void StageFlow::leave() {
    if (pageSprite) {
        showPageOfLevel();
    }
    // The screen's own delayed calls, the page's and its ink marks' actions and the result panel go
    // with the rest of the stage when it is cleared; these are the stage flow's alone.
    if (Sprite* panel = hud->panel()) {
        panel->stopActionByTag(kTagPanelMove);
    }
    if (TextLabel* text = stageNumberText()) {
        text->stopAllActions();
    }
    dropPageTurn();
    for (auto& row : pageStones) {
        for (Sprite* ink : row) {
            ink->setOpacity(0);
        }
    }
}
