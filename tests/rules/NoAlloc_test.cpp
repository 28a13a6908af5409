// The hint search runs on the game thread when the player asks for a hint and must not allocate.
// This program's global operator new counts every allocation, so a test can see any made in a call.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "BoardFixture.h"
#include "rules/BoardSize.h"
#include "rules/KPuzzleBody_SinglePlay.h"

namespace {

std::atomic<long> g_allocations{0};

void* CountedAlloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size) {
    return CountedAlloc(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct Case {
    const char* name;
    std::initializer_list<const char*> rows;
    bool found;
};

// The worst case (no swap line within two swaps), a two-swap line, a direct line, and the boards
// that take the cell-by-cell path (a line already there; a stone with two colour bits, marked '2').
const Case kCases[] = {
    {"no move", {"YBGRM", "GRMYB", "MYBGR", "BGRMY", "RMYBG", "YBGRM", "GRMYB"}, false},
    {"two swaps", {"YBGRM", "GRMYB", "MYBGR", "BGRMY", "RMYRG", "YBGYB", "GRMBB"}, true},
    {"direct", {"YBGRM", "GYMYB", "MYBGR", "BYRMY", "RMYBG", "YBGRM", "GRMYB"}, true},
    {"line waiting", {"YBGRM", "GRMYB", "MYBGR", "BGRMY", "RMYBG", "YBGRM", "GGGGB"}, true},
    {"two colour bits", {"YBGRM", "GRMYB", "MYBGR", "BGRMY", "RMYBG", "YBGRM", "GRMY2"}, true},
};

TEST(NoAlloc, MakeHintAllocatesNothing) {
    KPuzzleBody_SinglePlay body;
    body.M__Init(kBoardColumns, kBoardRows);
    for (const Case& c : kCases) {
        std::vector<const char*> rows(c.rows);
        std::string last = rows.back();
        const bool twoBits = last.find('2') != std::string::npos;
        if (twoBits) {
            last[last.find('2')] = 'B';
            rows.back() = last.c_str();
        }
        fixture::FillBoard(body.board, {rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6]});
        if (twoBits) {
            body.board.Cell(4, 6).flags |= CELL_COLOR0;
        }
        stHintArray hints;
        const long before = g_allocations.load();
        const bool found = body.MakeHint(hints);
        EXPECT_EQ(g_allocations.load() - before, 0) << c.name;
        EXPECT_EQ(found, c.found) << c.name;
    }
}

}  // namespace
