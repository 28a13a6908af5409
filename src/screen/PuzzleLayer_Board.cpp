/*
 * Draws the stones of the board and carries them through one pass: shaking the line being shown,
 * bursting the matched stones, dropping the rest and bringing in new ones. The body's board is the
 * source of every picture, and the sprites sit in stoneSprites, indexed by row first. A crash
 * starts the bursts, and its end hides the matched sprites and lends them to spareStones. The
 * falls then borrow them, and the drop end puts every fallen cell's own sprite back in its place.
 * pendingCrashes and pendingFalls count the animations started, so each is zeroed before its step
 * adds to it.
 */
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "bridge/MyGameCenter.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Animate.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "rules/BoardSize.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "rules/tagLogicMsg.h"
#include "screen/ActionEnds.h"
#include "screen/BoardGeometry.h"
#include "screen/PuzzleLayer.h"
#include "screen/ScreenSound.h"
#include "screen/StoneStyle.h"
#include "state/Helpers.h"
#include "state/KGlobalData.h"
#include "state/PlayerOptions.h"

using namespace engine;

namespace {

// These tag the overlays hung on a stone. The item and spirit effects look up the same children by
// their own constants with the values 1 and 2, so both sets must change together.
constexpr int kTagSpirit = 1;
constexpr int kTagGlow = 2;
constexpr int kTagPoison = 4;
// This tags an action, not a child, so it can share the value 1 with kTagSpirit.
constexpr int kTagSpiritBlink = 1;
// The crack animation, the burst and the flying fragments all last this long, so a stone and its
// fragments finish together.
constexpr float kBurstTime = 0.35f;

// The resting pictures are StoneStyle's, which follow the high-contrast option.
struct StonePictures {
    const char* ice;
    const char* grey;
    const char* crash;
    const char* glow;
    // Fragment k flies at the angle found at the same index in kFragmentAngles, so the two orders
    // belong together.
    const char* fragments[5];
    // This name and the next are keys of the animation cache, while the names above them are
    // sprite frames.
    const char* shake;
    const char* burst;
};

// By colour index; the ice pictures do not follow the colour order of the others.
constexpr StonePictures kPictures[kColourCount] = {
    {"ice_05.png",
     "black_yellow.png",
     "daguz_e_001.png",
     "effect_y.png",
     {"y_1.png", "y_2.png", "y_3.png", "y_4.png", "y_5.png"},
     "light_bs",
     "light_boom"},
    {"ice_02.png",
     "black_blue.png",
     "laguz_e_001.png",
     "effect_b.png",
     {"b_1.png", "b_2.png", "b_3.png", "b_4.png", "b_5.png"},
     "water_bs",
     "water_boom"},
    {"ice_01.png",
     "black_green.png",
     "eiwaz_e_001.png",
     "effect_g.png",
     {"g_1.png", "g_2.png", "g_3.png", "g_4.png", "g_5.png"},
     "tree_bs",
     "tree_boom"},
    {"ice_03.png",
     "black_red.png",
     "kenaz_e_001.png",
     "effect_r.png",
     {"r_1.png", "r_2.png", "r_3.png", "r_4.png", "r_5.png"},
     "fire_bs",
     "fire_boom"},
    {"ice_04.png",
     "black_magenta.png",
     "nautiz_e_001.png",
     "effect_m.png",
     {"m_1.png", "m_2.png", "m_3.png", "m_4.png", "m_5.png"},
     "dark_bs",
     "dark_boom"},
};

// Base angles (degrees, counter-clockwise from straight up) of the five fragments of a burst.
constexpr int kFragmentAngles[kColourCount][5] = {
    {10, 60, 125, 215, 310}, {35, 95, 175, 225, 305},  {35, 80, 135, 215, 300},
    {20, 75, 135, 210, 295}, {-10, 60, 120, 212, 297},
};

// Fall time by the number of rows fallen; other distances take 0.18 s.
constexpr float kFallTimes[] = {0.f, 0.15f, 0.18f, 0.21f, 0.24f, 0.27f, 0.30f, 0.33f, 0.36f, 0.39f};

// The report function is called without a null check, so every row of the table needs one.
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

// A null report means that this combo has no achievement; the crash start tests it before the
// call.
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
// The table above ends at counter 11, index 9, so larger counters must be sent here before it is
// indexed.
constexpr ComboWord kUltraCombo = {"ultra combo", Sound::Combo7, nullptr};

// Guards every table indexed by colour, since a cell may hold a colour outside the range.
bool validColour(int colour) {
    return colour >= 0 && colour < kColourCount;
}

void setFrame(Sprite* sprite, const char* name) {
    if (sprite) {
        sprite->setDisplayFrameName(name);
    }
}

// Gives null for a colour out of range, and callers also treat a null result as nothing to play.
Animation* animationOf(int colour, bool burst) {
    if (!validColour(colour)) {
        return nullptr;
    }
    return AnimationCache::shared().animationByName(burst ? kPictures[colour].burst
                                                          : kPictures[colour].shake);
}

// The point is in the stone's own coordinates: overlays are children of the stone and so move with
// it when it shakes or falls.
Point overlayCentre() {
    return fccpx2(26, 26);
}

}  // namespace

// A colour out of range leaves the sprite with the picture it had; the other picture setters that
// take a colour do the same.
void PuzzleLayer::updateCellImageDefault(int colour, Sprite* sprite) {
    if (validColour(colour)) {
        setFrame(sprite, restingStoneFrame(colour));
    }
}

void PuzzleLayer::updateCellImageIce(int colour, Sprite* sprite) {
    if (validColour(colour)) {
        setFrame(sprite, kPictures[colour].ice);
    }
}

void PuzzleLayer::updateCellImageGrey(int colour, Sprite* sprite) {
    if (validColour(colour)) {
        setFrame(sprite, kPictures[colour].grey);
    }
}

void PuzzleLayer::updateCellImageCrash(int colour, Sprite* sprite) {
    if (validColour(colour)) {
        setFrame(sprite, kPictures[colour].crash);
    }
}

void PuzzleLayer::updateCellImageGlowBorder(int colour, Sprite* sprite) {
    if (validColour(colour)) {
        setFrame(sprite, kPictures[colour].glow);
    }
}

// The colour is ignored, so the picture does not give it away, and no range check is needed.
void PuzzleLayer::updateCellImageQuest(int, Sprite* sprite) {
    setFrame(sprite, "gc_question_stone.png");
}

// The order of the tests is the priority: a cell that is both a quest and frozen shows the
// question mark, not the ice.
void PuzzleLayer::updateCellImage(int col, int row, Sprite* sprite) {
    const KPuzzleCell& cell = pBody->board.Cell(col, row);
    if (cell.Has(CELL_QUEST)) {
        updateCellImageQuest(cell.colour, sprite);
    } else if (cell.Has(CELL_FROZEN)) {
        updateCellImageIce(cell.colour, sprite);
    } else {
        updateCellImageDefault(cell.colour, sprite);
    }
}

void PuzzleLayer::updateBoard() {
    for (int col = 0; col < kBoardColumns; ++col) {
        for (int row = 0; row < kBoardRows; ++row) {
            // The sprite table takes the row first while Cell takes the column first; swapping
            // them here would mix up the stones.
            Sprite* stone = stoneSprites[row][col];
            stone->setVisible(true);
            stone->setPosition(cellCenter(static_cast<float>(col), static_cast<float>(row)));
            updateBoard_WithSpirit(col, row);
            updateBoard_WithPoison(col, row);
            updateCellImage(col, row, stone);
        }
    }
}

// Brings the spirit and glow children into line with the cell. Existing children are reused rather
// than rebuilt, so calling this again does not stack overlays or restart the blink.
void PuzzleLayer::updateBoard_WithSpirit(int col, int row) {
    Sprite* stone = stoneSprites[row][col];
    const KPuzzleCell& cell = pBody->board.Cell(col, row);
    if (!cell.Has(CELL_SPIRIT)) {
        stone->removeChildByTag(kTagSpirit);
        stone->removeChildByTag(kTagGlow);
        return;
    }
    // Values above 5 share the fifth picture, so 8 is drawn as 5. A value below 1 leaves the
    // overlays as they are.
    const int t = cell.value > 5 ? 5 : cell.value;
    if (t < 1) {
        return;
    }
    // Each colour owns five consecutive frames: colour 2 with value 3 gives 2 * 5 + 3 - 1 = 12.
    // The check below keeps a bad colour from reading outside the 25 entries.
    const int i = cell.colour * 5 + t - 1;
    if (i < 0 || i > 24 || !spiritFrames[i]) {
        return;
    }
    auto* spirit = static_cast<Sprite*>(stone->getChildByTag(kTagSpirit));
    if (spirit) {
        spirit->setDisplayFrame(spiritFrames[i]);
    } else {
        spirit = Sprite::createWithSpriteFrame(spiritFrames[i]);
        spirit->setOpacity(255);
        spirit->setAnchorPoint({0.5f, 0.5f});
        spirit->setPosition(overlayCentre());
        spirit->setBlendFunc(kBlendAdd);
        stone->addChild(spirit, 0, kTagSpirit);
    }
    // Only a spirit of value 1 blinks. When the value grows, the blink may be stopped halfway
    // through a fade, so the opacity has to be restored by hand.
    if (t != 1) {
        spirit->stopActionByTag(kTagSpiritBlink);
        spirit->setOpacity(255);
    } else if (!spirit->getActionByTag(kTagSpiritBlink)) {
        Action* blink = RepeatForever::create(FadeIn::create(0.2f));
        blink->setTag(kTagSpiritBlink);
        spirit->runAction(blink);
    }
    // A reused glow only changes its picture, because the colour of the cell may have changed
    // since it was made.
    auto* glow = static_cast<Sprite*>(stone->getChildByTag(kTagGlow));
    if (glow) {
        glow->setOpacity(255);
        updateCellImageGlowBorder(cell.colour, glow);
    } else if (validColour(cell.colour)) {
        glow = Sprite::createWithSpriteFrameName(kPictures[cell.colour].glow);
        if (glow) {
            glow->setOpacity(255);
            glow->setAnchorPoint({0.5f, 0.5f});
            glow->setPosition(overlayCentre());
            glow->setBlendFunc(kBlendAdd);
            stone->addChild(glow, 0, kTagGlow);
        }
    }
}

void PuzzleLayer::updateBoard_WithPoison(int col, int row) {
    Sprite* stone = stoneSprites[row][col];
    if (!pBody->board.Cell(col, row).Has(CELL_POISON)) {
        stone->removeChildByTag(kTagPoison);
        return;
    }
    // An overlay already in place is kept, so that a board update does not restart its pulse.
    if (stone->getChildByTag(kTagPoison)) {
        return;
    }
    Sprite* poison = Sprite::createWithSpriteFrameName("gc_poison.png");
    if (!poison) {
        return;
    }
    poison->setAnchorPoint({0.5f, 0.5f});
    poison->setPosition(overlayCentre());
    stone->addChild(poison, 0, kTagPoison);
    poison->runAction(RepeatForever::create(EaseExponentialIn::create(
        Sequence::create(ScaleTo::create(0.5f, 1.15f), ScaleTo::create(0.5f, 1.0f)))));
}

// Starts two independent actions on the stone, the jolt and the cracks, which run side by side.
void PuzzleLayer::vibrateRune(Sprite* sprite, int colour, int repeats) {
    if (!sprite) {
        return;
    }
    // Reduced motion keeps the cracks of the shake but not the jolting.
    if (!MyData_Option(PlayerOption::ReducedMotion)) {
        // Each pair of moves cancels out, so the stone ends where it began; ten repeats take 10 *
        // 0.068 = 0.68 s. A negative count is raised to 0 because the cast to unsigned would turn
        // it into a huge one.
        sprite->runAction(Repeat::create(
            Sequence::create(MoveBy::create(0.034f, {0.f, -5.f}), MoveBy::create(0.034f, {0.f, 5.f})),
            static_cast<unsigned>(repeats > 0 ? repeats : 0)));
    }
    if (Animation* shake = animationOf(colour, false)) {
        sprite->runAction(Animate::create(kBurstTime, shake));
    }
}

// Cracks and shakes the stones of the line the body is currently showing, walking from its start
// cell to its end cell.
void PuzzleLayer::updateMatchEffect() {
    const KPuzzleData& data = pBody->board;
    // showIndex counts the lines shown so far; the one being shown is the entry before it.
    const int k = pBody->showIndex;
    if (k - 1 < 0 || k - 1 >= data.showCount) {
        return;
    }
    const stShowLine& line = data.showList[k - 1];
    const int c0 = line.startCol, r0 = line.startRow, c1 = line.endCol, r1 = line.endRow;
    // With -1 the loop below does not run at all, which is what an unknown direction gets.
    int steps = -1;
    int dc = 0, dr = 0;
    // Each case sets the step per stone and the number of steps. Diagonals measure only the
    // columns, as both axes advance together: a direction 3 line from column 5, row 1 to column 3,
    // row 3 has 2 steps and visits (5,1), (4,2) and (3,3).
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
        case 3:
            // The line is stored from its top-right stone down to the left.
            steps = c0 - c1, dc = -1, dr = 1;
            break;
        default:
            break;
    }
    // The bound is inclusive because steps is a difference: 2 steps touch three stones.
    for (int i = 0; i <= steps; ++i) {
        const int col = c0 + i * dc, row = r0 + i * dr;
        if (col < 0 || col >= kBoardColumns || row < 0 || row >= kBoardRows) {
            continue;
        }
        const int colour = data.Cell(col, row).colour;
        Sprite* stone = stoneSprites[row][col];
        updateCellImageCrash(colour, stone);
        vibrateRune(stone, colour, 10);
    }
}

// Starts the crash of a pass in two sweeps: the first totals the matched stones of each colour for
// the words and mana numbers, the second bursts every matched stone.
void PuzzleLayer::updateBoard_CrashStart() {
    pendingCrashes = 0;
    // The paint path and crash point are redrawn only if there were picked points to clear.
    if (pBody->ClearPickedPoints()) {
        drawPaintPath();
        drawCrashPoint();
    }
    const KPuzzleData& data = pBody->board;
    int count[kColourCount] = {};
    int sumCol[kColourCount] = {};
    int sumRow[kColourCount] = {};
    for (int col = 0; col < kBoardColumns; ++col) {
        for (int row = 0; row < kBoardRows; ++row) {
            const KPuzzleCell& cell = data.Cell(col, row);
            if (cell.Has(CELL_MATCHED) && validColour(cell.colour)) {
                ++count[cell.colour];
                sumCol[cell.colour] += col;
                sumRow[cell.colour] += row;
            }
        }
    }
    for (int colour = 0; colour < kColourCount; ++colour) {
        // A colour with three matched stones or fewer gets no sound, number or words, yet its
        // stones still burst in the sweep below. The test also keeps the divisions from dividing
        // by zero.
        if (count[colour] <= 3) {
            continue;
        }
        // The words appear at the average cell of the colour, which may lie between cells: columns
        // 2 to 5 of row 6 give 3.5 and 6.
        const float cx = static_cast<float>(sumCol[colour]) / static_cast<float>(count[colour]);
        const float cy = static_cast<float>(sumRow[colour]) / static_cast<float>(count[colour]);
        const int tuple = data.lineCount[colour];
        if (tuple != 0) {
            // The number shown is a hundred times the mana of the pass, so a mana of 3 pops up as
            // 300.
            effects.manaIncome(static_cast<int>(data.passMana[colour]) * 100, colour, cx, cy);
        }
        playScreenSound(Sound::Matched);
        if (tuple >= 2) {
            // Index 0 stands for two lines, so 5 lines read entry 3, and 6 or more all read entry
            // 4.
            const TupleWord& w = kTupleWords[tuple >= 6 ? 4 : tuple - 2];
            w.report();
            playScreenSound(w.sound);
            texts.showText(w.word, colour, cx, cy);
        }
        // The words run one behind the counter: a counter of 2 says "1 combo". This stands inside
        // the colour loop, so each colour that got this far shows it at its own centre.
        const int combo = data.comboCount;
        if (combo >= 2) {
            playScreenSound(Sound::Matched);
            const ComboWord& w = combo >= 12 ? kUltraCombo : kComboWords[combo - 2];
            if (w.report) {
                w.report();
            }
            playScreenSound(w.sound);
            texts.showText(w.word, colour, cx, cy);
        }
    }
    for (int col = 0; col < kBoardColumns; ++col) {
        for (int row = 0; row < kBoardRows; ++row) {
            const KPuzzleCell& cell = data.Cell(col, row);
            Animation* burst = cell.Has(CELL_MATCHED) ? animationOf(cell.colour, true) : nullptr;
            if (!burst) {
                continue;
            }
            // The sprite is hidden as soon as its burst ends, since the last frame of the
            // animation would otherwise stay on the board.
            stoneSprites[row][col]->runAction(
                Sequence::create(Animate::create(kBurstTime, burst), CallFuncN::create(hideNode)));
            crashRune(cell.colour, col, row);
        }
    }
}

// Throws five fragments out from the centre of the cell, each at its base angle plus 0 to 19
// degrees.
void PuzzleLayer::crashRune(int colour, int col, int row) {
    if (!validColour(colour)) {
        return;
    }
    // Without a batch node the fragments are added to the layer itself.
    Node* parent = stoneBatch ? static_cast<Node*>(stoneBatch) : this;
    const Point centre = cellCenter(static_cast<float>(col), static_cast<float>(row));
    const float distance = fvaluex2(320.f);
    for (int k = 0; k < 5; ++k) {
        // The draw happens whether or not the picture exists: the generator's sequence is shared
        // with the body.
        const double degrees = kFragmentAngles[colour][k] + static_cast<int>(lrand48() % 20);
        Sprite* fragment = Sprite::createWithSpriteFrameName(kPictures[colour].fragments[k]);
        if (!fragment) {
            continue;
        }
        const double radians = degrees * std::numbers::pi / 180.0;
        // Angles count from straight up and turn counter-clockwise, hence the negated sine for x:
        // 0 degrees flies up, and 90 degrees flies left.
        const Point by{static_cast<float>(-std::sin(radians) * distance),
                       static_cast<float>(std::cos(radians) * distance)};
        fragment->setPosition(centre);
        parent->addChild(fragment, 0, kTagFragment);
        // The move carries the end callback; the scaling and fading beside it have the same length
        // and need none.
        fragment->runAction(Sequence::create(MoveBy::create(kBurstTime, by),
                                             CallFuncN::create([this](Node* node) { endCrash(node); })));
        fragment->runAction(ScaleBy::create(kBurstTime, 2.f));
        fragment->runAction(FadeOut::create(kBurstTime));
        // Only fragments really launched are counted, because one without a picture was skipped
        // and will never call endCrash.
        ++pendingCrashes;
    }
}

// Hides the matched stones and offers their sprites as spares of their column, where new stones
// falling in will look for them. The sprites also stay in stoneSprites.
void PuzzleLayer::updateBoard_CrashEnd() {
    for (int col = 0; col < kBoardColumns; ++col) {
        for (int row = 0; row < kBoardRows; ++row) {
            if (!pBody->board.Cell(col, row).Has(CELL_MATCHED)) {
                continue;
            }
            Sprite* stone = stoneSprites[row][col];
            stone->setVisible(false);
            // The sprite is about to be reused, so the scale and any action left from the burst
            // must not carry over into its fall.
            stone->setScale(1.f);
            stone->stopAllActions();
            // Takes the first empty slot; the break leaves only this loop, and the sweep over the
            // board goes on.
            for (Sprite*& slot : spareStones[col]) {
                if (!slot) {
                    slot = stone;
                    break;
                }
            }
        }
    }
}

void PuzzleLayer::updateBoard_DropStart() {
    pendingFalls = 0;
}

// Animates one stone falling within its column. The message carries its colour and, packed in
// param2, the column and both rows; a negative start row means a new stone entering from above.
// stoneSprites is not reordered: the moving sprite is only borrowed until the drop end.
void PuzzleLayer::updateBoard_CellFall(const tagLogicMsg& msg) {
    const int colour = msg.param1;
    const int fromCol = FallFromCol(msg.param2);
    const int fromRow = FallFromRow(msg.param2);
    const int toRow = FallToRow(msg.param2);
    if (fromCol < 0 || fromCol >= kBoardColumns || toRow < 0 || toRow >= kBoardRows ||
        fromRow >= kBoardRows) {
        return;
    }
    const int d = toRow - fromRow;
    // A fall from row 2 to row 5 covers 3 rows and takes 0.21 s, as does one from row -1 to row 2.
    const float time = d >= 0 && d < static_cast<int>(std::size(kFallTimes)) ? kFallTimes[d] : 0.18f;
    Sprite* stone = nullptr;
    if (fromRow >= 0) {
        stone = stoneSprites[fromRow][fromCol];
        // The flags are read at the destination, since that is the cell this stone will occupy,
        // while the colour comes from the message.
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
        // The crash end left this sprite hidden at its old cell, so it is moved above the board
        // before it is shown.
        stone->setPosition(cellCenter(static_cast<float>(fromCol), static_cast<float>(fromRow)));
        stone->setVisible(true);
    }
    stone->runAction(Sequence::create(
        MoveTo::create(time, cellCenter(static_cast<float>(fromCol), static_cast<float>(toRow))),
        CallFuncN::create([this](Node* node) { endFall(node); })));
    ++pendingFalls;
}

// Empties the slot it takes from, so one sprite cannot be handed to two falling stones.
Sprite* PuzzleLayer::getFreeSprite(int col) {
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

// Settles the board after the falls: each cell marked as falling gets its own sprite back at its
// own position, whichever stone that sprite had played on the way down.
void PuzzleLayer::updateBoard_DropEnd() {
    for (int col = 0; col < kBoardColumns; ++col) {
        for (int row = 0; row < kBoardRows; ++row) {
            KPuzzleCell& cell = pBody->board.Cell(col, row);
            if (!cell.Has(CELL_FALLING)) {
                continue;
            }
            // This clears the mark in the body's own board, so a second call finds nothing left to
            // settle. The cast narrows the result, which the operators widened to int.
            cell.flags = static_cast<uint16_t>(cell.flags & ~CELL_FALLING);
            Sprite* stone = stoneSprites[row][col];
            stone->setPosition(cellCenter(static_cast<float>(col), static_cast<float>(row)));
            // A sprite hidden by the crash end and never borrowed would stay invisible without
            // this.
            stone->setVisible(true);
            updateCellImage(col, row, stone);
        }
    }
}
