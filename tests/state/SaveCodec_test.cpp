/*
 * Pins the byte layout of the two saved records, the 752-byte puzzle body and the 489-byte
 * progress, so that a change which moves a field fails here. Known values are encoded and read
 * back at literal offsets, without help from the decoders. Random bytes must then survive decoding
 * and encoding unchanged. Decoding judges the length alone; whether the values can be used is a
 * separate question for IsUsableProgress and IsUsableBody, asked after a successful decode.
 */
#include "state/SaveCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "RandomRecords.h"

namespace {

// Builds the number byte by byte, lowest first, so the result does not depend on the byte order of
// the machine running the test: bytes 02 01 give 0x0102. The size may be at most 8, since the
// shift must stay below 64 bits.
uint64_t ReadLE(const uint8_t* at, size_t size) {
    uint64_t v = 0;
    for (size_t i = 0; i < size; ++i)
        v |= uint64_t(at[i]) << (8 * i);
    return v;
}

// Signed fields are listed as the unsigned pattern of their own width, because ReadLE does not
// extend the sign: -2 in two bytes is 0xFFFE, -3 in one byte is 0xFD.
struct FieldCase {
    const char* name;
    size_t offset;
    size_t size;
    uint64_t value;  // the little-endian bytes expected there
};

TEST(SaveCodec, BodyFieldsSitAtTheirOffsetsInLittleEndian) {
    stPuzzleBody b{};
    b.stateFlags = 0x11223344;
    b.showTimer = 1.0f;
    b.life = 0x0102;
    b.lifeMax = -2;
    b.stagePhase = 0xAB;
    b.showIndex = 0xCD;
    b.level = 23;
    b.iceAccum = 0x0A0B;
    b.mana = -5;
    b.chances = 3;
    b.reservedWord = 0x55667788;
    b.swapToRow = 6;
    // A slot takes four bytes (id 2, charges 1, enabled 1) and the slots start at 100, so slot 1
    // is at 104. The four slots end at 116, where the effects begin, also four bytes each: effect
    // 2 is at 116 + 8 = 124.
    b.itemSlots[1] = {7, -3, 1};
    b.effects[2] = {4, 0x0123};
    b.itemCount = 2;
    b.effectCount = 9;
    b.spiritSeed = 0xDEADBEEF;
    b.reservedWords[8] = 0x01020304;
    b.board.seed = 0xCAFEF00D;
    b.board.manaMultiplier = 0x0203;
    b.board.passMana[4] = -2.5f;
    b.board.showCount = 17;
    b.board.board.cells[1][0].colour = 4;
    b.board.board.cells[4][6].flags = CELL_SPIRIT | CELL_COLOR2;
    b.board.showList[19].length = 5;
    b.board.moveMana = 0x7F000001;
    b.board.reservedInts[8] = 0x0BADCAFE;
    uint32_t minusTwoPointFive = 0;
    float f = -2.5f;
    // Copies the bit pattern of the float, 0xC0200000 for -2.5, since a conversion to an integer
    // would give -2 instead.
    std::memcpy(&minusTwoPointFive, &f, 4);

    // Cells are stored row by row, 7 to a row and 8 bytes each, from byte 70 of the board, which
    // itself starts at 200. Cell [4][6] is number 4 * 7 + 6 = 34, so its flags sit at 200 + 70 +
    // 272 = 542; a colour is 2 bytes further into its cell.
    const FieldCase cases[] = {
        {"stateFlags", 0, 4, 0x11223344},
        {"showTimer", 16, 4, 0x3F800000},
        {"life", 20, 2, 0x0102},
        {"lifeMax", 22, 2, 0xFFFE},
        {"stagePhase", 32, 1, 0xAB},
        {"showIndex", 33, 1, 0xCD},
        {"level", 36, 2, 23},
        {"iceAccum", 42, 2, 0x0A0B},
        {"mana", 44, 4, 0xFFFFFFFB},
        {"chances", 80, 4, 3},
        {"reservedWord", 84, 4, 0x55667788},
        {"swapToRow", 98, 2, 6},
        {"itemSlots[1].itemId", 104, 2, 7},
        {"itemSlots[1].slotCharges", 106, 1, 0xFD},
        {"itemSlots[1].slotEnabled", 107, 1, 1},
        {"effects[2].effectId", 124, 2, 4},
        {"effects[2].effectTurns", 126, 2, 0x0123},
        {"itemCount", 156, 2, 2},
        {"effectCount", 158, 2, 9},
        {"spiritSeed", 160, 4, 0xDEADBEEF},
        {"reservedWords[8]", 196, 4, 0x01020304},
        {"board.seed", 200, 4, 0xCAFEF00D},
        {"board.manaMultiplier", 210, 2, 0x0203},
        {"board.passMana[4]", 264, 4, minusTwoPointFive},
        {"board.showCount", 268, 2, 17},
        {"cell[1][0].colour", 200 + 70 + 7 * 8 + 2, 2, 4},
        {"cell[4][6].flags", 200 + 70 + 34 * 8, 2, CELL_SPIRIT | CELL_COLOR2},
        {"showList[19].length", 200 + 350 + 19 * 8 + 5, 1, 5},
        {"board.moveMana", 712, 4, 0x7F000001},
        {"board.reservedInts[8]", 748, 4, 0x0BADCAFE},
    };
    const BodyBytes bytes = EncodeBody(b);
    // An assertion, not an expectation: the loop below reads at fixed offsets, and the last field
    // ends exactly at 748 + 4 = 752.
    ASSERT_EQ(bytes.size(), 752u);
    for (const FieldCase& c : cases) {
        EXPECT_EQ(ReadLE(bytes.data() + c.offset, c.size), c.value) << c.name;
    }
}

TEST(SaveCodec, ProgressBlocksSitAtTheirOffsets) {
    // Fields left alone here are tested too: the expected 1 in stageOpen[0] and the 0xFFFF (-1) in
    // both new stage indexes are the defaults of a fresh stProgress.
    stProgress p;
    p.normal.gold = 123456789;
    p.normal.level = 42;
    p.normal.finalStageReached = 1;
    p.normal.slotItem[3] = 9;
    p.normal.ownedItem[9] = 7;
    p.normal.stageOpen[19] = 1;
    p.normal.stageStars[0] = 3;
    p.normal.savedDifficulty = 1;
    p.normal.normalReserved96[1] = 0x01020304;
    p.easy.easyLevel = 12;
    p.easy.easyOwnedItem[0] = 5;
    p.easy.easyStageOpen[0] = 1;
    p.easy.easyStageStars[19] = 2;
    p.reservedSlots[9][31] = 0x5A;
    p.lowTextures = 1;
    // The easy block starts at 104, right after the normal one. The reserved slots are 10 rows of
    // 32 bytes from 168, so [9][31] is at 168 + 9 * 32 + 31 = 487, just before the final byte,
    // lowTextures.
    const FieldCase cases[] = {
        {"gold", 0, 4, 123456789},
        {"level", 4, 2, 42},
        {"reserved6", 6, 2, 1},
        {"newStageIndex", 8, 2, 0xFFFF},
        {"finalStageReached", 12, 2, 1},
        {"reserved14", 14, 1, 1},
        {"reserved15", 15, 1, 1},
        {"slotItem[3]", 22, 2, 9},
        {"ownedItem[9]", 42, 2, 7},
        {"stageOpen[0]", 44, 1, 1},
        {"stageOpen[19]", 63, 1, 1},
        {"stageStars[0]", 64, 1, 3},
        {"savedDifficulty", 84, 4, 1},
        {"reserved88[3]", 100, 4, 0x01020304},
        {"easyLevel", 104, 2, 12},
        {"easyNewStageIndex", 106, 2, 0xFFFF},
        {"easyOwnedItem[0]", 108, 2, 5},
        {"easyOwnedItem[1]", 110, 2, 0xFFFF},
        {"easyStageOpen[0]", 128, 1, 1},
        {"easyStageStars[19]", 167, 1, 2},
        {"reservedSlots[9][31]", 487, 1, 0x5A},
        {"lowTextures", 488, 1, 1},
    };
    const ProgressBytes bytes = EncodeProgress(p);
    ASSERT_EQ(bytes.size(), 489u);
    for (const FieldCase& c : cases) {
        EXPECT_EQ(ReadLE(bytes.data() + c.offset, c.size), c.value) << c.name;
    }
    // The blocks sent to the activity are the same bytes, cut at the block bounds.
    const NormalBlock normal = EncodeNormalBlock(p.normal);
    const EasyBlock easy = EncodeEasyBlock(p.easy);
    EXPECT_TRUE(std::equal(normal.begin(), normal.end(), bytes.begin()));
    EXPECT_TRUE(std::equal(easy.begin(), easy.end(), bytes.begin() + 104));
}

// Every byte of both records is some field, so decoding and encoding any bytes gives them back.
TEST(SaveCodec, AnyBytesDecodeAndEncodeToThemselves) {
    // The fixed seed makes a failing iteration repeatable. Random contents also put NaN patterns
    // into the float fields, which have to come back bit for bit.
    std::mt19937 rng(7);
    for (int i = 0; i < 10000; ++i) {
        const auto body = RandomBytes<kBodyRecordSize>(rng);
        stPuzzleBody b{};
        ASSERT_TRUE(DecodeBody(body, b));
        ASSERT_EQ(EncodeBody(b), body) << "iteration " << i;
        const auto progress = RandomBytes<kProgressFileSize>(rng);
        stProgress p;
        ASSERT_TRUE(DecodeProgress(progress, p));
        ASSERT_EQ(EncodeProgress(p), progress) << "iteration " << i;
    }
}

TEST(SaveCodec, DecodersRefuseAnyOtherLength) {
    // Lengths run from 0 to 1505, so they take in the empty input, both right sizes, one byte to
    // either side of each, and twice the body size. The zero bytes would not make a usable body
    // (level 0), yet decoding accepts them at the right length.
    std::vector<uint8_t> bytes(2 * kBodyRecordSize + 1, 0);
    stPuzzleBody b{};
    stProgress p;
    for (size_t n = 0; n <= bytes.size(); ++n) {
        EXPECT_EQ(DecodeBody({bytes.data(), n}, b), n == kBodyRecordSize) << n;
        EXPECT_EQ(DecodeProgress({bytes.data(), n}, p), n == kProgressFileSize) << n;
    }
}

TEST(SaveCodec, UsableProgressRefusesValuesThatIndexOutsideTables) {
    const std::pair<const char*, std::function<void(stProgress&)>> damaged[] = {
        {"level 0", [](stProgress& p) { p.normal.level = 0; }},
        {"easy level -3", [](stProgress& p) { p.easy.easyLevel = -3; }},
        {"slot item 10", [](stProgress& p) { p.normal.slotItem[2] = 10; }},
        {"owned item -2", [](stProgress& p) { p.normal.ownedItem[0] = -2; }},
        {"easy owned item 300", [](stProgress& p) { p.easy.easyOwnedItem[9] = 300; }},
        {"new stage 20", [](stProgress& p) { p.normal.newStageIndex = 20; }},
        {"easy new stage -2", [](stProgress& p) { p.easy.easyNewStageIndex = -2; }},
        {"difficulty 2", [](stProgress& p) { p.normal.savedDifficulty = 2; }},
    };
    // The undamaged record must pass first; otherwise each refusal below could come from something
    // other than the one damaged value.
    EXPECT_TRUE(IsUsableProgress(stProgress{}));
    for (const auto& [name, damage] : damaged) {
        stProgress p;
        damage(p);
        EXPECT_FALSE(IsUsableProgress(p)) << name;
    }
    // Unusual but harmless values load as they are.
    stProgress odd;
    odd.normal.gold = -1000;
    odd.normal.level = 32767;
    odd.normal.stageStars[5] = 200;
    odd.normal.stageOpen[3] = 7;
    odd.lowTextures = 9;
    // All the odd values are set together, so a refusal of a single one fails the check.
    EXPECT_TRUE(IsUsableProgress(odd));
}

TEST(SaveCodec, UsableBodyRefusesValuesThatIndexOutsideArraysOrTheBoard) {
    std::mt19937 rng(1);
    const stPuzzleBody good = RandomBody(rng);
    ASSERT_TRUE(IsUsableBody(good));
    // The counts are one past their arrays: 4 item slots, 10 effects, 20 show entries. A total of
    // INT32_MAX is refused as well, as adding one more would overflow.
    const std::pair<const char*, std::function<void(stPuzzleBody&)>> damaged[] = {
        {"level 0", [](stPuzzleBody& b) { b.level = 0; }},
        {"colour 5", [](stPuzzleBody& b) { b.board.board.cells[2][3].colour = 5; }},
        {"colour -2", [](stPuzzleBody& b) { b.board.board.cells[0][0].colour = -2; }},
        {"item count 5", [](stPuzzleBody& b) { b.itemCount = 5; }},
        {"item count -1", [](stPuzzleBody& b) { b.itemCount = -1; }},
        {"effect count 11", [](stPuzzleBody& b) { b.effectCount = 11; }},
        {"show count 21", [](stPuzzleBody& b) { b.board.showCount = 21; }},
        {"slot item 10", [](stPuzzleBody& b) { b.itemSlots[3].itemId = 10; }},
        {"no chance left", [](stPuzzleBody& b) { b.chances = 0; }},
        {"chances INT_MIN", [](stPuzzleBody& b) { b.chances = INT32_MIN; }},
        {"moves negative", [](stPuzzleBody& b) { b.moves = -1; }},
        {"moves INT_MIN", [](stPuzzleBody& b) { b.moves = INT32_MIN; }},
        {"lines INT_MAX", [](stPuzzleBody& b) { b.linesTotal = INT32_MAX; }},
        {"spirits INT_MAX", [](stPuzzleBody& b) { b.spiritsGathered = INT32_MAX; }},
    };
    for (const auto& [name, damage] : damaged) {
        // Each case starts from a new copy of the good body, so damage does not add up.
        stPuzzleBody b = good;
        damage(b);
        EXPECT_FALSE(IsUsableBody(b)) << name;
    }
    stPuzzleBody odd = good;
    odd.life = -40;
    odd.mana = -1;
    odd.swapTimer = -3.0f;
    odd.chances = 1000;
    EXPECT_TRUE(IsUsableBody(odd));
}

}  // namespace
