// The screens between moves: the board appearing at a level start or on a resumed game, the dissolve
// at a level end, the result records and panel, the retry, the page turn to the next level, and the
// copy of the running game into the saved-game block.
#include <utility>

#include "engine/scene/Actions.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/LevelBands.h"
#include "screen/ActionEnds.h"
#include "screen/ActionPageTurn.h"
#include "screen/BoardGeometry.h"
#include "screen/DailyRun.h"
#include "screen/GameClock.h"
#include "screen/GameOverlays.h"
#include "screen/LevelRecord.h"
#include "screen/PuzzleLayer.h"
#include "screen/ScreenSound.h"
#include "screen/StageDelays.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"
#include "state/PlayerOptions.h"
#include "state/SaveGeneration.h"

using namespace engine;

namespace {

constexpr int kTagStageNumber = 100;  // the big stage name on the page
constexpr int kFirstStampTag = 1000;  // result stamps on the page, 1000 .. 1007
constexpr int kLastStampTag = 1007;
constexpr int kTagPanelMove = 701;  // the score panel's slide, on the panel

constexpr int kPageTurnTiles = 15;
constexpr float kPageTurnTime = 0.5f;

TextLabel* stageNumberText(Sprite* page) {
    return page ? dynamic_cast<TextLabel*>(page->getChildByTag(kTagStageNumber)) : nullptr;
}

void removeStamps(Sprite* page) {
    for (int tag = kFirstStampTag; tag <= kLastStampTag; ++tag) {
        page->removeChildByTag(tag);
    }
}

// The level now played becomes the current level of the difficulty in the progress.
void storeCurrentLevel() {
    g_Data.SetCurrentLevel(pBody->level);
}

const KPuzzleCell& cellAt(int col, int row) {
    return pBody->board.Cell(col, row);
}

// The page shown with the picture of the level.
void showPageOfLevel(Sprite* page) {
    page->setVisible(true);
    page->setDisplayFrameWithAnimationName("Pages", pBody->level % 3);
}

// The page as a new board finds it: still, whole and untinted.
void resetPage(Sprite* page) {
    page->stopAllActions();
    showPageOfLevel(page);
    page->setOpacity(255);
    page->setColor({255, 255, 255});
}

// Where the score panel hangs from the top edge of the screen.
Point panelHangingPosition(const Sprite* panel) {
    return {fvaluex2(161.f), fvaluex2(480.f) - panel->getContentSize().height / 2.f};
}

}  // namespace

void PuzzleLayer::changeLevelNumString(TextLabel* label) {
    if (!label) {
        return;
    }
    label->setString(stageName(pBody->level));
}

void PuzzleLayer::updatePrepareForGame() {
    resetPage(pageSprite);
    hud.showStageName();
    changeLevelNumString(stageNumberText(pageSprite));
    for (auto& row : pageStones) {
        for (Sprite* stone : row) {
            // A dissolve of the last level may still be fading its ink marks.
            stone->stopAllActions();
            stone->setOpacity(0);
        }
    }
    hud.updateNumberData(inLesson());
    effects.updateBoardSnow();
}

void PuzzleLayer::startBoardAppearance() {
    hud.panel()->stopActionByTag(kTagPanelMove);
    hud.panel()->setPosition(fccpx2(161.f, 490.f));
    effects.showSpirit();
    hud.updateLifePoint();
    effects.updateItemAndEffect();
    pendingStartAnims = kBoardCells;
    resetPage(pageSprite);
    retitleStageName(FadeOut::create(4.f));
}

void PuzzleLayer::retitleStageName(Action* fade) {
    if (TextLabel* text = stageNumberText(pageSprite)) {
        changeLevelNumString(text);
        text->stopAllActions();
        text->runAction(fade);
    }
}

void PuzzleLayer::hangPanel(float seconds) {
    Sprite* panel = hud.panel();
    panel->stopActionByTag(kTagPanelMove);
    panel
        ->runAction(Sequence::create(MoveTo::create(seconds, panelHangingPosition(panel)),
                                     CallFunc::create([this] { effects.showSpirit(); })))
        ->setTag(kTagPanelMove);
}

void PuzzleLayer::updatePrepareForGame_effectBegin() {
    startBoardAppearance();
    hud.showStageName();
    hangPanel(1.f);

    const StageDelays delays(0.98f);
    for (int r = 0; r < kBoardRows; ++r) {
        for (int c = 0; c < kBoardColumns; ++c) {
            const int colour = cellAt(c, r).colour;
            Sprite* stone = stoneSprites[r][c];
            Sprite* ink = pageStones[r][c];
            stone->setVisible(true);
            stone->setOpacity(0);
            stone->setPosition(cellCenter(static_cast<float>(c), static_cast<float>(r)));
            updateCellImageDefault(colour, stone);
            ink->setVisible(true);
            ink->setOpacity(0);
            updateCellImageGrey(colour, ink);
            const float wait = delays.at(c, r) * 0.05f + 0.5f;
            ink->runAction(Sequence::create(DelayTime::create(wait), FadeIn::create(0.25f),
                                            FadeOut::create(0.75f),
                                            CallFuncN::create([this](Node* n) { endPrepareForGame(n); })));
            stone->runAction(Sequence::create(DelayTime::create(wait + 0.25f), FadeIn::create(0.75f)));
            updateBoard_WithSpirit(c, r);
        }
    }
    if (InGameBar* bar = g_InGameBar) {
        bar->showDownBar(true);
    }
}

void PuzzleLayer::updatePrepareForGame_effectContinue() {
    startBoardAppearance();

    const StageDelays delays(0.98f);
    for (int r = 0; r < kBoardRows; ++r) {
        for (int c = 0; c < kBoardColumns; ++c) {
            const KPuzzleCell& cell = cellAt(c, r);
            Sprite* stone = stoneSprites[r][c];
            if (cell.Has(CELL_FROZEN)) {
                updateCellImageIce(cell.colour, stone);
            } else {
                updateCellImageDefault(cell.colour, stone);
            }
            stone->setVisible(true);
            stone->setOpacity(0);
            stone->setScale(1.5f);
            stone->setPosition(cellCenter(static_cast<float>(c), static_cast<float>(r)));
            stone->runAction(
                Sequence::create(DelayTime::create(delays.at(c, r) * 0.05f + 0.2f),
                                 Spawn::create(EaseElasticOut::create(ScaleTo::create(1.5f, 1.f)),
                                               EaseInOut::create(FadeIn::create(1.5f), 3.f)),
                                 CallFuncN::create([this](Node* n) { endContinueGame(n); })));
            updateBoard_WithSpirit(c, r);
        }
    }

    hangPanel(2.f);
    if (InGameBar* bar = g_InGameBar) {
        bar->showDownBar(true);
    }
}

namespace {

// Every stone shown as it lies, with its grey ink copy on the page invisible, ready to dissolve.
void prepareDissolve(PuzzleLayer& layer, int col, int row) {
    const int colour = cellAt(col, row).colour;
    Sprite* stone = layer.stoneSprites[row][col];
    Sprite* ink = layer.pageStones[row][col];
    stone->setVisible(true);
    stone->setOpacity(255);
    stone->setPosition(cellCenter(static_cast<float>(col), static_cast<float>(row)));
    layer.updateCellImageDefault(colour, stone);
    ink->stopAllActions();
    ink->setOpacity(0);
    ink->setVisible(true);
    layer.updateCellImageGrey(colour, ink);
}

}  // namespace

void PuzzleLayer::runStageFlowCall(float delay, std::function<void()> call) {
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create(std::move(call))));
}

void PuzzleLayer::slidePanelOff() {
    hud.panel()->stopActionByTag(kTagPanelMove);
    hud.panel()->runAction(MoveTo::create(2.f, fccpx2(161.f, 490.f)))->setTag(kTagPanelMove);
}

void PuzzleLayer::updateLevelUp() {
    if (InGameBar* bar = g_InGameBar) {
        bar->showDownBar(false);
    }
    texts.showBmpText(KLocalizedPicture("complete.png"), 1.f, 0.5f, 1.f, 1.5f);
    playScreenSound(Sound::LevelClear);
    runStageFlowCall(1.5f, [] { playScreenSound(Sound::Complete); });
    showPageOfLevel(pageSprite);

    const StageDelays delays(0.92f);
    for (int r = 0; r < kBoardRows; ++r) {
        for (int c = 0; c < kBoardColumns; ++c) {
            prepareDissolve(*this, c, r);
            const float wait = delays.at(c, r) * 0.1f + 1.5f;
            pageStones[r][c]->runAction(
                Sequence::create(DelayTime::create(wait), FadeIn::create(1.f), FadeOut::create(wait)));
            stoneSprites[r][c]->runAction(Sequence::create(DelayTime::create(wait), FadeOut::create(1.f),
                                                           CallFuncN::create(removeSpiritPictures)));
        }
    }
    retitleStageName(FadeIn::create(2.5f));
    slidePanelOff();
    runStageFlowCall(4.f, [this] { showResult(nullptr); });
}

void PuzzleLayer::dissolveLostBoard(bool gameOver) {
    if (InGameBar* bar = g_InGameBar) {
        bar->showDownBar(false);
    }
    texts.showBmpText(KLocalizedPicture("no_spirit.png"), 1.f, 0.5f, 1.f, gameOver ? 0.f : 1.5f);
    if (gameOver) {
        pageSprite->setVisible(true);
    } else {
        showPageOfLevel(pageSprite);
    }
    for (int r = 0; r < kBoardRows; ++r) {
        for (int c = 0; c < kBoardColumns; ++c) {
            prepareDissolve(*this, c, r);
            pageStones[r][c]->runAction(Sequence::create(FadeIn::create(1.f), FadeOut::create(1.f)));
            stoneSprites[r][c]->runAction(
                Sequence::create(FadeOut::create(1.f), CallFuncN::create(removeSpiritPictures)));
        }
    }
    if (gameOver) {
        retitleStageName(FadeTo::create(2.5f, 100));
        slidePanelOff();
    } else {
        slidePanelOff();
        retitleStageName(FadeTo::create(2.5f, 100));
    }
}

void PuzzleLayer::updateLevelFail() {
    dissolveLostBoard(false);
    hud.lifePointCrash(3.f);
    saveRecord(0, 0);
    runStageFlowCall(4.f, [this] { showResultFail(nullptr); });
}

void PuzzleLayer::updateGameOver() {
    // The game is lost: a Continue between now and the panel (or after the application stops)
    // must not bring it back, so the saved file forgets it, with the gold of the last try.
    if (keepsSavedGame()) {
        g_Data.savedGameExists = 0;
        MyData_SaveProgressAndGame();
    }
    dissolveLostBoard(true);
    saveRecord(0, 0);
    runStageFlowCall(2.5f, [this] { showResultOver(nullptr); });
}

void PuzzleLayer::openResultPanel(int kind) {
    const auto& make = GameOverlays::shared().makeResultPanel;
    if (!make) {
        return;
    }
    if (Node* panel = make(kind, pBody->chances)) {
        removeChildByTag(kTagResultPanel);
        addChild(panel, 11, kTagResultPanel);
    }
}

void PuzzleLayer::showResult(Node*) {
    if (launchMode == LaunchMode::Daily) {
        finishDaily(true);
        return;
    }
    if (pBody->M__TakeStageOpened()) {
        saveRecord(1, 1);
        openResultPanel(2);
    } else {
        saveRecord(0, 1);
        openResultPanel(0);
    }
}

void PuzzleLayer::showResultFail(Node*) {
    if (launchMode == LaunchMode::Daily) {
        // The daily stage has no panel between its chances: the same board comes again.
        levelRetry();
        return;
    }
    openResultPanel(1);
}

void PuzzleLayer::showResultOver(Node*) {
    if (launchMode == LaunchMode::Daily) {
        finishDaily(false);
        return;
    }
    openResultPanel(3);
}

void PuzzleLayer::finishDaily(bool cleared) {
    finishDailyRun(*pBody, cleared);
    if (const auto& leave = GameOverlays::shared().leaveToMenu) {
        leave(kDailyMenuPage);
    }
}

void PuzzleLayer::saveRecord(int cleared, int finished) {
    // The daily stage keeps records of its own; the statistics and leaderboards are the game's.
    if (launchMode == LaunchMode::Daily) {
        return;
    }
    KDataBase::sharedDataBase()->addNewRecord(makeLevelRecord(*pBody, g_Data.IsEasy(), cleared, finished));
}

void PuzzleLayer::doLevelCompleteBegin() {
    pBody->M__BeginNextLevel();
}

void PuzzleLayer::runPageTurn() {
    if (pageTurnTexture) {
        pageTurnTexture->removeFromParent();
        pageTurnTexture->release();
        pageTurnTexture = nullptr;
    }
    const float scale = g_Data.screenScale;
    pageTurnTexture = RenderTexture::create(static_cast<int>(320.f * scale), static_cast<int>(480.f * scale));
    if (pageTurnTexture) {
        pageTurnTexture->retain();
        // The texture's picture is centred on the node, so the node's place is the picture's centre.
        pageTurnTexture->getSprite()->setAnchorPoint({0.5f, 0.5f});
        pageTurnTexture->setPosition(fccpx2(160.f, 240.f));
        pageTurnTexture->getSprite()->setBlendFunc({BlendFactor::One, BlendFactor::OneMinusSrcAlpha});
        addChild(pageTurnTexture, 1);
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
    removeStamps(pageSprite);

    // Reduced motion: the old page fades out in the same time instead of curling away.
    const bool fade = pageTurnTexture && MyData_Option(PlayerOption::ReducedMotion);
    ActionPageTurn* turn = pageTurnTexture && !fade
                               ? ActionPageTurn::actionWithSize(kPageTurnTiles, kPageTurnTiles, kPageTurnTime)
                               : nullptr;
    if (turn) {
        turn->setBackTexture(pageBackTexture);
        pageTurnTexture->runAction(
            Sequence::create(turn, CallFuncN::create([this](Node* n) { endPageTurn(n); })));
    } else if (fade) {
        pageTurnTexture->getSprite()->runAction(Sequence::create(
            FadeOut::create(kPageTurnTime), CallFuncN::create([this](Node* n) { endPageTurn(n); })));
    }

    const uint32_t now = gameClockSeconds();
    pBody->M__PrepareForGame(now, now);
    updatePrepareForGame();
    if (!turn && !fade) {
        // Nothing can turn: the new page is simply there, and the level must still start.
        endPageTurn(nullptr);
    }
}

void PuzzleLayer::endPageTurn(Node*) {
    if (pageTurnTexture) {
        if (pageTurnTexture->getGrid()) {
            pageTurnTexture->setGrid(nullptr);
        }
        pageTurnTexture->setVisible(false);
    }
    pBody->M__StageGo();
}

void PuzzleLayer::levelRetry() {
    loopWait = false;
    storeCurrentLevel();
    removeStamps(pageSprite);
    pBody->M__RetryLevel(gameClockSeconds());
    updatePrepareForGame();
}

void PuzzleLayer::restartGame() {
    if (!pBody->M__Restart()) {
        return;
    }
    if (InGameBar* bar = g_InGameBar) {
        bar->initDownBar();
    }
    g_Data.chancesLeft = pBody->chances;
    hud.lifePointCrash(0.f);
    // The board being played goes at once: the new one, which the next frame draws into these
    // sprites, must show only through its appearance, not whole for a frame before it.
    for (auto& row : stoneSprites) {
        for (Sprite* stone : row) {
            stone->setOpacity(0);
            removeSpiritPictures(stone);
        }
    }
    if (SaveGame()) {
        MyData_SaveProgressAndGame();
    }
    levelRetry();
}

bool PuzzleLayer::SaveGame() {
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

void PuzzleLayer::LoadGame() {
    if (g_Data.savedGameExists) {
        pBody->Load(g_Data.savedBody);
    }
}

void PuzzleLayer::resumeSavedGame() {
    // A level up saves the stage-opened mark before the result panel consumes it; the resumed
    // game has no panel of that level to come, and the mark would make its next clear a stage clear.
    pBody->M__TakeStageOpened();
    if (pBody->stagePhase == StagePhase::Cleared) {
        pBody->M__AdvanceLevel();
        pBody->M__LimitChancesOfLevel();
        g_Data.chancesLeft = pBody->chances;
        storeCurrentLevel();
        const uint32_t now = gameClockSeconds();
        pBody->M__PrepareForGame(now, now);
        updatePrepareForGame();
        pBody->M__StageGo();
    } else if (pBody->stagePhase == StagePhase::Failed) {
        pBody->M__LimitChancesOfLevel();
        g_Data.chancesLeft = pBody->chances;
        levelRetry();
    } else {
        pBody->M__LimitChancesOfLevel();
        storeCurrentLevel();
        g_Data.chancesLeft = pBody->chances;
        g_MsgManager.PostLogicMsg(LogicMsgId::MSG_STAGE_CONTINUE);
        updatePrepareForGame();
    }
}

void PuzzleLayer::stopStageFlow() {
    // The layer's own delayed calls, the page and its ink marks and the result panel go with the
    // rest of the stage when it is cleared; these are the stage flow's alone.
    if (Sprite* panel = hud.panel()) {
        panel->stopActionByTag(kTagPanelMove);
    }
    if (TextLabel* text = stageNumberText(pageSprite)) {
        text->stopAllActions();
    }
    if (pageTurnTexture) {
        pageTurnTexture->removeFromParent();
        pageTurnTexture->release();
        pageTurnTexture = nullptr;
    }
}
