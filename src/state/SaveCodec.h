#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "rules/SavedForms.h"
#include "state/KGlobalData.h"

// The stored byte forms of the progress blocks and the saved game body, written field by field in
// little-endian order whatever the host's own layout, and the checks a stored record must pass
// before it is taken into the game.

constexpr size_t kNormalBlockSize = 104;
constexpr size_t kEasyBlockSize = 64;
constexpr size_t kTimeBlockSize = 320;
constexpr size_t kModeBlockSize = 1;
constexpr size_t kProgressFileSize = kNormalBlockSize + kEasyBlockSize + kTimeBlockSize + kModeBlockSize;
constexpr size_t kBodyRecordSize = 752;
static_assert(kProgressFileSize == 489);

// The four progress blocks as they are stored.
struct stProgress {
    stProgressNormal normal;
    stProgressEasy easy;
    uint8_t reservedSlots[10][32] = {};
    uint8_t lowTextures = 0;
};

using NormalBlock = std::array<uint8_t, kNormalBlockSize>;
using EasyBlock = std::array<uint8_t, kEasyBlockSize>;
using TimeBlock = std::array<uint8_t, kTimeBlockSize>;
using ModeBlock = std::array<uint8_t, kModeBlockSize>;
using ProgressBytes = std::array<uint8_t, kProgressFileSize>;
using BodyBytes = std::array<uint8_t, kBodyRecordSize>;

NormalBlock EncodeNormalBlock(const stProgressNormal& normal);
EasyBlock EncodeEasyBlock(const stProgressEasy& easy);
TimeBlock EncodeTimeBlock(const uint8_t (&slots)[10][32]);
// The four blocks in file order.
ProgressBytes EncodeProgress(const stProgress& progress);
BodyBytes EncodeBody(const stPuzzleBody& body);

// Each decoder reads exactly its block's size and is false for any other length.
bool DecodeNormalBlock(std::span<const uint8_t> bytes, stProgressNormal& out);
bool DecodeEasyBlock(std::span<const uint8_t> bytes, stProgressEasy& out);
bool DecodeTimeBlock(std::span<const uint8_t> bytes, uint8_t (&slots)[10][32]);
bool DecodeProgress(std::span<const uint8_t> bytes, stProgress& out);
bool DecodeBody(std::span<const uint8_t> bytes, stPuzzleBody& out);

// False when a value would index outside a table or the board: a level below 1, an item id outside
// -1..9, a "new stage" index outside -1..19 or a difficulty other than normal and easy.
bool IsUsableProgress(const stProgress& progress);
// False for a level below 1, a stone colour outside -1..4, or a count beyond its array (item slots,
// effects, the show list), or an item id outside -1..9 in a slot.
bool IsUsableBody(const stPuzzleBody& body);

// The progress blocks of g_Data, and back.
stProgress ProgressOf(const KGlobalData& data);
void SetProgress(KGlobalData& data, const stProgress& progress);
