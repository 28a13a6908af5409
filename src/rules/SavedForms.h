/*
 * Lays out the saved game body as plain structs whose bytes go into the save file as they stand.
 * stPuzzleBody is the outer record and ends with stPuzzleData, which in turn embeds the cells and
 * the matched lines. Live objects are copied in and out through the visitors in
 * rules/SavedBodyFields.h, which follow the same field order. The asserts pin sizes and key
 * offsets, but exchanging two neighbours of one type can leave both unchanged, so their order has
 * to be kept by hand.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "rules/KPuzzleCell.h"

// Fixed-layout records of the save file. They are copied byte for byte, so every size and offset is
// pinned below; the records hold little-endian numbers, which is what the host writes natively.
static_assert(std::endian::native == std::endian::little, "saved records are little-endian");

constexpr int kSavedColumns = 5;
constexpr int kSavedRows = 7;
constexpr int kShowListSize = 20;

// One matched line of a pass, as the match show reads it.
struct stShowLine {
    uint8_t startCol = 0;
    uint8_t startRow = 0;
    uint8_t endCol = 0;
    uint8_t endRow = 0;
    uint8_t direction = 0;  // 0 X, 1 Y, 2 D, 3 RD
    uint8_t length = 0;
    // Brings the six single bytes above to the 8 that the size assert expects.
    int16_t zero = 0;
};

// The board in column-major order, 7 slots per column.
struct stPuzzleBoard {
    // Column c, row r is slot c * 7 + r: column 2, row 3 is slot 17, 136 bytes in, as a cell takes
    // 280 / 35 = 8 bytes.
    KPuzzleCell cells[kSavedColumns][kSavedRows];
};

struct stPuzzleData {
    uint32_t seed;
    uint8_t reserved20;
    uint8_t questPending;
    uint8_t comboCount;
    uint8_t linesThisMove;
    int16_t manaBonus;
    int16_t manaMultiplier;
    uint8_t reservedCount[kColourCount];
    uint8_t linePoints[kColourCount];
    uint8_t lineCount[kColourCount];
    uint8_t lineCountX[kColourCount];
    uint8_t lineCountY[kColourCount];
    uint8_t lineCountD[kColourCount];
    uint8_t lineCountRD[kColourCount];
    // Seven arrays of five bytes fill offsets 12 to 46; this byte lets the floats start at 48, a
    // multiple of four. Naming the gap gives the codec a field to encode for it.
    uint8_t padding47;
    float passMana[kColourCount];
    int16_t showCount;
    // Offset 70 is even but not a multiple of four, so KPuzzleCell may need at most 2-byte
    // alignment; a wider member in it would push the board along.
    stPuzzleBoard board;
    stShowLine showList[kShowListSize];
    // The show list ends at 350 + 20 * 8 = 510, and moveMana needs a multiple of four, 512.
    uint8_t padding510[2];
    int32_t moveMana;
    int32_t reservedInts[9];
};

static_assert(sizeof(stShowLine) == 8);
static_assert(sizeof(stPuzzleBoard) == 280);
static_assert(sizeof(stPuzzleData) == 552);
static_assert(offsetof(stPuzzleData, reserved20) == 4);
static_assert(offsetof(stPuzzleData, linesThisMove) == 7);
static_assert(offsetof(stPuzzleData, manaBonus) == 8);
static_assert(offsetof(stPuzzleData, manaMultiplier) == 10);
static_assert(offsetof(stPuzzleData, reservedCount) == 12);
static_assert(offsetof(stPuzzleData, lineCountRD) == 42);
static_assert(offsetof(stPuzzleData, passMana) == 48);
static_assert(offsetof(stPuzzleData, showCount) == 68);
static_assert(offsetof(stPuzzleData, board) == 70);
static_assert(offsetof(stPuzzleData, showList) == 350);
static_assert(offsetof(stPuzzleData, moveMana) == 512);
static_assert(offsetof(stPuzzleData, reservedInts) == 516);

struct stItemSlot {
    int16_t itemId;
    int8_t slotCharges;
    uint8_t slotEnabled;
};

struct stEffect {
    int16_t effectId;
    int16_t effectTurns;
};

// The saved game body.
struct stPuzzleBody {
    uint32_t stateFlags;
    float swapTimer;
    float crashTimer;
    float fallTimer;
    float showTimer;
    int16_t life;
    int16_t lifeMax;
    int16_t reservedShorts[4];
    uint8_t stagePhase;
    uint8_t showIndex;
    int16_t actState;
    int16_t level;
    int16_t iceCount;
    int16_t iceStep;
    int16_t iceAccum;
    // The live body keeps this as a float: saving cuts the fraction and holds the value at the
    // int32 limits.
    int32_t mana;
    int32_t bestIncome;
    int32_t moves;
    int32_t linesTotal;
    int32_t tuplesTotal;
    int32_t combosTotal;
    int32_t longestCombo;
    int32_t spiritsGathered;
    int32_t playType;
    int32_t chances;
    int32_t reservedWord;
    int16_t selCol;
    int16_t selRow;
    int16_t swapFromCol;
    int16_t swapFromRow;
    int16_t swapToCol;
    int16_t swapToRow;
    stItemSlot itemSlots[4];
    stEffect effects[10];
    int16_t itemCount;
    int16_t effectCount;
    uint32_t spiritSeed;
    uint32_t reservedWords[9];
    // The fields above fill exactly 200 bytes, so the board follows without a gap and 200 + 552
    // gives 752.
    stPuzzleData board;
};

static_assert(sizeof(stItemSlot) == 4);
static_assert(sizeof(stEffect) == 4);
static_assert(sizeof(stPuzzleBody) == 752);
static_assert(offsetof(stPuzzleBody, life) == 20);
static_assert(offsetof(stPuzzleBody, reservedShorts) == 24);
static_assert(offsetof(stPuzzleBody, stagePhase) == 32);
static_assert(offsetof(stPuzzleBody, showIndex) == 33);
static_assert(offsetof(stPuzzleBody, actState) == 34);
static_assert(offsetof(stPuzzleBody, iceAccum) == 42);
static_assert(offsetof(stPuzzleBody, mana) == 44);
static_assert(offsetof(stPuzzleBody, reservedWord) == 84);
static_assert(offsetof(stPuzzleBody, selCol) == 88);
static_assert(offsetof(stPuzzleBody, swapToRow) == 98);
static_assert(offsetof(stPuzzleBody, itemSlots) == 100);
static_assert(offsetof(stPuzzleBody, effects) == 116);
static_assert(offsetof(stPuzzleBody, itemCount) == 156);
static_assert(offsetof(stPuzzleBody, effectCount) == 158);
static_assert(offsetof(stPuzzleBody, spiritSeed) == 160);
static_assert(offsetof(stPuzzleBody, reservedWords) == 164);
static_assert(offsetof(stPuzzleBody, board) == 200);
