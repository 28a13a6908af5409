// Costs of the save paths: the record codecs, a whole progress and game save with its reload, a turn
// end's save and a level end's commit, the string table and the settings store. Files go to a fresh folder
// under SW_BENCH_DIR when it is set (to measure a real disk with its syncs), else in memory where the system
// has /dev/shm, so the figures show our work rather than the disk's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "rules/BoardSize.h"
#include "rules/KMsgSystem_Manager.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"
#include "state/SaveCodec.h"

namespace {

const std::string& BenchDir() {
    static const std::string* dir = [] {
        const char* chosen = std::getenv("SW_BENCH_DIR");
        const std::filesystem::path base = chosen ? std::filesystem::path(chosen)
                                           : std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "sw-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        engine::FileUtils::shared().setWritablePath(pattern);
        engine::SettingsStore::shared().open(pattern + "/Settings.xml");
        std::atexit([] { std::filesystem::remove_all(BenchDir()); });
        return new std::string(pattern);
    }();
    return *dir;
}

BodyBytes SomeBody() {
    std::mt19937 rng(1);
    BodyBytes bytes{};
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(rng());
    return bytes;
}

void BM_EncodeDecodeBody(benchmark::State& state) {
    const BodyBytes bytes = SomeBody();
    stPuzzleBody body{};
    for (auto _ : state) {
        DecodeBody(bytes, body);
        benchmark::DoNotOptimize(EncodeBody(body));
    }
}
BENCHMARK(BM_EncodeDecodeBody);

void BM_SaveAndLoadProgressAndGame(benchmark::State& state) {
    BenchDir();
    g_Data.Load();
    MyData_LoadGame();
    g_Data.savedGameExists = 1;
    g_Data.savedBody.level = 3;
    for (auto _ : state) {
        ++g_Data.gold;
        g_Data.Save();
        MyData_SaveGame();
        g_Data.Load();
        benchmark::DoNotOptimize(MyData_LoadGame());
    }
}
BENCHMARK(BM_SaveAndLoadProgressAndGame)->Unit(benchmark::kMicrosecond);

// What every turn end costs: the body copied into the saved-game block and the game file written
// alone (under the progress's generation), with its syncs.
void BM_TurnEndSave(benchmark::State& state) {
    BenchDir();
    g_Data.Load();
    MyData_LoadGame();
    KPuzzleBody_SinglePlay body;
    body.M__Init(kBoardColumns, kBoardRows);
    body.M__PrepareForGame(1, 1);
    body.chances = 3;
    g_Data.savedGameExists = 1;
    body.Save(g_Data.savedBody);
    MyData_SaveProgressAndGame();
    g_MsgManager.Reset();
    for (auto _ : state) {
        ++body.moves;
        body.Save(g_Data.savedBody);
        benchmark::DoNotOptimize(MyData_SaveGame());
    }
}
BENCHMARK(BM_TurnEndSave)->Unit(benchmark::kMicrosecond);

// What a level's end costs: the game, then the progress that points at it.
void BM_LevelEndCommit(benchmark::State& state) {
    BenchDir();
    g_Data.Load();
    MyData_LoadGame();
    g_Data.savedGameExists = 1;
    g_Data.savedBody.level = 3;
    g_Data.savedBody.chances = 3;
    for (auto _ : state) {
        ++g_Data.gold;
        benchmark::DoNotOptimize(MyData_SaveProgressAndGame());
    }
}
BENCHMARK(BM_LevelEndCommit)->Unit(benchmark::kMicrosecond);

void BM_ParseStringTable(benchmark::State& state) {
    std::string file;
    for (int i = 0; i < 2000; ++i) {
        file +=
            "Key_" + std::to_string(i) + "||A text with a line\\nbreak, number " + std::to_string(i) + "\n";
    }
    for (auto _ : state) {
        KDataBase::StringTable table;
        KDataBase::ParseStrings(file, table);
        benchmark::DoNotOptimize(table.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ParseStringTable)->Unit(benchmark::kMicrosecond);

void BM_SaveScoreRecord(benchmark::State& state) {
    BenchDir();
    stScoreRecord record;
    for (auto _ : state) {
        ++record.recTotalMove;
        benchmark::DoNotOptimize(MyData_SaveRecord(record));
    }
}
BENCHMARK(BM_SaveScoreRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
