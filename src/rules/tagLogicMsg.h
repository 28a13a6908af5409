#pragma once

#include <cstdint>

// One logic message from the rules to the game screen.
struct tagLogicMsg {
    uint16_t id = 0xFFFF;  // 0xFFFF: no message
    uint16_t param1 = 0;
    uint32_t param2 = 0;
    uint32_t param3 = 0;
};
static_assert(sizeof(tagLogicMsg) == 12);

constexpr uint16_t MSG_NONE = 0xFFFF;

constexpr uint16_t MSG_SELECT_RUNE = 10001;  // 0, column, row
constexpr uint16_t MSG_DESELECT = 10002;
constexpr uint16_t MSG_SWAP_START = 10003;
constexpr uint16_t MSG_MATCH_CHECK = 10004;
constexpr uint16_t MSG_MATCH_CHECK_END = 10005;
constexpr uint16_t MSG_CRASH_START = 10006;
constexpr uint16_t MSG_DROP_START = 10007;
constexpr uint16_t MSG_DROP_END = 10008;
constexpr uint16_t MSG_CRASH_END = 10009;
constexpr uint16_t MSG_MANA_INCOME = 10011;    // 0, mana (truncated), colour
constexpr uint16_t MSG_BOARD_REFRESH = 10012;  // cause
constexpr uint16_t MSG_SWAP_DONE = 10013;      // 0, 1 when the move reached the ice-storm move number
constexpr uint16_t MSG_MATCH_SHOW_STEP = 10016;
constexpr uint16_t MSG_MATCH_SHOW_TICK = 10017;
constexpr uint16_t MSG_COMBO = 10020;      // 0, comboCount
constexpr uint16_t MSG_TUPLE = 10021;      // 0, lines of one colour in the pass
constexpr uint16_t MSG_GENERATE = 10022;   // 0, 0 at the start / 1 at the end
constexpr uint16_t MSG_CELL_FALL = 10023;  // colour, packed coordinates (PackFall)
constexpr uint16_t MSG_PREPARE_GAME = 10030;
constexpr uint16_t MSG_STAGE_ON = 10031;
constexpr uint16_t MSG_STAGE_CONTINUE = 10032;
constexpr uint16_t MSG_START_GAME = 10033;
constexpr uint16_t MSG_LEVEL_UP = 10034;
constexpr uint16_t MSG_LEVEL_FAIL = 10036;
constexpr uint16_t MSG_SPIRIT_GATHERED = 10037;  // life gained, column, row
constexpr uint16_t MSG_SPIRIT_CREATED = 10038;   // countdown, column, row
constexpr uint16_t MSG_TURN_END = 10040;         // 0, 1 when ice froze stones this turn
constexpr uint16_t MSG_GAME_OVER = 10041;
constexpr uint16_t MSG_ITEM_USED = 10044;  // item id
constexpr uint16_t MSG_WIND_OF_CHANGE = 10045;
constexpr uint16_t MSG_ICE_STORM_WARNING = 10046;
constexpr uint16_t MSG_EFFECT_TURN = 10047;  // 0, moveMana of the move

constexpr uint16_t MSG_FIRST = 10001;
constexpr uint16_t MSG_LAST = 10048;

// Causes carried by MSG_BOARD_REFRESH.
constexpr uint16_t REFRESH_GENERATED = 0;
constexpr uint16_t REFRESH_PAINT = 2;
constexpr uint16_t REFRESH_SPIRITS = 6;
constexpr uint16_t REFRESH_CRASH = 8;

// MSG_CELL_FALL coordinates as four bytes: fromCol, fromRow, toCol, toRow from the low byte up;
// rows above the board are negative and travel as two's-complement bytes.
constexpr uint32_t PackFall(int fromCol, int fromRow, int toCol, int toRow) {
    return static_cast<uint32_t>(static_cast<uint8_t>(fromCol)) |
           (static_cast<uint32_t>(static_cast<uint8_t>(fromRow)) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(toCol)) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(toRow)) << 24);
}
constexpr int FallFromCol(uint32_t packed) {
    return static_cast<int8_t>(packed & 0xFF);
}
constexpr int FallFromRow(uint32_t packed) {
    return static_cast<int8_t>((packed >> 8) & 0xFF);
}
constexpr int FallToCol(uint32_t packed) {
    return static_cast<int8_t>((packed >> 16) & 0xFF);
}
constexpr int FallToRow(uint32_t packed) {
    return static_cast<int8_t>((packed >> 24) & 0xFF);
}
static_assert(PackFall(4, -1, 4, 2) == 0x0204FF04u);
