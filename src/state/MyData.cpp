/*
 * Moves progress, the running game and the score record between memory and storage. Progress and
 * game are written twice, as keyed blocks in the activity store and as a file; loading tries the
 * blocks first and turns to the file when they are missing or rejected. The score record lives in
 * the settings alone. MyData_SaveGData and MyData_SaveGame refuse to write until progressLoaded or
 * gameLoadDone shows that the matching load has run, so start-up defaults cannot replace stored
 * data that was not read yet.
 */
#include "state/MyData.h"

#include <cstring>
#include <optional>
#include <string>

#include "bridge/ActivityStore.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "state/KGlobalData.h"
#include "state/SaveCodec.h"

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

std::optional<stPuzzleBody> BodyFromStore() {
    BodyBytes bytes{};
    stPuzzleBody body{};
    // The order matters: the bytes must be complete before they are decoded, and decoded before
    // the body can be judged.
    if (!LoadExact(bytes, "body") || !DecodeBody(bytes, body) || !IsUsableBody(body)) {
        return std::nullopt;
    }
    return body;
}

std::optional<stPuzzleBody> BodyFromFile() {
    stPuzzleBody body{};
    const auto accept = [&body](std::string_view bytes) {
        return DecodeBody(BytesOf(bytes), body) && IsUsableBody(body);
    };
    if (!engine::FileUtils::shared().readFileChecked(PathOf(kGameFileName), kBodyRecordSize, accept)) {
        return std::nullopt;
    }
    return body;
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
    std::optional<stProgress> progress = ProgressFromStore();
    if (!progress) {
        progress = ProgressFromFile();
    }
    // With nothing usable found, g_Data keeps the values it had, which for a new player are the
    // defaults.
    if (progress) {
        SetProgress(g_Data, *progress);
    }
    // Set even when nothing was found: it means that loading was tried, and without it a new
    // player's progress could never be saved.
    g_Data.progressLoaded = 1;
    return progress.has_value();
}

bool MyData_SaveGData() {
    if (!g_Data.progressLoaded) {
        return false;
    }
    const stProgress progress = ProgressOf(g_Data);
    Store(EncodeNormalBlock(progress.normal), "normal");
    Store(EncodeEasyBlock(progress.easy), "easy");
    Store(EncodeTimeBlock(progress.reservedSlots), "time");
    Store(ModeBlock{progress.lowTextures}, "mode");
    const ProgressBytes bytes = EncodeProgress(progress);
    // The result speaks for the file alone, as Store passes back nothing about the blocks.
    return engine::FileUtils::shared().writeFileAtomic(
        PathOf(kProgressFileName), {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, true);
}

bool MyData_SaveGame() {
    if (!g_Data.gameLoadDone) {
        return false;
    }
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    // The old settings are remembered so that a failed flush can put them back, and memory does
    // not claim a state that was not stored.
    const bool wasPlaying = settings.getBool(kPlayingSetting, false);
    const int oldVersion = settings.getInt(kVersionSetting, 0);
    // Without a game, the old body block and file stay where they are. The 0 in "existSG" and the
    // cleared flag are what make a later load ignore them.
    if (!g_Data.savedGameExists) {
        Store(ModeBlock{0}, "existSG");
        settings.setBool(kPlayingSetting, false);
        if (!settings.flush()) {
            settings.setBool(kPlayingSetting, wasPlaying);
            return false;
        }
        return true;
    }
    const BodyBytes body = EncodeBody(g_Data.savedBody);
    Store(LittleEndian(kSaveGameVersion), "version");
    Store(ModeBlock{1}, "existSG");
    Store(body, "body");
    // The flag in the settings describes the file, so it changes only once the file is in place.
    if (!engine::FileUtils::shared().writeFileAtomic(
            PathOf(kGameFileName), {reinterpret_cast<const char*>(body.data()), body.size()}, true)) {
        return false;
    }
    settings.setInt(kVersionSetting, kSaveGameVersion);
    settings.setBool(kPlayingSetting, true);
    if (!settings.flush()) {
        settings.setInt(kVersionSetting, oldVersion);
        settings.setBool(kPlayingSetting, wasPlaying);
        return false;
    }
    // Updated last, so the version in memory changes only after file and settings have been
    // written.
    g_Data.saveGameVersion = kSaveGameVersion;
    return true;
}

bool MyData_LoadGame() {
    std::array<uint8_t, 4> version{};
    ModeBlock exists{};
    if (LoadExact(version, "version") && LoadExact(exists, "existSG")) {
        // A stored 0 is a definite answer, so the load ends here without looking at the file,
        // which may still hold an earlier game. The false result means no game, not a failed load.
        if (exists[0] == 0) {
            g_Data.saveGameVersion = FromLittleEndian(version);
            g_Data.savedGameExists = 0;
            g_Data.gameLoadDone = 1;
            return false;
        }
        // If the body block is missing or unusable, or the mark is neither 0 nor 1, control falls
        // through to the settings and the file.
        if (exists[0] == 1) {
            if (const std::optional<stPuzzleBody> body = BodyFromStore()) {
                g_Data.saveGameVersion = FromLittleEndian(version);
                g_Data.savedBody = *body;
                g_Data.savedGameExists = 1;
                g_Data.gameLoadDone = 1;
                return true;
            }
        }
    }
    g_Data.saveGameVersion = engine::SettingsStore::shared().getInt(kVersionSetting, 0);
    std::optional<stPuzzleBody> body;
    // The file is read only when the flag vouches for it, since a save without a game leaves the
    // old file in place.
    if (MyData_bHavePlayingGame()) {
        body = BodyFromFile();
    }
    if (body) {
        g_Data.savedBody = *body;
    }
    // Also cleared when the file was rejected, so savedGameExists is 1 only with a decoded body in
    // savedBody.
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
    // This flag tells MyData_LoadRecord that the values are real; without it they are not read.
    settings.setBool(kRecordFlagSetting, true);
    for (const RecordKey& k : kRecordKeys) {
        // The member access k.field binds tighter than .*, so this picks the field of record that
        // k names.
        settings.setInt(k.key, record.*k.field);
    }
    return settings.flush();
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
