// The shakes of the lines being shown, the crash of the matched stones with their flying fragments
// and the mana, words and sounds of the pass, and the falls that refill the board.
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numbers>

#include "bridge/MyGameCenter.h"
#include "engine/render/Animation.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Animate.h"
#include "engine/scene/Sprite.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/KPuzzleCell.h"
#include "rules/tagLogicMsg.h"
#include "screen/ActionEnds.h"
#include "screen/BoardView.h"
#include "screen/ScreenSound.h"
#include "state/Helpers.h"
#include "state/KGlobalData.h"
#include "state/PlayerOptions.h"

using namespace engine;

namespace {

// Times the shake and burst animations as well as the fragments' flight, growth and fade, so a
// crash's pictures all end together. Changing it also changes how long the body waits for the last
// fragment.
constexpr float kBurstTime = 0.35f;

// The picture names one stone colour needs: five fragment frames, one for each pass of the loop in
// crashRune, and the names of two cached animations that animationOf looks up.
struct StoneBurst {
    const char* fragments[5];
    const char* shake;
    const char* burst;
};

// By colour index.
constexpr StoneBurst kBursts[kColourCount] = {
    {{"y_1.png", "y_2.png", "y_3.png", "y_4.png", "y_5.png"}, "light_bs", "light_boom"},
    {{"b_1.png", "b_2.png", "b_3.png", "b_4.png", "b_5.png"}, "water_bs", "water_boom"},
    {{"g_1.png", "g_2.png", "g_3.png", "g_4.png", "g_5.png"}, "tree_bs", "tree_boom"},
    {{"r_1.png", "r_2.png", "r_3.png", "r_4.png", "r_5.png"}, "fire_bs", "fire_boom"},
    {{"m_1.png", "m_2.png", "m_3.png", "m_4.png", "m_5.png"}, "dark_bs", "dark_boom"},
};

// Base angles (degrees, counter-clockwise from straight up) of the five fragments of a burst.
constexpr int kFragmentAngles[kColourCount][5] = {
    {10, 60, 125, 215, 310}, {35, 95, 175, 225, 305},  {35, 80, 135, 215, 300},
    {20, 75, 135, 210, 295}, {-10, 60, 120, 212, 297},
};

// Fall time by the number of rows fallen; other distances take 0.18 s.
constexpr float kFallTimes[] = {0.f, 0.15f, 0.18f, 0.21f, 0.24f, 0.27f, 0.30f, 0.33f, 0.36f, 0.39f};

// Here report is called without a null check, unlike the one in ComboWord, so each row of
// kTupleWords must name a function.
struct TupleWord {
    void (*report)();
    Sound sound;
    const char* word;
};
// Tuples of 2, 3, 4, 5 and 6 or more lines of one colour in a pass.
constexpr TupleWord kTupleWords[] = {
    {MyGameCenter_report_achievements_double, Sound::Cross2, "Double"},
    {MyGameCenter_report_achievements_triple, Sound::Cross3, "Triple"},
    {MyGameCenter_report_achievements_quadruple, Sound::Cross4, "Quadruple"},
    {MyGameCenter_report_achievements_quintuple, Sound::Cross5, "Quintuple"},
    {MyGameCenter_report_achievements_greattuple, Sound::Cross6, "Great"},
};

// The report may be null for a combo that has no achievement; updateBoard_CrashStart checks it
// before the call.
struct ComboWord {
    const char* word;
    Sound sound;
    void (*report)();
};
// Combo counters 2 to 11; 12 and more say "ultra combo".
constexpr ComboWord kComboWords[] = {
    {"1 combo", Sound::Combo1, MyGameCenter_report_achievements_combo1},
    {"2 combo", Sound::Combo2, nullptr},
    {"3 combo", Sound::Combo3, MyGameCenter_report_achievements_combo3},
    {"4 combo", Sound::Combo4, nullptr},
    {"5 combo", Sound::Combo5, MyGameCenter_report_achievements_combo5},
    {"6 combo", Sound::Combo6, nullptr},
    {"7 combo", Sound::Combo7, MyGameCenter_report_achievements_combo7},
    {"8 combo", Sound::Combo7, nullptr},
    {"9 combo", Sound::Combo7, nullptr},
    {"10 combo", Sound::Combo7, nullptr},
};
constexpr ComboWord kUltraCombo = {"ultra combo", Sound::Combo7, nullptr};

// The shake or the burst of a stone of that colour; null for other colours.
Animation* animationOf(int colour, bool burst) {
    // The colour indexes kBursts directly, so it has to be checked before the lookup. Callers take
    // the null as "nothing to play".
    if (!IsStoneColour(colour)) {
        return nullptr;
    }
    return AnimationCache::shared().animationByName(burst ? kBursts[colour].burst : kBursts[colour].shake);
}

}  // namespace

// Runs two independent actions on the stone: the jolt, and the crack animation of its colour. Each
// jolt goes 5 down and 5 up in 0.068 s, so a completed run leaves the stone where it began; the 10
// repeats of updateMatchEffect last 0.68 s, longer than the 0.35 s of cracks.
void BoardView::vibrateRune(Sprite* sprite, int colour, int repeats) {
    if (!sprite) {
        return;
    }
    // Reduced motion keeps the cracks of the shake but not the jolting.
    if (!MyData_Option(PlayerOption::ReducedMotion)) {
        // A negative count is raised to 0 first, because the cast to unsigned would turn -1 into
        // more than four billion repeats.
        sprite->runAction(Repeat::create(
            Sequence::create(MoveBy::create(0.034f, {0.f, -5.f}), MoveBy::create(0.034f, {0.f, 5.f})),
            static_cast<unsigned>(repeats > 0 ? repeats : 0)));
    }
    if (Animation* shake = animationOf(colour, false)) {
        sprite->runAction(Animate::create(kBurstTime, shake));
    }
}

// Walks the stones of one matched line from its start to its end, both included, and gives each
// the crash picture and the shake. With showIndex 1 it shows showList[0]; with 0, or an index past
// showCount + 0 entries, it does nothing.
void BoardView::updateMatchEffect() {
    const KPuzzleData& data = pBody->board;
    // showIndex counts the lines shown so far; the one being shown is the entry before it.
    const int k = pBody->showIndex;
    if (k - 1 < 0 || k - 1 >= data.showCount) {
        return;
    }
    const stShowLine& line = data.showList[k - 1];
    const int c0 = line.startCol, r0 = line.startRow, c1 = line.endCol, r1 = line.endRow;
    // An unknown direction leaves this at -1, so the loop below does not run at all, while 0 would
    // still shake the start stone.
    int steps = -1;
    int dc = 0, dr = 0;
    switch (line.direction) {
        case 0:
            steps = c1 - c0, dc = 1;
            break;
        case 1:
            steps = r1 - r0, dr = 1;
            break;
        case 2:
            steps = c1 - c0, dc = 1, dr = 1;
            break;
        // Columns go down while rows go up: a line from column 5, row 0 to column 3, row 2 has 2
        // steps and visits (5,0), (4,1) and (3,2).
        case 3:
            // The line is stored from its top-right stone down to the left.
            steps = c0 - c1, dc = -1, dr = 1;
            break;
        default:
            break;
    }
    for (int i = 0; i <= steps; ++i) {
        const int col = c0 + i * dc, row = r0 + i * dr;
        if (!IsBoardCell(col, row)) {
            continue;
        }
        const int colour = data.Cell(col, row).colour;
        // The sprites are indexed row first, while Cell takes the column first. Swapping the two
        // here would shake the wrong stone.
        Sprite* stone = stones[row][col];
        updateCellImageCrash(colour, stone);
        vibrateRune(stone, colour, 10);
    }
}

// Works in two passes over the board. The first gathers the matched stones by colour, to place the
// mana and the words at the middle of each colour; the second starts the bursts and fragments. The
// fragments counted by crashRune are what the body's crash wait depends on, through endCrash.
void BoardView::updateBoard_CrashStart() {
    // Must come before any crashRune call of this pass, since each fragment adds one. If no
    // fragment is made it stays 0, and releaseIdleWaits can end the wait.
    pendingCrashes = 0;
    // The item's picked stones go with their markers.
    if (pBody->ClearPickedPoints()) {
        removeAllMarkers();
        whitenAllStones();
    }
    const KPuzzleData& data = pBody->board;
    int count[kColourCount] = {};
    int sumCol[kColourCount] = {};
    int sumRow[kColourCount] = {};
    for (int col = 0; col < kBoardColumns; ++col) {
        for (int row = 0; row < kBoardRows; ++row) {
            const KPuzzleCell& cell = data.Cell(col, row);
            if (cell.Has(CELL_MATCHED) && IsStoneColour(cell.colour)) {
                ++count[cell.colour];
                sumCol[cell.colour] += col;
                sumRow[cell.colour] += row;
            }
        }
    }
    for (int colour = 0; colour < kColourCount; ++colour) {
        // A colour needs at least four matched stones to show mana or words or to play a sound.
        // The check also keeps a zero count away from the divisions below.
        if (count[colour] <= 3) {
            continue;
        }
        // The mean position in cell units, which may lie between cells: stones in columns 2, 3, 4
        // and 5 give 3.5. Dividing as integers would lose the half.
        const float cx = static_cast<float>(sumCol[colour]) / static_cast<float>(count[colour]);
        const float cy = static_cast<float>(sumRow[colour]) / static_cast<float>(count[colour]);
        const int tuple = data.lineCount[colour];
        if (tuple != 0) {
            crashShows.mana(static_cast<int>(data.passMana[colour]) * 100, colour, cx, cy);
        }
        playScreenSound(Sound::Matched);
        if (tuple >= 2) {
            // Two lines take entry 0, "Double", and five take entry 3; from six on the index stays
            // at 4, the last entry.
            const TupleWord& w = kTupleWords[tuple >= 6 ? 4 : tuple - 2];
            w.report();
            playScreenSound(w.sound);
            crashShows.word(w.word, colour, cx, cy);
        }
        // The combo counter belongs to the board and not to a colour, so its word and sounds come
        // once for each colour that passes the count above.
        const int combo = data.comboCount;
        if (combo >= 2) {
            playScreenSound(Sound::Matched);
            // The words run one behind the counter: 2 gives entry 0, "1 combo", and 11 gives entry
            // 9, "10 combo". The test for 12 keeps the index inside the table.
            const ComboWord& w = combo >= 12 ? kUltraCombo : kComboWords[combo - 2];
            if (w.report) {
                w.report();
            }
            playScreenSound(w.sound);
            crashShows.word(w.word, colour, cx, cy);
        }
    }
    for (int col = 0; col < kBoardColumns; ++col) {
        for (int row = 0; row < kBoardRows; ++row) {
            const KPuzzleCell& cell = data.Cell(col, row);
            // Null covers an unmatched cell, a colour outside the table and an animation the cache
            // does not return; such a cell gets neither burst nor fragments.
            Animation* burst = cell.Has(CELL_MATCHED) ? animationOf(cell.colour, true) : nullptr;
            if (!burst) {
                continue;
            }
            stones[row][col]->runAction(
                Sequence::create(Animate::create(kBurstTime, burst), CallFuncN::create(hideNode)));
            crashRune(cell.colour, col, row);
        }
    }
}

// Sends five fragments out from the cell's centre, each in its own direction, doubling in size and
// fading as it flies. Each one created adds to pendingCrashes and is taken off the scene by
// endCrash when its flight ends.
void BoardView::crashRune(int colour, int col, int row) {
    if (!IsStoneColour(colour)) {
        return;
    }
    Node* parent = batch();
    const Point centre = centreOf(col, row);
    const float distance = fvaluex2(320.f);
    for (int k = 0; k < 5; ++k) {
        // The draw happens whether or not the picture exists: the generator's sequence is shared
        // with the body.
        const double degrees = kFragmentAngles[colour][k] + static_cast<int>(lrand48() % 20);
        Sprite* fragment = Sprite::createWithSpriteFrameName(kBursts[colour].fragments[k]);
        if (!fragment) {
            continue;
        }
        const double radians = degrees * std::numbers::pi / 180.0;
        // Angle 0 points straight up and the minus sign makes angles grow counter-clockwise: 90
        // degrees gives x = -distance and y = 0, which is to the left.
        const Point by{static_cast<float>(-std::sin(radians) * distance),
                       static_cast<float>(std::cos(radians) * distance)};
        fragment->setPosition(centre);
        parent->addChild(fragment, 0, kTagFragment);
        // Only the move carries the callback. The scale and the fade last equally long and run
        // beside it, so one fragment reports its end once.
        fragment->runAction(Sequence::create(MoveBy::create(kBurstTime, by),
                                             CallFuncN::create([this](Node* node) { endCrash(node); })));
        fragment->runAction(ScaleBy::create(kBurstTime, 2.f));
        fragment->runAction(FadeOut::create(kBurstTime));
        // Reached only for a fragment that exists and will call endCrash. Counting one without a
        // picture would leave the crash wait unreleased.
        ++pendingCrashes;
    }
}

// Takes the matched stones off the screen and offers their sprites to updateBoard_CellFall as new
// stones for the same column. It relies on the matched flags still being set in the body's board.
void BoardView::updateBoard_CrashEnd() {
    for (int col = 0; col < kBoardColumns; ++col) {
        for (int row = 0; row < kBoardRows; ++row) {
            if (!pBody->board.Cell(col, row).Has(CELL_MATCHED)) {
                continue;
            }
            Sprite* stone = stones[row][col];
            stone->setVisible(false);
            stone->setScale(1.f);
            // Ends what is left of the shake or burst, so that no old action works on the sprite,
            // or hides it, once it falls as a new stone.
            stone->stopAllActions();
            // The sprite goes into the column's first empty slot. It also keeps its place in
            // stones, which updateBoard_DropEnd uses to bring it home.
            for (Sprite*& slot : spareStones[col]) {
                if (!slot) {
                    slot = stone;
                    break;
                }
            }
        }
    }
}

// Has to run before the fall messages of the batch, as each stone set moving by
// updateBoard_CellFall adds one.
void BoardView::updateBoard_DropStart() {
    pendingFalls = 0;
}

// Starts one stone's fall from a message: param1 holds the colour, param2 packs the column and
// both rows. A source row below 0 means a new stone entering from above the board, so only the
// upper bound of that row is checked. The stones array is not changed here; sprites only travel,
// and updateBoard_DropEnd settles them.
void BoardView::updateBoard_CellFall(const tagLogicMsg& msg) {
    const int colour = msg.param1;
    const int fromCol = FallFromCol(msg.param2);
    const int fromRow = FallFromRow(msg.param2);
    const int toRow = FallToRow(msg.param2);
    if (fromCol < 0 || fromCol >= kBoardColumns || toRow < 0 || toRow >= kBoardRows ||
        fromRow >= kBoardRows) {
        return;
    }
    const int d = toRow - fromRow;
    // A fall from row 2 to row 5, or from row -2 to row 1, covers 3 rows and takes 0.21 s.
    const float time = d >= 0 && d < static_cast<int>(std::size(kFallTimes)) ? kFallTimes[d] : 0.18f;
    Sprite* stone = nullptr;
    if (fromRow >= 0) {
        stone = stones[fromRow][fromCol];
        // The colour comes from the message but the quest and frozen flags from the cell the stone
        // lands on, so the sprite wears its final look during the fall.
        const KPuzzleCell& destination = pBody->board.Cell(fromCol, toRow);
        if (destination.Has(CELL_QUEST)) {
            updateCellImageQuest(colour, stone);
        } else if (destination.Has(CELL_FROZEN)) {
            updateCellImageIce(colour, stone);
        } else {
            updateCellImageDefault(colour, stone);
        }
    } else {
        // No spare sprite means nothing to animate; the drop end shows the fallen board anyway.
        stone = getFreeSprite(fromCol);
        if (!stone) {
            return;
        }
        updateCellImageDefault(colour, stone);
        stone->setPosition(centreOf(fromCol, fromRow));
        stone->setVisible(true);
    }
    stone->runAction(Sequence::create(MoveTo::create(time, centreOf(fromCol, toRow)),
                                      CallFunc::create([this] { endFall(); })));
    // Counted only when a move with its endFall callback was started; the early returns above add
    // nothing.
    ++pendingFalls;
}

// Hands out a sprite stored by updateBoard_CrashEnd and empties its slot, so one sprite is not
// given to two falling stones. Returns null for a bad column or when the column has none left.
Sprite* BoardView::getFreeSprite(int col) {
    if (col < 0 || col >= kBoardColumns) {
        return nullptr;
    }
    for (Sprite*& slot : spareStones[col]) {
        if (slot) {
            Sprite* sprite = slot;
            slot = nullptr;
            return sprite;
        }
    }
    return nullptr;
}

// Puts the sprites back in step with the board. After a fall from row 2 to row 5 the sprite of row
// 2 stands at row 5; here each cell that TakeFalling reports gets its own sprite back at its own
// place, visible again and with the picture of the stone now there.
void BoardView::updateBoard_DropEnd() {
    for (int col = 0; col < kBoardColumns; ++col) {
        for (int row = 0; row < kBoardRows; ++row) {
            if (!pBody->board.TakeFalling(col, row)) {
                continue;
            }
            Sprite* stone = stones[row][col];
            stone->setPosition(centreOf(col, row));
            stone->setVisible(true);
            updateCellImage(col, row, stone);
        }
    }
}
