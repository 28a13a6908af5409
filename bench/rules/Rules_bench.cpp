// Speed of the hint search (packed against plain), of board generation and of one whole move.

#include <benchmark/benchmark.h>

#include <cstring>
#include <initializer_list>

#include "ReferenceHint.h"
#include "SimScreen.h"
#include "rules/BoardSize.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"

namespace {

using Rows = std::initializer_list<const char*>;

// No swap makes a line and no pair of swaps does: every window of four holds four colours.
const Rows kNoMove = {"YBGRM", "GRMYB", "MYBGR", "BGRMY", "RMYBG", "YBGRM", "GRMYB"};
// No single swap makes a line; the first two-swap line starts at (2,5), past half the search.
const Rows kDepth2 = {"YBGRM", "GRMYB", "MYBGR", "BGRMY", "RMYRG", "YBGYB", "GRMBB"};
// Swapping (0,0) with (1,0), the first legal trial, makes a line.
const Rows kFirstMove = {"YBGRM", "GYMYB", "MYBGR", "BYRMY", "RMYBG", "YBGRM", "GRMYB"};

// Rows of colour letters Y B G R M, top row first.
void Fill(KPuzzleData& data, const Rows& rows) {
    int r = 0;
    for (const char* row : rows) {
        for (int c = 0; c < 5; ++c) {
            KPuzzleCell& cell = data.Cell(c, r);
            cell.Clear();
            cell.SetColour(static_cast<int>(std::strchr("YBGRM", row[c]) - "YBGRM"));
        }
        ++r;
    }
}

KPuzzleBody_SinglePlay& BodyWith(const Rows& rows) {
    static KPuzzleBody_SinglePlay body;
    body.M__Init(kBoardColumns, kBoardRows);
    Fill(body.board, rows);
    return body;
}

void BM_MakeHint(benchmark::State& state, const Rows& rows) {
    KPuzzleBody_SinglePlay& body = BodyWith(rows);
    stHintArray hints;
    for (auto _ : state) {
        benchmark::DoNotOptimize(body.MakeHint(hints));
        benchmark::DoNotOptimize(hints);
    }
}

void BM_MakeHint_Reference(benchmark::State& state, const Rows& rows) {
    KPuzzleBody_SinglePlay& body = BodyWith(rows);
    KPuzzleData scratch;
    scratch.CreateBoardAndCell(5, 7);
    stHintArray hints;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReferenceMakeHint(body, body.board, scratch, hints));
        benchmark::DoNotOptimize(hints);
    }
}

BENCHMARK_CAPTURE(BM_MakeHint_Reference, NoMove, kNoMove)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MakeHint, NoMove, kNoMove)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MakeHint_Reference, Depth2, kDepth2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MakeHint, Depth2, kDepth2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MakeHint_Reference, FirstMove, kFirstMove);
BENCHMARK_CAPTURE(BM_MakeHint, FirstMove, kFirstMove);

// A new board as a stage start makes it: 35 new stones, then every line resolved.
void BM_MatchShape(benchmark::State& state) {
    KPuzzleBody_SinglePlay& body = BodyWith(kNoMove);
    g_MsgManager.Reset();
    tagLogicMsg msg;
    for (auto _ : state) {
        body.First_Generate_AllRune();
        while (g_MsgManager.PopLogicMsg(msg)) {
        }
        benchmark::DoNotOptimize(body.board.cells.data());
    }
}
BENCHMARK(BM_MatchShape);

// One whole move driven as the game screen drives it: the hinted swap, every pass with its show,
// crash and fall, and the end of the turn, frame by frame until the body waits for input again.
void BM_MoveCycle(benchmark::State& state) {
    KPuzzleBody_SinglePlay& body = BodyWith(kNoMove);
    SimScreen screen(body);
    uint32_t seed = 1;
    auto startLevel = [&] {
        g_MsgManager.Reset();
        body.M__Init(kBoardColumns, kBoardRows);
        body.level = 99;  // a mana need far away, so the level lasts
        body.M__PrepareForGame(seed, seed);
        ++seed;
        body.StartGame_EnterStage();
        body.M__StartGame();
        screen.ResetLevel();
        while (!screen.WaitingForInput()) {
            screen.Frame(1.0f / 60.0f);
        }
    };
    startLevel();
    int64_t moves = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        stHintArray hints;
        if (body.life < 2 || !body.MakeHint(hints)) {
            state.PauseTiming();
            startLevel();
            state.ResumeTiming();
            body.MakeHint(hints);
        }
        const stHintEntry& e = hints.entries[0];
        body.CTRL_SelectRune(e.fromCol, e.fromRow);
        body.CTRL_SelectRune(e.toCol, e.toRow);
        do {
            screen.Frame(1.0f / 60.0f);
            ++frames;
        } while (!screen.WaitingForInput() && screen.TakeLevelEnd() == SimScreen::LevelEnd::None);
        ++moves;
    }
    state.counters["frames_per_move"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(moves));
}
BENCHMARK(BM_MoveCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
