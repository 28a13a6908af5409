#include "rules/HintSearch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "BoardFixture.h"
#include "ReferenceHint.h"
#include "rules/BoardSize.h"
#include "rules/KPuzzleBody_SinglePlay.h"

namespace {

// Every line-free board of these tests gets its stones from one of these makers; each runs on a
// seeded generator, so a failure names the board that shows it.
class HintSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_MsgManager.Reset();
        body.M__Init(kBoardColumns, kBoardRows);
        scratch.CreateBoardAndCell(5, 7);
    }
    void TearDown() override { g_MsgManager.Reset(); }

    bool AnyLine(const KPuzzleData& data) const {
        return body.Check_Match_XLine(data) || body.Check_Match_YLine(data) || body.Check_Match_DLine(data) ||
               body.Check_Match_RDLine(data);
    }

    // Fills the board cell by cell in random colours out of the first `colours`, each cell drawn again
    // (a few times) while it completes a window of four, or with `strict` while it makes any window
    // hold three of one colour (such boards have no single-swap line).
    void FillLineFree(std::mt19937& rng, int colours, bool strict) {
        for (auto& cell : body.board.cells) {
            cell->Clear();
        }
        for (int c = 0; c < 5; ++c) {
            for (int r = 0; r < 7; ++r) {
                KPuzzleCell& cell = body.board.Cell(c, r);
                for (int attempt = 0; attempt < 24; ++attempt) {
                    cell.SetColour(static_cast<int>(rng() % static_cast<unsigned>(colours)));
                    if (!(strict ? CrowdedWindow() : AnyLine(body.board))) {
                        break;
                    }
                }
            }
        }
    }

    // Some window of four holds three stones of one colour.
    bool CrowdedWindow() const {
        KHintSearch masks;
        if (!masks.Load(body.board)) {
            return true;
        }
        constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
        for (int k = 0; k < 5; ++k) {
            const uint64_t m = masks.ColourMask(k);
            for (int c = 0; c < 5; ++c) {
                for (int r = 0; r < 7; ++r) {
                    for (const auto& s : kSteps) {
                        int count = 0;
                        bool inside = true;
                        for (int i = 0; i < 4 && inside; ++i) {
                            const int cc = c + i * s[0];
                            const int rr = r + i * s[1];
                            inside = cc >= 0 && cc < 5 && rr >= 0 && rr < 7;
                            count += inside && ((m >> KHintSearch::Bit(cc, rr)) & 1u) ? 1 : 0;
                        }
                        if (inside && count >= 3) {
                            return true;
                        }
                    }
                }
            }
        }
        return false;
    }

    // Freezes each stone with probability 1 / rate and sprinkles marks that never block a line.
    void Decorate(std::mt19937& rng, unsigned rate) {
        constexpr uint16_t kMarks[] = {CELL_SPIRIT, CELL_QUEST, CELL_POISON, CELL_ITEM};
        for (auto& cell : body.board.cells) {
            if (rate > 0 && rng() % rate == 0) {
                cell->flags |= CELL_FROZEN;
            }
            if (rng() % 6 == 0) {
                cell->flags |= kMarks[rng() % 4];
            }
        }
    }

    std::string BoardText() const {
        std::string text;
        for (const std::string& row : fixture::Rows(body.board)) {
            text += row + ' ';
        }
        return text;
    }

    // The body's search and the plain reference agree on the result, every entry it wrote and the
    // scratch board it leaves. Returns false (after reporting) on the first difference.
    bool SameAsReference(const std::string& label) {
        stHintArray fast;
        stHintArray ref;
        const bool fastFound = body.MakeHint(fast);
        const bool refFound = ReferenceMakeHint(body, body.board, scratch, ref);
        bool same = fastFound == refFound && fast.hintCount == ref.hintCount;
        for (int i = 0; same && i < ref.hintCount; ++i) {
            same = std::memcmp(&fast.entries[i], &ref.entries[i], sizeof(stHintEntry)) == 0;
        }
        for (size_t i = 0; same && i < scratch.cells.size(); ++i) {
            same =
                std::memcmp(body.hintBoard.cells[i].get(), scratch.cells[i].get(), sizeof(KPuzzleCell)) == 0;
        }
        if (same) {
            ++(refFound ? (ref.hintCount == 1 ? direct : twoSwaps) : none);
            return true;
        }
        auto describe = [](bool found, const stHintArray& h) {
            std::string s = found ? "found" : "none";
            s += ", count " + std::to_string(h.hintCount);
            for (int i = 0; i < h.hintCount && i < stHintArray::kMaxHints; ++i) {
                const stHintEntry& e = h.entries[i];
                s += " (" + std::to_string(e.fromCol) + "," + std::to_string(e.fromRow) + ")->(" +
                     std::to_string(e.toCol) + "," + std::to_string(e.toRow) + ") " + std::to_string(e.angle);
            }
            return s;
        };
        ADD_FAILURE() << label << ": board " << BoardText() << "\n  fast:      " << describe(fastFound, fast)
                      << "\n  reference: " << describe(refFound, ref);
        return false;
    }

    // Runs `count` boards made by `make` (given the board's number) through the comparison.
    void Compare(const char* label, int count, const std::function<void(int, std::mt19937&)>& make) {
        for (int i = 0; i < count; ++i) {
            std::mt19937 rng(static_cast<unsigned>(i) * 2654435761u + 17u);
            make(i, rng);
            if (!SameAsReference(std::string(label) + " #" + std::to_string(i))) {
                return;
            }
        }
    }

    KPuzzleBody_SinglePlay body;
    KPuzzleData scratch;
    int direct = 0;
    int twoSwaps = 0;
    int none = 0;
};

TEST_F(HintSearchTest, GeneratedBoardsWithIceMatchTheReference) {
    Compare("generated", 4000, [&](int i, std::mt19937& rng) {
        body.M__PrepareForGame(static_cast<uint32_t>(i) + 1u, 7u);
        g_MsgManager.Reset();
        Decorate(rng, 2 + static_cast<unsigned>(i % 9));
    });
    EXPECT_GT(direct, 3000);
    EXPECT_GT(twoSwaps + none, 20);
}

TEST_F(HintSearchTest, BoardsOfFewColoursMatchTheReference) {
    Compare("few colours", 3000, [&](int i, std::mt19937& rng) {
        FillLineFree(rng, 3 + i % 3, false);
        Decorate(rng, 2 + static_cast<unsigned>(i % 7));
    });
    EXPECT_GT(twoSwaps, 50);
    EXPECT_GT(none, 10);
}

TEST_F(HintSearchTest, BoardsWithoutASingleSwapLineMatchTheReference) {
    Compare("no single swap", 3000, [&](int i, std::mt19937& rng) {
        FillLineFree(rng, 5, true);
        Decorate(rng, i % 4 == 0 ? 0u : 2 + static_cast<unsigned>(i % 11));
    });
    // The filling gives up on a cell now and then; nearly every board still needs two swaps.
    EXPECT_LE(direct, 10);
    EXPECT_GT(twoSwaps, 2000);
    EXPECT_GT(none, 10);
}

// Boards the masks cannot stand for take the cell-by-cell path; the answers stay the reference's:
// stones with two colour bits (a run goes on while a stone shares a bit with its first stone), cells
// without colour bits, colour fields that disagree with the bits, and lines already on the board.
TEST_F(HintSearchTest, IrregularBoardsMatchTheReference) {
    Compare("irregular", 600, [&](int i, std::mt19937& rng) {
        FillLineFree(rng, 3 + i % 3, i % 2 == 0);
        Decorate(rng, 3 + static_cast<unsigned>(i % 5));
        const int changes = 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < changes; ++k) {
            KPuzzleCell& cell = *body.board.cells[rng() % body.board.cells.size()];
            switch ((i + k) % 4) {
                case 0:
                    cell.flags |= static_cast<uint16_t>(1u << (rng() % 5));
                    break;
                case 1:
                    cell.flags &= static_cast<uint16_t>(~CELL_COLOR_MASK);
                    break;
                case 2:
                    cell.colour = static_cast<int16_t>(rng() % 5);
                    break;
                default:
                    body.board.Cell(0, 6).SetColour(1);
                    body.board.Cell(1, 6).SetColour(1);
                    body.board.Cell(2, 6).SetColour(1);
                    body.board.Cell(3, 6).SetColour(1);
                    break;
            }
        }
    });
}

TEST_F(HintSearchTest, BodyWithoutABoardFindsNothing) {
    KPuzzleBody_SinglePlay fresh;
    stHintArray hints;
    EXPECT_FALSE(fresh.MakeHint(hints));
    EXPECT_EQ(hints.hintCount, 0);
}

// The mask line count agrees with what a matching pass scores: length - 2 per line.
TEST(HintSearchLinePoints, CountsLengthMinusTwoPerLine) {
    struct Case {
        std::initializer_list<const char*> rows;
        int points;  // for colour 0 (Y)
    };
    const Case cases[] = {
        {{"YYY..", ".....", ".....", ".....", ".....", ".....", "....."}, 0},
        {{"YYYY.", ".....", ".....", ".....", ".....", ".....", "....."}, 2},
        {{"YYYYY", ".....", ".....", ".....", ".....", ".....", "....."}, 3},
        {{"Y....", "Y....", "Y....", "Y....", "Y....", "Y....", "....."}, 4},
        {{"YYYY.", "Y....", "Y....", "Y....", ".....", ".....", "....."}, 4},
        {{"Y....", ".Y...", "..Y..", "...Y.", "....Y", ".....", "....."}, 3},
        {{"....Y", "...Y.", "..Y..", ".Y...", ".....", ".....", "....."}, 2},
        {{"YYYY.", ".....", "YYYY.", ".....", ".....", ".....", "....."}, 4},
    };
    for (const Case& c : cases) {
        uint64_t mask = 0;
        int r = 0;
        for (const char* row : c.rows) {
            for (int col = 0; col < 5; ++col) {
                if (row[col] == 'Y') {
                    mask |= uint64_t{1} << KHintSearch::Bit(col, r);
                }
            }
            ++r;
        }
        EXPECT_EQ(KHintSearch::LinePoints(mask), c.points) << *c.rows.begin();
    }
}

}  // namespace
