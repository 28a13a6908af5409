#include "state/MyData.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "bridge/ActivityStore.h"
#include "engine/core/AssetReport.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "rules/SaturatingCast.h"
#include "state/KDailyStage.h"
#include "state/KGlobalData.h"
#include "state/SaveCodec.h"
#include "state/SaveGeneration.h"
#include "state/StagePayment.h"

namespace {

constexpr const char* kVersionSetting = "Version";
constexpr const char* kPlayingSetting = "bPlayingGame";
constexpr const char* kRecordFlagSetting = "bScoreRecord";
constexpr const char* kRecordVersionSetting = "VersionForRecord";

// A block from the activity store, only when its stored length is exactly the block's.
template <size_t N>
bool LoadExact(std::array<uint8_t, N>& block, const char* key) {
    size_t length = 0;
    // A block of another length counts as missing, since a shorter one would leave part of the
    // array unfilled and still be decoded.
    return J_loadGameData(block.data(), block.size(), key, &length) && length == N;
}

template <size_t N>
void Store(const std::array<uint8_t, N>& block, const char* key) {
    J_saveGameData(block.data(), static_cast<int>(N), key);
}

std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string PathOf(const char* name) {
    return engine::FileUtils::shared().writablePathFor(name);
}

// Fixes the byte order whatever the processor uses: 258 becomes 2, 1, 0, 0. The shifts work on the
// unsigned value so that negative numbers keep their bit pattern.
std::array<uint8_t, 4> LittleEndian(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
            static_cast<uint8_t>(bits >> 24)};
}

int32_t FromLittleEndian(const std::array<uint8_t, 4>& b) {
    // Each byte is widened to unsigned before shifting, because a top byte of 128 or more would
    // not fit a signed int.
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                uint32_t(b[3]) << 24);
}

std::optional<stProgress> ProgressFromStore() {
    NormalBlock normal{};
    EasyBlock easy{};
    TimeBlock time{};
    ModeBlock mode{};
    // The four blocks form one state, so a single missing one rejects them together and progress
    // is never mixed from store and file.
    if (!LoadExact(normal, "normal") || !LoadExact(easy, "easy") || !LoadExact(time, "time") ||
        !LoadExact(mode, "mode")) {
        return std::nullopt;
    }
    stProgress p;
    DecodeNormalBlock(normal, p.normal);
    DecodeEasyBlock(easy, p.easy);
    DecodeTimeBlock(time, p.reservedSlots);
    p.lowTextures = mode[0];
    // Decoding went into a local copy, so an unusable state is dropped before it can reach g_Data.
    return IsUsableProgress(p) ? std::optional(p) : std::nullopt;
}

std::optional<stProgress> ProgressFromFile() {
    stProgress p;
    // The check also does the decoding: it fills p through the reference, and the caller uses p
    // only if the read succeeds. A rejected file may leave p half filled, which is why the failure
    // path returns nothing.
    const auto accept = [&p](std::string_view bytes) {
        return DecodeProgress(BytesOf(bytes), p) && IsUsableProgress(p);
    };
    if (!engine::FileUtils::shared().readFileChecked(PathOf(kProgressFileName), kProgressFileSize, accept)) {
        return std::nullopt;
    }
    return p;
}

// Whether the last progress load found stored progress; when it did not (both copies damaged or
// gone), the progress in memory says nothing of the stored game.
bool g_progressFound = false;

// A commit whose writes did not all reach the disk: the next save of either kind commits again.
bool g_commitPending = false;

std::function<void(const std::string&)> g_saveFailureListener;
bool g_saveFailureReported = false;

// The first save that fails is named once, on standard error and to the listener (the notice). A
// run without any data folder has said so at its start already.
bool Reported(bool saved) {
    const int error = errno;
    if (saved || g_saveFailureReported) {
        return saved;
    }
    const std::string folder = engine::FileUtils::shared().writablePath();
    if (!folder.empty()) {
        g_saveFailureReported = true;
        const std::string reason = engine::describeFileError(error);
        std::fprintf(stderr, "the game could not be saved in %s: %s; the last save there is kept\n",
                     folder.c_str(), reason.c_str());
        if (g_saveFailureListener) {
            g_saveFailureListener(reason);
        }
    }
    return saved;
}

bool IsGameOf(const stPuzzleBody& body, std::optional<int32_t> generation) {
    // A stage-cleared game that an older build saved in the seconds before the panel is over too.
    return IsUsableBody(body) && IsContinuableGame(body) &&
           (!generation || SavedGameGeneration(body) == *generation);
}

std::optional<stPuzzleBody> BodyFromStore(std::optional<int32_t> generation) {
    BodyBytes bytes{};
    stPuzzleBody body{};
    ModeBlock exists{};
    if (!LoadExact(exists, "existSG") || exists[0] != 1 || !LoadExact(bytes, "body") ||
        !DecodeBody(bytes, body) || !IsGameOf(body, generation)) {
        return std::nullopt;
    }
    return body;
}

// "SaveGame.bin", or its backup when the file is not the game asked for (a game of a commit that a
// crash cut short is moved aside).
std::optional<stPuzzleBody> BodyFromFile(std::optional<int32_t> generation) {
    stPuzzleBody body{};
    const auto accept = [&body, generation](std::string_view bytes) {
        return DecodeBody(BytesOf(bytes), body) && IsGameOf(body, generation);
    };
    if (!engine::FileUtils::shared().readFileChecked(PathOf(kGameFileName), kBodyRecordSize, accept)) {
        return std::nullopt;
    }
    return body;
}

// The game of the stored progress's generation, from the store or the files.
std::optional<stPuzzleBody> GameOfGeneration(int32_t generation) {
    if (std::optional<stPuzzleBody> body = BodyFromStore(generation)) {
        return body;
    }
    return BodyFromFile(generation);
}

// Without any progress, a game is offered only in the difficulty it was saved in.
std::optional<stPuzzleBody> GameWithoutProgress() {
    std::optional<stPuzzleBody> body = BodyFromStore(std::nullopt);
    if (!body || !SavedGameDifficulty(*body)) {
        body = BodyFromFile(std::nullopt);
    }
    if (!body || !SavedGameDifficulty(*body)) {
        return std::nullopt;
    }
    g_Data.difficulty = *SavedGameDifficulty(*body);
    return body;
}

// The settings flag of older builds; a settings file that lost it (damaged, gone) trusts the file.
bool LegacyGameFlag() {
    const engine::SettingsStore& settings = engine::SettingsStore::shared();
    return settings.getBool(kPlayingSetting, true);
}

// The game of older builds' files: the store's flag and body, then the settings flag and the file.
std::optional<stPuzzleBody> LegacyGame() {
    std::array<uint8_t, 4> version{};
    ModeBlock exists{};
    if (LoadExact(version, "version") && LoadExact(exists, "existSG")) {
        if (exists[0] == 0) {
            return std::nullopt;
        }
        if (std::optional<stPuzzleBody> body = BodyFromStore(std::nullopt)) {
            return body;
        }
    }
    return LegacyGameFlag() ? BodyFromFile(std::nullopt) : std::nullopt;
}

// The legacy flags of the settings and the store, for older builds reading these files.
bool StoreGameFlags(bool exists) {
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    const bool wasPlaying = settings.getBool(kPlayingSetting, false);
    const int oldVersion = settings.getInt(kVersionSetting, 0);
    Store(ModeBlock{static_cast<uint8_t>(exists ? 1 : 0)}, "existSG");
    if (exists) {
        settings.setInt(kVersionSetting, kSaveGameVersion);
    }
    settings.setBool(kPlayingSetting, exists);
    if (!Reported(settings.flush())) {
        settings.setInt(kVersionSetting, oldVersion);
        settings.setBool(kPlayingSetting, wasPlaying);
        return false;
    }
    if (exists) {
        g_Data.saveGameVersion = kSaveGameVersion;
    }
    return true;
}

// The running game under a generation, to the file and then the store.
bool WriteGame(int32_t generation) {
    stPuzzleBody stamped = g_Data.savedBody;
    StampSavedGame(stamped, generation, g_Data.difficulty);
    const BodyBytes body = EncodeBody(stamped);
    if (!Reported(engine::FileUtils::shared().writeFileAtomic(
            PathOf(kGameFileName), {reinterpret_cast<const char*>(body.data()), body.size()}, true))) {
        return false;
    }
    Store(LittleEndian(kSaveGameVersion), "version");
    Store(body, "body");
    return true;
}

// The progress in the difficulty played, under a generation and a saved-game mark, with a held
// payment given back; to the file, then the store ("normal", which carries the generation, last).
// Memory takes the difficulty, the generation and the mark only once the file is in place.
bool WriteProgress(int32_t generation, int32_t mark) {
    stProgress progress = ProgressOf(g_Data);
    progress.normal.savedDifficulty = g_Data.difficulty;
    progress.normal.gold = SaturatingAdd(progress.normal.gold, heldStagePayment());
    progress.normal.saveGeneration = generation;
    progress.normal.savedGameMark = mark;
    const ProgressBytes bytes = EncodeProgress(progress);
    if (!Reported(engine::FileUtils::shared().writeFileAtomic(
            PathOf(kProgressFileName), {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, true))) {
        return false;
    }
    Store(EncodeEasyBlock(progress.easy), "easy");
    Store(EncodeTimeBlock(progress.reservedSlots), "time");
    Store(ModeBlock{progress.lowTextures}, "mode");
    Store(EncodeNormalBlock(progress.normal), "normal");
    g_Data.savedDifficulty = g_Data.difficulty;
    g_Data.saveGeneration = generation;
    g_Data.savedGameMark = mark;
    return true;
}

int32_t MarkOfMemory() {
    return g_Data.savedGameExists ? kSavedGameMarkGame : kSavedGameMarkNone;
}

// One commit: the game of the next generation, then the progress that points at it.
bool Commit() {
    if (!g_Data.progressLoaded || !g_Data.gameLoadDone) {
        return false;
    }
    // Generations count from 1; a damaged or exhausted count starts again there.
    const int32_t next =
        g_Data.saveGeneration > 0 && g_Data.saveGeneration < INT32_MAX ? g_Data.saveGeneration + 1 : 1;
    const bool game = g_Data.savedGameExists != 0;
    g_commitPending = true;
    if ((game && !WriteGame(next)) || !WriteProgress(next, MarkOfMemory())) {
        return false;
    }
    g_commitPending = false;
    return StoreGameFlags(game);
}

// The record fields with their settings keys, in record order.
struct RecordKey {
    int32_t stScoreRecord::*field;
    const char* key;
};
constexpr RecordKey kRecordKeys[] = {
    {&stScoreRecord::recBestStage, "_BestStage"},       {&stScoreRecord::recLongestCombo, "_LongestCombo"},
    {&stScoreRecord::recBiggestScore, "_BiggestScore"}, {&stScoreRecord::recTuplesMade, "_TuplesMade"},
    {&stScoreRecord::recCombosMade, "_CombosMade"},     {&stScoreRecord::recStagesCleared, "_StagesCleared"},
    {&stScoreRecord::recBestScore, "_BestScore"},       {&stScoreRecord::recTotalScore, "_TotalScore"},
    {&stScoreRecord::recTotalMove, "_TotalMove"},       {&stScoreRecord::recEasyBestStage, "_embestStage"},
    {&stScoreRecord::recRankPoints, "_swPoint"},        {&stScoreRecord::recTempData3, "_TempData3"},
};
// Stops the build when a field is added to the record without a key here, which would otherwise be
// silently left out of saving.
static_assert(std::size(kRecordKeys) * sizeof(int32_t) == sizeof(stScoreRecord));

}  // namespace

bool MyData_LoadGData() {
    // The store is preferred, unless the file holds a later save (the store is written after it).
    std::optional<stProgress> progress = ProgressFromStore();
    if (std::optional<stProgress> file = ProgressFromFile();
        file && (!progress || file->normal.saveGeneration > progress->normal.saveGeneration)) {
        progress = file;
    }
    if (progress) {
        SetProgress(g_Data, *progress);
    }
    g_progressFound = progress.has_value();
    g_Data.progressLoaded = 1;
    return progress.has_value();
}

bool MyData_SaveGData() {
    const KDailyStage::PlayerProgress player;
    if (!g_Data.progressLoaded) {
        return false;
    }
    if (g_commitPending) {
        return Commit();
    }
    return WriteProgress(g_Data.saveGeneration, MarkOfMemory());
}

bool MyData_SaveGame() {
    const KDailyStage::PlayerProgress player;
    if (!g_Data.gameLoadDone) {
        return false;
    }
    // The game alone only while the progress on disk points at a game of its generation; else the
    // progress is committed with it (once it has been read, so that nothing unread is overwritten).
    const bool paired =
        !g_commitPending && g_Data.saveGeneration > 0 && g_Data.savedGameMark == kSavedGameMarkGame;
    if (g_Data.progressLoaded && !(g_Data.savedGameExists && paired)) {
        return Commit();
    }
    if (!g_Data.savedGameExists) {
        return StoreGameFlags(false);
    }
    return WriteGame(g_Data.saveGeneration) && StoreGameFlags(true);
}

bool MyData_SaveProgressAndGame() {
    const KDailyStage::PlayerProgress player;
    return Commit();
}

bool MyData_SaveStageStart() {
    const KDailyStage::PlayerProgress player;
    holdStagePayment(0);
    return Commit();
}

bool MyData_LoadGame() {
    std::array<uint8_t, 4> version{};
    g_Data.saveGameVersion = LoadExact(version, "version")
                                 ? FromLittleEndian(version)
                                 : engine::SettingsStore::shared().getInt(kVersionSetting, 0);
    std::optional<stPuzzleBody> body;
    const bool progressRead = g_Data.progressLoaded != 0;
    if (progressRead && g_progressFound && g_Data.saveGeneration > 0 && g_Data.savedGameMark != 0) {
        if (g_Data.savedGameMark == kSavedGameMarkGame) {
            body = GameOfGeneration(g_Data.saveGeneration);
        }
    } else if (progressRead && !g_progressFound) {
        body = GameWithoutProgress();
    } else {
        body = LegacyGame();
    }
    if (body) {
        g_Data.savedBody = *body;
        UnstampSavedGame(g_Data.savedBody);
    }
    g_Data.savedGameExists = body ? 1 : 0;
    g_Data.gameLoadDone = 1;
    return body.has_value();
}

bool MyData_bHavePlayingGame() {
    return engine::SettingsStore::shared().getBool(kPlayingSetting, false);
}

bool MyData_SaveRecord(const stScoreRecord& record) {
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    settings.setInt(kRecordVersionSetting, kSaveGameVersion);
    settings.setBool(kRecordFlagSetting, true);
    for (const RecordKey& k : kRecordKeys) {
        settings.setInt(k.key, record.*k.field);
    }
    return Reported(settings.flush());
}

void MyData_SetSaveFailureListener(std::function<void(const std::string& reason)> listener) {
    g_saveFailureListener = std::move(listener);
    g_saveFailureReported = false;
}

void MyData_LoadRecord(stScoreRecord& record) {
    const engine::SettingsStore& settings = engine::SettingsStore::shared();
    g_Data.recordVersion = settings.getInt(kRecordVersionSetting, 0);
    const bool stored = settings.getBool(kRecordFlagSetting, false);
    for (const RecordKey& k : kRecordKeys) {
        // With no stored record, each field is set to 0 rather than left alone, so whatever the
        // caller's record held before is gone.
        record.*k.field = stored ? settings.getInt(k.key, 0) : 0;
    }
}
