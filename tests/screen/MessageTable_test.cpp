// Every message id of the game screen's table, handled on a live stage: what the player sees and
// hears (the node, its picture or text, the sound number) and what the body is told back.
#include <functional>
#include <string>
#include <vector>

#include "../support/PuzzleLayerProbe.h"
#include "StageWorld.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/TextLabel.h"
#include "screen/BoardGeometry.h"

namespace stagetest {
namespace {

using engine::Sprite;

// Sends one message at a time through the game screen and checks what it changed. A row of the
// table holds the message with its arguments, a setup that writes the starting state into pBody
// and the sprites, and a check. The parameterised test starts a stage, runs the setup, clears the
// recorded sounds, posts the message, runs the frame loop once and hands the sounds to the check.
// Time does not pass in that one loop call, so checks of animations step the director themselves.
// The last test posts ids that have no handler and expects an emptied queue and an unchanged
// screen.
struct Case {
    const char* name;
    LogicMsgId id;
    uint16_t p1;
    uint32_t p2;
    uint32_t p3;
    // Runs before the sounds are cleared, so a setup may send messages of its own without
    // disturbing the check.
    std::function<void()> setup;
    std::function<void(const std::vector<Sound>& sounds)> check;
};

KPuzzleCell& cell(int col, int row) {
    return pBody->board.Cell(col, row);
}

// Looks at the picture on the sprite, not at the colour in the cell, so it also tells when the two
// differ.
bool shows(Sprite* s, const char* frame) {
    return s->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName(frame));
}

// Counts by tag, because the batch node holds other children besides the fragments.
int fragments() {
    int n = 0;
    for (engine::Node* child : PuzzleLayerProbe::board(*StageTest::layer()).batch()->getChildren()) {
        n += child->getTag() == BoardView::kTagFragment ? 1 : 0;
    }
    return n;
}

bool contains(const std::vector<Sound>& sounds, Sound n) {
    for (Sound s : sounds) {
        if (s == n) {
            return true;
        }
    }
    return false;
}

// Moves the whole scene on by n frames, which runs actions and their callbacks. The checks use it
// to reach the end of an animation.
void steps(int n) {
    engine::Director::shared().stepFrames(n, kFrame);
}

// A line of four stones of colour 1 along the bottom row, marked as crashed, with its pass counters.
void crashedBottomLine(int stones, int tuple, int combo) {
    // `stones` sets the length of the line. With 3, columns 0 to 2 get colour 1 and the matched
    // flag, while columns 3 and 4 get colour 2 and lose the flag, so the line ends exactly there.
    for (int col = 0; col < 5; ++col) {
        KPuzzleCell& c = cell(col, 6);
        c.SetColour(col < stones ? 1 : 2);
        c.flags = static_cast<uint16_t>(col < stones ? c.flags | CELL_MATCHED : c.flags & ~CELL_MATCHED);
    }
    // Index 1 is the colour given to the line above.
    pBody->board.lineCount[1] = static_cast<uint8_t>(tuple);
    pBody->board.passMana[1] = 2.f;
    pBody->board.comboCount = static_cast<uint8_t>(combo);
}

// The table is built on the first call, which comes while the tests are being registered and
// before any of them runs. Rows may therefore hold only plain values and lambdas; anything that
// needs the live stage belongs inside setup or check. The effect turn rows at its end sit on the
// borders: 7 mana is just below the first praise, and 8, 16 and 32 are the lowest values tested
// for each word.
const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"select: cursor and wobble on the selected stone", LogicMsgId::MSG_SELECT_RUNE, 0, 2, 3,
         [] {
             // The handler goes by this flag and the selected cell in the body. The row that
             // clears the flag gets the sound alone.
             pBody->stateFlags |= BODY_SELECTED;
             pBody->selCol = 2;
             pBody->selRow = 3;
         },
         [](const std::vector<Sound>& sounds) {
             PuzzleLayer* l = StageTest::layer();
             EXPECT_TRUE(PuzzleLayerProbe::cursor(*l)->isVisible());
             EXPECT_EQ(PuzzleLayerProbe::cursor(*l)->getPosition().x, cellCenter(2, 3).x);
             EXPECT_NE(PuzzleLayerProbe::selectWobble(*l), nullptr);
             EXPECT_GT(StageTest::stone(2, 3)->getNumberOfRunningActions(), 0);
             EXPECT_EQ(sounds, std::vector<Sound>{Sound::RuneSelect});
         }},
        {"select of an iced stone: cursor, no wobble", LogicMsgId::MSG_SELECT_RUNE, 0, 2, 3,
         [] {
             pBody->stateFlags |= BODY_SELECTED;
             pBody->selCol = 2;
             pBody->selRow = 3;
             // The only difference from the row before, so the missing wobble is due to the ice.
             cell(2, 3).flags |= CELL_FROZEN;
         },
         [](const std::vector<Sound>& sounds) {
             EXPECT_TRUE(PuzzleLayerProbe::cursor(*StageTest::layer())->isVisible());
             EXPECT_EQ(PuzzleLayerProbe::selectWobble(*StageTest::layer()), nullptr);
             EXPECT_EQ(sounds, std::vector<Sound>{Sound::RuneSelect});
         }},
        {"select without a selection: only the sound", LogicMsgId::MSG_SELECT_RUNE, 0, 0, 0,
         [] { pBody->stateFlags &= ~BODY_SELECTED; },
         [](const std::vector<Sound>& sounds) {
             EXPECT_FALSE(PuzzleLayerProbe::cursor(*StageTest::layer())->isVisible());
             EXPECT_EQ(PuzzleLayerProbe::selectWobble(*StageTest::layer()), nullptr);
             EXPECT_EQ(sounds, std::vector<Sound>{Sound::RuneSelect});
         }},
        {"deselect: cursor hidden, wobble stopped and cleared, stone upright", LogicMsgId::MSG_DESELECT, 0, 0,
         0,
         [] {
             pBody->stateFlags |= BODY_SELECTED;
             pBody->selCol = 1;
             pBody->selRow = 1;
             // A real selection is made first, and ten frames let the wobble turn the stone.
             // Without them the check for rotation 0 would pass on a stone that had never moved.
             g_MsgManager.PostLogicMsg(LogicMsgId::MSG_SELECT_RUNE);
             PuzzleLayerProbe::runFrameLoop(*StageTest::layer());
             steps(10);
         },
         [](const std::vector<Sound>&) {
             PuzzleLayer* l = StageTest::layer();
             EXPECT_FALSE(PuzzleLayerProbe::cursor(*l)->isVisible());
             EXPECT_EQ(PuzzleLayerProbe::selectWobble(*l), nullptr);
             EXPECT_EQ(StageTest::stone(1, 1)->getNumberOfRunningActions(), 0);
             EXPECT_EQ(StageTest::stone(1, 1)->getRotation(), 0.f);
         }},
        {"swap start: both stones trade places in 0.16 s, then the swap wait is released",
         LogicMsgId::MSG_SWAP_START, 0, 0, 0,
         [] {
             pBody->swapFromCol = 1;
             pBody->swapFromRow = 1;
             pBody->swapToCol = 2;
             pBody->swapToRow = 1;
             // Starts at 0 so that the release value seen later must have been written when the
             // swap ended.
             pBody->swapTimer = 0.f;
         },
         [](const std::vector<Sound>&) {
             PuzzleLayer* l = StageTest::layer();
             // One pending change for each of the two moving stones.
             EXPECT_EQ(PuzzleLayerProbe::pendingChanges(*l), 2);
             // Ten frames are enough for the 0.16 s move.
             steps(10);
             // The sprites are still looked up by their old cells, so the stone of column 1 is
             // expected at the centre of column 2, and the other way round.
             EXPECT_FLOAT_EQ(StageTest::stone(1, 1)->getPosition().x, cellCenter(2, 1).x);
             EXPECT_FLOAT_EQ(StageTest::stone(2, 1)->getPosition().x, cellCenter(1, 1).x);
             EXPECT_FLOAT_EQ(pBody->swapTimer, kSwapRelease);
         }},
        {"match check: every stone redrawn on its cell", LogicMsgId::MSG_MATCH_CHECK, 0, 0, 0,
         [] {
             // Only the sprite is changed, not the cell, so that screen and board disagree before
             // the message.
             Sprite* s = StageTest::stone(0, 0);
             s->setPosition(1, 1);
             s->setDisplayFrameName("y_1.png");
         },
         [](const std::vector<Sound>&) { EXPECT_TRUE(StageTest::boardAgrees()); }},
        {"board refresh after an item dropped the selection: board redrawn, cursor gone",
         LogicMsgId::MSG_BOARD_REFRESH, static_cast<uint16_t>(RefreshCause::Paint), 0, 0,
         [] {
             pBody->stateFlags |= BODY_SELECTED;
             pBody->selCol = 0;
             pBody->selRow = 0;
             // Lets the screen show the cursor and start the wobble. The flag is then dropped in
             // the body without a deselect message, so the refresh has to find out by itself that
             // the selection is gone.
             g_MsgManager.PostLogicMsg(LogicMsgId::MSG_SELECT_RUNE);
             PuzzleLayerProbe::runFrameLoop(*StageTest::layer());
             pBody->stateFlags &= ~BODY_SELECTED;
             // A displaced stone, to show that the refresh also redraws the board.
             StageTest::stone(2, 2)->setPosition(0, 0);
         },
         [](const std::vector<Sound>&) {
             EXPECT_FALSE(PuzzleLayerProbe::cursor(*StageTest::layer())->isVisible());
             EXPECT_EQ(PuzzleLayerProbe::selectWobble(*StageTest::layer()), nullptr);
             EXPECT_TRUE(StageTest::boardAgrees());
         }},
        {"crash start of four stones: mana sound, twenty fragments, crash wait released",
         LogicMsgId::MSG_CRASH_START, 0, 0, 0, [] { crashedBottomLine(4, 1, 1); },
         [](const std::vector<Sound>& sounds) {
             EXPECT_EQ(sounds, std::vector<Sound>{Sound::Matched});
             // Each crashed stone breaks into five fragments: 4 * 5 = 20.
             EXPECT_EQ(fragments(), 20);
             // The wait counts fragments, not stones. It is released only after they have gone.
             EXPECT_EQ(PuzzleLayerProbe::pendingCrashes(*StageTest::layer()), 20);
             steps(21);
             EXPECT_EQ(fragments(), 0);
             EXPECT_FLOAT_EQ(pBody->crashTimer, kCrashRelease);
         }},
        {"crash start of a double in a combo: both words and their sounds", LogicMsgId::MSG_CRASH_START, 0, 0,
         0, [] { crashedBottomLine(5, 2, 2); },
         [](const std::vector<Sound>& sounds) {
             // The comparison includes the order: the double's sound comes before the combo's, and
             // each follows its own mana sound. The row above, with both counters at 1, gets
             // neither word.
             EXPECT_EQ(sounds,
                       (std::vector<Sound>{Sound::Matched, Sound::Cross2, Sound::Matched, Sound::Combo1}));
         }},
        {"crash start of three stones: no sound, no word", LogicMsgId::MSG_CRASH_START, 0, 0, 0,
         [] { crashedBottomLine(3, 1, 1); },
         [](const std::vector<Sound>& sounds) {
             EXPECT_TRUE(sounds.empty());
             // The stones still break, 3 * 5 = 15 fragments, although nothing is heard.
             EXPECT_EQ(fragments(), 15);
         }},
        {"drop start: the fall counter starts at 0", LogicMsgId::MSG_DROP_START, 0, 0, 0,
         [] { PuzzleLayerProbe::setPendingFalls(*StageTest::layer(), 5); },
         [](const std::vector<Sound>&) {
             // The setup left 5 in the counter, so 0 shows that the message resets it.
             EXPECT_EQ(PuzzleLayerProbe::pendingFalls(*StageTest::layer()), 0);
         }},
        {"drop end: fallen stones snap to their cells, the drop sound", LogicMsgId::MSG_DROP_END, 0, 0, 0,
         [] {
             // The flag marks the stone as having fallen, and the wrong position gives the handler
             // something to snap back.
             cell(2, 2).flags |= CELL_FALLING;
             StageTest::stone(2, 2)->setPosition(3, 3);
         },
         [](const std::vector<Sound>& sounds) {
             EXPECT_TRUE(contains(sounds, Sound::RuneDrop));
             // The flag must be cleared as well, or the cell would still count as falling after
             // the drop has ended.
             EXPECT_FALSE(cell(2, 2).Has(CELL_FALLING));
             EXPECT_TRUE(StageTest::boardAgrees());
         }},
        {"crash end: crashed stones hidden and kept as spares of their column", LogicMsgId::MSG_CRASH_END, 0,
         0, 0,
         [] {
             PuzzleLayer* l = StageTest::layer();
             // All spare slots of column 1 are emptied, so the crashed stone is expected in slot
             // 0.
             for (int slot = 0; slot < kBoardRows; ++slot) {
                 PuzzleLayerProbe::setSpareStone(*l, 1, slot, nullptr);
             }
             cell(1, 4).flags |= CELL_MATCHED;
         },
         [](const std::vector<Sound>&) {
             PuzzleLayer* l = StageTest::layer();
             EXPECT_FALSE(StageTest::stone(1, 4)->isVisible());
             // The sprite is kept, not destroyed: the spare slot and the cell refer to the same
             // hidden stone.
             EXPECT_EQ(PuzzleLayerProbe::spareStone(*l, 1, 0), StageTest::stone(1, 4));
         }},
        {"mana income: the score text shows the mana", LogicMsgId::MSG_MANA_INCOME, 0, 60, 1,
         [] { pBody->mana = 7.f; },
         [](const std::vector<Sound>& sounds) {
             // Mana is shown times 100, so 7 appears as 700. The search accepts any text around
             // the number.
             EXPECT_NE(PuzzleLayerProbe::hudPieces(*StageTest::layer()).manaLabel->getString().find("700"),
                       std::string::npos);
             EXPECT_TRUE(sounds.empty());
         }},
        {"swap done: the change sound, stones back on their cells", LogicMsgId::MSG_SWAP_DONE, 0, 0, 0,
         [] { StageTest::stone(1, 0)->setPosition(5, 5); },
         [](const std::vector<Sound>& sounds) {
             EXPECT_TRUE(contains(sounds, Sound::RuneChange));
             // The second argument is 0 here. The next row sends 1 and expects the snow sound too.
             EXPECT_FALSE(contains(sounds, Sound::PenaltySnow));
             EXPECT_TRUE(StageTest::boardAgrees());
         }},
        {"swap done at the ice-storm move: also the snow sound", LogicMsgId::MSG_SWAP_DONE, 0, 1, 0, [] {},
         [](const std::vector<Sound>& sounds) {
             EXPECT_TRUE(contains(sounds, Sound::RuneChange));
             EXPECT_TRUE(contains(sounds, Sound::PenaltySnow));
         }},
        {"show step: the line being shown (entry showIndex - 1) shakes with crash pictures",
         LogicMsgId::MSG_MATCH_SHOW_STEP, 0, 0, 0,
         [] {
             // Five stones get the colour but the line covers only four, so the stone in column 4
             // must stay still.
             for (int col = 0; col < 5; ++col) {
                 cell(col, 5).SetColour(3);
             }
             // The first four numbers are the two ends of the line: column 0, row 5 to column 3,
             // row 5. The second entry runs down column 0 from row 0 to row 3.
             pBody->board.showList[0] = {0, 5, 3, 5, 0, 4, 0};
             pBody->board.showList[1] = {0, 0, 0, 3, 1, 4, 0};
             pBody->board.showCount = 2;
             // Index 1 stands for entry 0, the bottom line. Entry 1 is not shown yet, which is why
             // the stone at column 0, row 1 must be at rest.
             pBody->showIndex = 1;
         },
         [](const std::vector<Sound>&) {
             for (int col = 0; col < 4; ++col) {
                 EXPECT_TRUE(shows(StageTest::stone(col, 5), "kenaz_e_001.png")) << col;
                 EXPECT_GT(StageTest::stone(col, 5)->getNumberOfRunningActions(), 0) << col;
             }
             EXPECT_EQ(StageTest::stone(4, 5)->getNumberOfRunningActions(), 0);
             EXPECT_EQ(StageTest::stone(0, 1)->getNumberOfRunningActions(), 0);
         }},
        {"show step of a down-left line: every stone from the top right shakes",
         LogicMsgId::MSG_MATCH_SHOW_STEP, 0, 0, 0,
         [] {
             // Colours the cells (3, 0), (2, 1), (1, 2) and (0, 3).
             for (int i = 0; i < 4; ++i) {
                 cell(3 - i, i).SetColour(0);
             }
             // The line starts at its top right end, so the column goes down while the row goes
             // up. Walking it with a growing column would miss three of the four stones.
             pBody->board.showList[0] = {3, 0, 0, 3, 3, 4, 0};
             pBody->board.showCount = 1;
             pBody->showIndex = 1;
         },
         [](const std::vector<Sound>&) {
             for (int i = 0; i < 4; ++i) {
                 EXPECT_TRUE(shows(StageTest::stone(3 - i, i), "daguz_e_001.png")) << i;
             }
         }},
        {"show step past the list: nothing shakes", LogicMsgId::MSG_MATCH_SHOW_STEP, 0, 0, 0,
         [] {
             // Index 2 stands for entry 1, but the list has only entry 0.
             pBody->board.showCount = 1;
             pBody->showIndex = 2;
         },
         [](const std::vector<Sound>&) { EXPECT_TRUE(StageTest::boardAgrees()); }},
        {"cell fall from above: a spare stone drops in over 0.15 s and releases the fall wait",
         LogicMsgId::MSG_CELL_FALL, 1, PackFall(2, -1, 2, 0), 0,
         [] {
             PuzzleLayer* l = StageTest::layer();
             // Set to 0 so that the one falling stone gives exactly 1.
             PuzzleLayerProbe::setPendingFalls(*l, 0);
             // The spare is the sprite that already belongs to this cell, so the check can find
             // the falling stone by its cell.
             PuzzleLayerProbe::setSpareStone(*l, 2, 0, StageTest::stone(2, 0));
             pBody->fallTimer = 0.f;
         },
         [](const std::vector<Sound>&) {
             PuzzleLayer* l = StageTest::layer();
             Sprite* s = StageTest::stone(2, 0);
             EXPECT_TRUE(shows(s, "laguz.png"));
             // The packed move goes from row -1 to row 0 of column 2, so the stone starts one cell
             // above the board.
             EXPECT_FLOAT_EQ(s->getPosition().y, cellCenter(2, -1).y);
             EXPECT_EQ(PuzzleLayerProbe::pendingFalls(*l), 1);
             // The fall ends on the ninth frame: after eight the timer is still 0, and one more
             // step lands the stone and releases the wait.
             steps(8);
             EXPECT_FLOAT_EQ(pBody->fallTimer, 0.f);
             steps(1);
             EXPECT_FLOAT_EQ(s->getPosition().y, cellCenter(2, 0).y);
             EXPECT_FLOAT_EQ(pBody->fallTimer, kFallRelease);
         }},
        {"stage on: the stage music from its start", LogicMsgId::MSG_STAGE_ON, 0, 0, 0, [] {},
         [](const std::vector<Sound>& sounds) { EXPECT_TRUE(contains(sounds, Sound::MusicGame)); }},
        {"stage continue: the stage music from its start", LogicMsgId::MSG_STAGE_CONTINUE, 0, 0, 0, [] {},
         [](const std::vector<Sound>& sounds) { EXPECT_TRUE(contains(sounds, Sound::MusicGame)); }},
        {"start game: the go sound, the start picture, the bar's touches on", LogicMsgId::MSG_START_GAME, 0,
         0, 0, [] { g_InGameBar->setTouchEnabled(false); },
         [](const std::vector<Sound>& sounds) {
             EXPECT_TRUE(contains(sounds, Sound::LevelGo));
             EXPECT_NE(StageTest::layer()->getChildByTag(PuzzleLayer::kTagBmpText), nullptr);
             // The setup turned the touches off, so the message must have turned them on.
             EXPECT_TRUE(g_InGameBar->isTouchEnabled());
         }},
        {"level up: the music stops", LogicMsgId::MSG_LEVEL_UP, 0, 0, 0, [] {},
         [](const std::vector<Sound>& sounds) {
             EXPECT_FALSE(engine::AudioPlayer::shared().isBackgroundMusicPlaying());
             // Level up and level fail both stop the music; the failure sound is what tells them
             // apart.
             EXPECT_FALSE(contains(sounds, Sound::LevelFailed));
         }},
        {"level fail: the music stops, the failure sound", LogicMsgId::MSG_LEVEL_FAIL, 0, 0, 0, [] {},
         [](const std::vector<Sound>& sounds) {
             EXPECT_FALSE(engine::AudioPlayer::shared().isBackgroundMusicPlaying());
             EXPECT_TRUE(contains(sounds, Sound::LevelFailed));
         }},
        {"spirit gathered: the frame holds the messages behind it until the spirits have flown",
         LogicMsgId::MSG_SPIRIT_GATHERED, 2, 1, 1,
         [] {
             // The cell and the message agree: a spirit of colour 2 at column 1, row 1.
             cell(1, 1).SetColour(2);
             cell(1, 1).flags |= CELL_SPIRIT;
             cell(1, 1).value = 3;
         },
         [](const std::vector<Sound>&) {
             PuzzleLayer* l = StageTest::layer();
             // Leaves only this lambda when it fails. Without the wait the steps below would prove
             // nothing.
             ASSERT_TRUE(PuzzleLayerProbe::gatherWait(*l));
             g_MsgManager.PostLogicMsg(LogicMsgId::MSG_DROP_START);
             PuzzleLayerProbe::runFrameLoop(*l);
             // The frame loop ran, yet the drop message is still queued behind the wait.
             EXPECT_EQ(g_MsgManager.Count(), 1);
             EXPECT_TRUE(StageTest::runUntil([l] { return !PuzzleLayerProbe::gatherWait(*l); }, 5.f));
             // The wait may end after the frame loop of that frame has run, so one more frame
             // gives the loop a chance to take the held message.
             steps(1);
             EXPECT_TRUE(g_MsgManager.IsEmpty());
         }},
        {"spirit created: the spirit picture on its stone", LogicMsgId::MSG_SPIRIT_CREATED, 3, 1, 1,
         [] {
             // The picture is expected as a child of the stone's sprite with tag 1, so it moves
             // along with the stone.
             cell(1, 1).flags |= CELL_SPIRIT;
             cell(1, 1).value = 3;
         },
         [](const std::vector<Sound>&) { EXPECT_NE(StageTest::stone(1, 1)->getChildByTag(1), nullptr); }},
        {"turn end after ice: the ice sound and one achievement bit", LogicMsgId::MSG_TURN_END, 0, 1, 0,
         [] { pBody->iceAccum = 150; },
         [](const std::vector<Sound>& sounds) {
             EXPECT_TRUE(contains(sounds, Sound::PenaltyIce));
             // With 150 ice gathered the first bit is set and the second is not.
             EXPECT_TRUE(pBody->stateFlags & 0x10000);
             EXPECT_FALSE(pBody->stateFlags & 0x20000);
         }},
        {"turn end without ice: no ice sound", LogicMsgId::MSG_TURN_END, 0, 0, 0,
         [] { pBody->iceAccum = 150; },
         [](const std::vector<Sound>& sounds) {
             EXPECT_FALSE(contains(sounds, Sound::PenaltyIce));
             // The gathered ice is the same 150 as in the row above, so the bit also depends on
             // the message reporting ice, not on the total alone.
             EXPECT_FALSE(pBody->stateFlags & 0x10000);
         }},
        {"game over: the failure sound, and the saved game can no longer be continued",
         LogicMsgId::MSG_GAME_OVER, 0, 0, 0, [] { g_Data.savedGameExists = 1; },
         [](const std::vector<Sound>& sounds) {
             EXPECT_TRUE(contains(sounds, Sound::LevelFailed));
             // The setup set this to 1, so the 0 comes from the handler.
             EXPECT_EQ(g_Data.savedGameExists, 0);
         }},
        {"item used: the running effect's icon on the score panel", LogicMsgId::MSG_ITEM_USED,
         ITEM_DOUBLE_MANA, 0, 0, [] { pBody->InsertEffect(ITEM_DOUBLE_MANA, 3); },
         [](const std::vector<Sound>&) {
             // Tag 400 is the icon of the first running effect.
             EXPECT_NE(PuzzleLayerProbe::hudPieces(*StageTest::layer()).panel->getChildByTag(400), nullptr);
         }},
        {"wind of change: the swap wait released at once, the shuffled board drawn",
         LogicMsgId::MSG_WIND_OF_CHANGE, 0, 0, 0, [] { pBody->swapTimer = 0.f; },
         [](const std::vector<Sound>&) {
             // No frames are stepped here: the wait must be released while the message is being
             // handled, not at the end of an animation.
             EXPECT_FLOAT_EQ(pBody->swapTimer, kSwapRelease);
             EXPECT_TRUE(StageTest::boardAgrees());
         }},
        {"ice-storm warning: the snow on the screen", LogicMsgId::MSG_ICE_STORM_WARNING, 0, 0, 0,
         [] { pBody->stateFlags |= BODY_ICE_STORM; },
         [](const std::vector<Sound>&) {
             PuzzleLayer* l = StageTest::layer();
             bool snow = false;
             // One node among these five tags is enough to count as snow.
             for (int tag = 601; tag <= 605; ++tag) {
                 snow = snow || l->getChildByTag(tag) != nullptr;
             }
             EXPECT_TRUE(snow);
         }},
        {"effect turn of 7 mana: no praise", LogicMsgId::MSG_EFFECT_TURN, 0, 7, 0, [] {},
         [](const std::vector<Sound>& sounds) { EXPECT_TRUE(sounds.empty()); }},
        {"effect turn of 8 mana: good", LogicMsgId::MSG_EFFECT_TURN, 0, 8, 0, [] {},
         [](const std::vector<Sound>& sounds) { EXPECT_EQ(sounds, std::vector<Sound>{Sound::Good}); }},
        {"effect turn of 16 mana: excellent", LogicMsgId::MSG_EFFECT_TURN, 0, 16, 0, [] {},
         [](const std::vector<Sound>& sounds) { EXPECT_EQ(sounds, std::vector<Sound>{Sound::Excellent}); }},
        {"effect turn of 32 mana: amazing", LogicMsgId::MSG_EFFECT_TURN, 0, 32, 0, [] {},
         [](const std::vector<Sound>& sounds) { EXPECT_EQ(sounds, std::vector<Sound>{Sound::Amazing}); }},
    };
    return table;
}

// The parameter is an index into the table, so the row's name is added to failures by the trace in
// the test.
class MessageTable : public StageTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(MessageTable, HandlerShowsItsResult) {
    const Case& c = cases()[GetParam()];
    SCOPED_TRACE(c.name);
    // Setups write straight into the body and the sprites, which all rows share, so each row
    // starts its own stage first.
    startStage(3, 1700001000u);
    c.setup();
    // Must come after the setup: the deselect row, for example, already plays the selection sound
    // there.
    sounds_.clear();
    g_MsgManager.PostLogicMsg(c.id, c.p1, c.p2, c.p3);
    // One pass handles the message, and the check then sees the state before any animation has
    // moved on.
    PuzzleLayerProbe::runFrameLoop(*layer());
    c.check(sounds_);
}

// The end of the range is excluded, so the indices are exactly those of the table, and a new row
// is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(EveryMessage, MessageTable, ::testing::Range<size_t>(0, cases().size()));

TEST_F(StageTest, IdsWithoutAHandlerArePoppedAndIgnored) {
    startStage(3, 1700001000u);
    // Taken before the messages are sent, because the effect layer need not be empty after a stage
    // start.
    const size_t effects = PuzzleLayerProbe::effectLayer(*layer())->getChildrenCount();
    // Named ids and bare numbers are mixed: an id must be dropped quietly whether or not the enum
    // has a name for it.
    const LogicMsgId ignored[] = {LogicMsgId::MSG_MATCH_CHECK_END,
                                  LogicMsgId::MSG_MATCH_SHOW_TICK,
                                  LogicMsgId::MSG_COMBO,
                                  LogicMsgId::MSG_TUPLE,
                                  LogicMsgId::MSG_GENERATE,
                                  LogicMsgId::MSG_PREPARE_GAME,
                                  LogicMsgId{10042},
                                  LogicMsgId{10050},
                                  LogicMsgId{10051},
                                  LogicMsgId{10000}};
    for (LogicMsgId id : ignored) {
        // The arguments are not zero, so a handler that did run would have something to act on.
        g_MsgManager.PostLogicMsg(id, 1, 2, 3);
    }
    sounds_.clear();
    PuzzleLayerProbe::runFrameLoop(*layer());
    // A single pass has to empty the whole queue, so none of these ids may hold back the ones
    // behind it.
    EXPECT_TRUE(g_MsgManager.IsEmpty());
    EXPECT_TRUE(sounds_.empty());
    EXPECT_EQ(PuzzleLayerProbe::effectLayer(*layer())->getChildrenCount(), effects);
    EXPECT_TRUE(boardAgrees());
}

}  // namespace
}  // namespace stagetest
