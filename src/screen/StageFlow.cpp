/*
 * Plays the animations around a level and leads from each level end to its result. build must run
 * first, because the other methods work on the page, ink marks and screen parts it stores. An
 * appearing board runs one animation per cell, and pendingStartAnims counts their ends, so that
 * the last one starts play or frees the in-game bar. A level end dissolves the stones into ink
 * and, after a fixed delay, a call on the screen shows the result. There the daily stage branches
 * off: it gets no result panel and no ordinary record.
 */
#include "screen/StageFlow.h"

#include <utility>

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/LevelBands.h"
#include "screen/ActionEnds.h"
#include "screen/BoardGeometry.h"
#include "screen/BoardView.h"
#include "screen/DailyRun.h"
#include "screen/GameOverlays.h"
#include "screen/LevelRecord.h"
#include "screen/PuzzleLayer.h"
#include "screen/ReleaseGate.h"
#include "screen/ScreenSound.h"
#include "screen/StageDelays.h"
#include "screen/StageEffects.h"
#include "screen/StageHud.h"
#include "screen/StageTexts.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"

using namespace engine;

namespace {

// Takes column then row, while pageStones is indexed row then column; loops that use both must
// keep the two orders apart.
const KPuzzleCell& cellAt(int col, int row) {
    return pBody->board.Cell(col, row);
}

// Where the score panel hangs from the top edge of the screen.
Point panelHangingPosition(const Sprite* panel) {
    // Half the panel's height below the screen's top edge, so a panel placed by its centre touches
    // the edge with its top.
    return {fvaluex2(161.f), fvaluex2(480.f) - panel->getContentSize().height / 2.f};
}

void showDownBar(bool shown) {
    // Without an in-game bar there is nothing to show or hide, and the call does nothing.
    if (InGameBar* bar = g_InGameBar) {
        bar->showDownBar(shown);
    }
}

}  // namespace

StageFlow::~StageFlow() {
    // Gives back the references that build and runPageTurn took with retain; either pointer may be
    // null.
    if (pageBackTexture) {
        pageBackTexture->release();
    }
    if (pageTurnTexture) {
        pageTurnTexture->release();
    }
}

void StageFlow::build(PuzzleLayer& screenNode, BoardView& stones, StageHud& stageHud, StageTexts& stageTexts,
                      StageEffects& stageEffects) {
    // These are borrowed: the flow never deletes them, so they must outlive its use of them.
    screen = &screenNode;
    board = &stones;
    hud = &stageHud;
    texts = &stageTexts;
    effects = &stageEffects;
    const float scale = g_Data.screenScale;
    pageBackTexture = TextureCache::shared().addImage(g_Data.runningArt().pageBack);
    if (pageBackTexture) {
        // The flow holds its own reference because the texture is needed later, as the back of
        // every turning page.
        pageBackTexture->retain();
    }

    pageSprite = Sprite::createWithSpriteFrameName("ig_page_01.png");
    if (!pageSprite) {
        // An empty sprite stands in when the frame is missing, since most methods here use
        // pageSprite without a null check.
        pageSprite = Sprite::create();
    }
    pageSprite->setScale(scale, scale);
    pageSprite->setPosition(fccpx2(160, 240));
    screen->addChild(pageSprite);

    TextLabel* stageText = TextLabel::create(" ", "TimesNewRomanPS-BoldMT", 64);
    stageText->setAnchorPoint({0.5f, 0.5f});
    stageText->setColor({127, 73, 6});
    // A child of the scaled page, so its place is given in page units, without fvaluex2.
    stageText->setPosition(175, 237.5f);
    pageSprite->addChild(stageText, 0, kTagStageNumber);

    // The ink marks lie where the stones do, in the page's own (unscaled) units.
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < kBoardColumns; ++col) {
            Sprite* ink = Sprite::create();
            ink->setPosition(cellCenterInDesignUnits(static_cast<float>(col), static_cast<float>(row)));
            ink->setOpacity(0);
            // As children of the page, the ink marks are also drawn into the page turn's texture
            // when the page is.
            pageSprite->addChild(ink);
            pageStones[row][col] = ink;
        }
    }
}

TextLabel* StageFlow::stageNumberText() const {
    return pageSprite ? dynamic_cast<TextLabel*>(pageSprite->getChildByTag(kTagStageNumber)) : nullptr;
}

// The page shown with the picture of the level.
void StageFlow::showPageOfLevel() {
    pageSprite->setVisible(true);
    // Three pages take turns by level: level 7 gives frame 1, level 9 frame 0.
    pageSprite->setDisplayFrameWithAnimationName("Pages", pBody->level % 3);
}

// The page as a new board finds it: still, whole and untinted.
void StageFlow::resetPage() {
    // Stopped before the opacity and colour are restored, or a running fade would go on changing
    // them.
    pageSprite->stopAllActions();
    showPageOfLevel();
    pageSprite->setOpacity(255);
    pageSprite->setColor({255, 255, 255});
}

bool StageFlow::keepsSavedGame() const {
    // Outside the lesson and the daily stage, the running game is the one Continue resumes.
    return screen->runMode() != LaunchMode::Lesson && !inDaily();
}

bool StageFlow::inDaily() const {
    return screen->runMode() == LaunchMode::Daily;
}

void StageFlow::changeLevelNumString(TextLabel* label) {
    if (!label) {
        return;
    }
    label->setString(stageName(pBody->level));
}

void StageFlow::showStageNumber(bool shown) {
    pageSprite->getChildByTag(kTagStageNumber)->setVisible(shown);
}

// Prepares the page, the texts and the snow but doesn't touch the stones; the two effect methods
// below bring those in.
void StageFlow::updatePrepareForGame() {
    resetPage();
    hud->showStageName();
    changeLevelNumString(stageNumberText());
    for (auto& row : pageStones) {
        for (Sprite* ink : row) {
            // A dissolve of the last level may still be fading its ink marks.
            ink->stopAllActions();
            ink->setOpacity(0);
        }
    }
    hud->updateNumberData(screen->inLesson());
    effects->updateBoardSnow();
}

void StageFlow::startBoardAppearance() {
    hud->panel()->stopActionByTag(kTagPanelMove);
    // Just above the top edge, which lies at 480, so that hangPanel can slide the panel down into
    // view.
    hud->panel()->setPosition(fccpx2(161.f, 490.f));
    effects->showSpirit();
    hud->updateLifePoint();
    effects->updateItemAndEffect();
    // Must equal the number of animations that report their end. Set too low, play would start
    // before the last stone is in; too high, it would never start.
    pendingStartAnims = kBoardCells;
    resetPage();
    retitleStageName(FadeOut::create(4.f));
}

void StageFlow::retitleStageName(Action* fade) {
    if (TextLabel* text = stageNumberText()) {
        changeLevelNumString(text);
        // The old fade is stopped first, or two fades would set the same opacity.
        text->stopAllActions();
        text->runAction(fade);
    }
}

void StageFlow::hangPanel(float seconds) {
    Sprite* panel = hud->panel();
    panel->stopActionByTag(kTagPanelMove);
    // The tag goes on the whole sequence, so stopping the slide also drops the showSpirit call at
    // its end.
    panel
        ->runAction(Sequence::create(MoveTo::create(seconds, panelHangingPosition(panel)),
                                     CallFunc::create([this] { effects->showSpirit(); })))
        ->setTag(kTagPanelMove);
}

void StageFlow::updatePrepareForGame_effectBegin() {
    startBoardAppearance();
    hud->showStageName();
    hangPanel(1.f);

    const StageDelays delays(0.98f);
    for (int r = 0; r < kBoardRows; ++r) {
        for (int c = 0; c < kBoardColumns; ++c) {
            const int colour = cellAt(c, r).colour;
            Sprite* stone = board->stone(c, r);
            Sprite* ink = pageStones[r][c];
            stone->setVisible(true);
            stone->setOpacity(0);
            stone->setPosition(cellCenter(static_cast<float>(c), static_cast<float>(r)));
            BoardView::updateCellImageDefault(colour, stone);
            ink->setVisible(true);
            ink->setOpacity(0);
            BoardView::updateCellImageGrey(colour, ink);
            // If the cell's delay is 10, wait is 1.0 s: the ink is full at 1.25 s and gone at 2.0
            // s, while the stone fades in from 1.25 s to 2.0 s. Both end together, so the ink's
            // last step can report for the stone as well.
            const float wait = delays.at(c, r) * 0.05f + 0.5f;
            ink->runAction(Sequence::create(DelayTime::create(wait), FadeIn::create(0.25f),
                                            FadeOut::create(0.75f),
                                            CallFunc::create([this] { endPrepareForGame(); })));
            stone->runAction(Sequence::create(DelayTime::create(wait + 0.25f), FadeIn::create(0.75f)));
            board->updateBoard_WithSpirit(c, r);
        }
    }
    showDownBar(true);
}

void StageFlow::updatePrepareForGame_effectContinue() {
    startBoardAppearance();

    const StageDelays delays(0.98f);
    for (int r = 0; r < kBoardRows; ++r) {
        for (int c = 0; c < kBoardColumns; ++c) {
            const KPuzzleCell& cell = cellAt(c, r);
            Sprite* stone = board->stone(c, r);
            // A resumed board may hold frozen stones, which must come back with their ice picture.
            // The level start above draws the default picture for every cell.
            if (cell.Has(CELL_FROZEN)) {
                BoardView::updateCellImageIce(cell.colour, stone);
            } else {
                BoardView::updateCellImageDefault(cell.colour, stone);
            }
            stone->setVisible(true);
            stone->setOpacity(0);
            stone->setScale(1.5f);
            stone->setPosition(cellCenter(static_cast<float>(c), static_cast<float>(r)));
            // No ink here: the stone shrinks from 1.5 to its normal size while it fades in, and
            // reports its own end. A delay of 10 starts it at 0.7 s and ends it at 2.2 s.
            stone->runAction(
                Sequence::create(DelayTime::create(delays.at(c, r) * 0.05f + 0.2f),
                                 Spawn::create(EaseElasticOut::create(ScaleTo::create(1.5f, 1.f)),
                                               EaseInOut::create(FadeIn::create(1.5f), 3.f)),
                                 CallFunc::create([this] { endContinueGame(); })));
            board->updateBoard_WithSpirit(c, r);
        }
    }

    hangPanel(2.f);
    showDownBar(true);
}

// One release gate each: the last stone in starts play, or gives the in-game bar back.
void StageFlow::endPrepareForGame() {
    if (lastOfBatch(pendingStartAnims)) {
        pBody->M__StartGame();
    }
}

void StageFlow::endContinueGame() {
    // lastOfBatch comes first in the test, so each end is counted even when there is no bar.
    if (lastOfBatch(pendingStartAnims) && g_InGameBar) {
        g_InGameBar->setTouchEnabled(true);
    }
}

// Every stone shown as it lies, with its grey ink copy on the page invisible, ready to dissolve.
void StageFlow::prepareDissolve(int col, int row) {
    const int colour = cellAt(col, row).colour;
    Sprite* stone = board->stone(col, row);
    Sprite* ink = pageStones[row][col];
    stone->setVisible(true);
    stone->setOpacity(255);
    stone->setPosition(cellCenter(static_cast<float>(col), static_cast<float>(row)));
    BoardView::updateCellImageDefault(colour, stone);
    // An ink mark still fading from the board's appearance would otherwise keep changing the
    // opacity set below.
    ink->stopAllActions();
    ink->setOpacity(0);
    ink->setVisible(true);
    BoardView::updateCellImageGrey(colour, ink);
}

void StageFlow::runStageFlowCall(float delay, std::function<void()> call) {
    // On the screen, so that leaving the stage (which stops the screen's actions) drops the call.
    screen->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create(std::move(call))));
}

void StageFlow::slidePanelOff() {
    hud->panel()->stopActionByTag(kTagPanelMove);
    // Moves to the place where startBoardAppearance puts the panel, and under the same tag, so a
    // later hangPanel can stop this slide.
    hud->panel()->runAction(MoveTo::create(2.f, fccpx2(161.f, 490.f)))->setTag(kTagPanelMove);
}

void StageFlow::updateLevelUp() {
    showDownBar(false);
    texts->showBmpText(KLocalizedPicture("complete.png"), 1.f, 0.5f, 1.f, 1.5f);
    playScreenSound(Sound::LevelClear);
    runStageFlowCall(1.5f, [] { playScreenSound(Sound::Complete); });
    showPageOfLevel();

    const StageDelays delays(0.92f);
    for (int r = 0; r < kBoardRows; ++r) {
        for (int c = 0; c < kBoardColumns; ++c) {
            prepareDissolve(c, r);
            // The fade out also lasts wait seconds, so marks that come later linger longer. With a
            // delay of 10, wait is 2.5 s: the ink is full at 3.5 s and gone at 6.0 s.
            const float wait = delays.at(c, r) * 0.1f + 1.5f;
            pageStones[r][c]->runAction(
                Sequence::create(DelayTime::create(wait), FadeIn::create(1.f), FadeOut::create(wait)));
            // The spirit pictures go only after the stone has faded; CallFuncN hands the stone
            // itself to removeSpiritPictures.
            board->stone(c, r)->runAction(Sequence::create(DelayTime::create(wait), FadeOut::create(1.f),
                                                           CallFuncN::create(removeSpiritPictures)));
        }
    }
    retitleStageName(FadeIn::create(2.5f));
    slidePanelOff();
    // A fixed time, not tied to the dissolve: late ink marks may still be fading when the result
    // comes.
    runStageFlowCall(4.f, [this] { showResult(); });
}

void StageFlow::dissolveLostBoard(bool gameOver) {
    showDownBar(false);
    texts->showBmpText(KLocalizedPicture("no_spirit.png"), 1.f, 0.5f, 1.f, gameOver ? 0.f : 1.5f);
    if (gameOver) {
        // A lost game keeps the page frame already showing instead of picking the level's again.
        pageSprite->setVisible(true);
    } else {
        showPageOfLevel();
    }
    for (int r = 0; r < kBoardRows; ++r) {
        for (int c = 0; c < kBoardColumns; ++c) {
            prepareDissolve(c, r);
            // Unlike a cleared board, all cells dissolve at once, and the ink is gone after 2 s,
            // before either result call comes.
            pageStones[r][c]->runAction(Sequence::create(FadeIn::create(1.f), FadeOut::create(1.f)));
            board->stone(c, r)->runAction(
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

void StageFlow::updateLevelFail() {
    dissolveLostBoard(false);
    hud->lifePointCrash(3.f);
    // A failed try is recorded at once; a cleared level waits for showResult, which knows whether
    // a stage was opened.
    saveRecord(0, 0);
    runStageFlowCall(4.f, [this] { showResultFail(); });
}

void StageFlow::updateGameOver() {
    // The game is lost: a Continue between now and the panel (or after the application stops)
    // must not bring it back, so the saved file forgets it, with the gold of the last try.
    if (keepsSavedGame()) {
        g_Data.savedGameExists = 0;
        MyData_SaveProgressAndGame();
    }
    dissolveLostBoard(true);
    saveRecord(0, 0);
    runStageFlowCall(2.5f, [this] { showResultOver(); });
}

// The callers pass 0 for a cleared level, 1 for a failed one, 2 for a clear that opened a stage
// and 3 for a lost game.
void StageFlow::openResultPanel(int kind) {
    const auto& make = GameOverlays::shared().makeResultPanel;
    if (!make) {
        return;
    }
    if (Node* panel = make(kind, pBody->chances)) {
        // The old panel goes only once a new one exists, so a maker that returns null leaves the
        // screen as it was.
        screen->removeChildByTag(PuzzleLayer::kTagResultPanel);
        screen->addChild(panel, 11, PuzzleLayer::kTagResultPanel);
    }
}

void StageFlow::showResult() {
    // Leaves before the stage-opened mark is taken and before any panel is made.
    if (inDaily()) {
        finishDaily(true);
        return;
    }
    // Taking the mark also uses it up, so it is asked once and the answer decides both the record
    // and the panel.
    if (pBody->M__TakeStageOpened()) {
        saveRecord(1, 1);
        openResultPanel(2);
    } else {
        saveRecord(0, 1);
        openResultPanel(0);
    }
}

void StageFlow::showResultFail() {
    if (inDaily()) {
        // The daily stage has no panel between its chances: the same board comes again.
        levelRetry();
        return;
    }
    openResultPanel(1);
}

void StageFlow::showResultOver() {
    if (inDaily()) {
        finishDaily(false);
        return;
    }
    // Only the panel is left to do: updateGameOver has already written the record and dropped the
    // saved game.
    openResultPanel(3);
}

void StageFlow::finishDaily(bool cleared) {
    // The result is stored before the page opens, because that page shows it.
    finishDailyRun(*pBody, cleared);
    returnToDailyPage();
}

void StageFlow::saveRecord(int cleared, int finished) {
    // The daily stage keeps records of its own; the statistics and leaderboards are the game's.
    if (inDaily()) {
        return;
    }
    // The record is read from the body as it stands, so it must be made before the body moves on
    // to another level. A clear that opens a stage passes 1, 1, an ordinary clear 0, 1 and a
    // failed or lost level 0, 0.
    KDataBase::sharedDataBase()->addNewRecord(makeLevelRecord(*pBody, g_Data.IsEasy(), cleared, finished));
}
