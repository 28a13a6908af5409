/*
 * Serves localised texts and merges finished levels into the player's lasting record. The first
 * call of sharedDataBase builds the instance and reads the string file of the game's language,
 * which ParseStrings cuts into lines and ParseLine into keys and values. addNewRecord raises the
 * kept figures, sends bests to the game center bridge as it goes and stores the record last.
 * LoadRecord has to run before it if the merge is to build on the stored figures, as a new
 * instance starts from zeros.
 */
#include "state/KDataBase.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "bridge/MyGameCenter.h"
#include "engine/core/AssetReport.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/core/FileUtils.h"
#include "rules/LevelBands.h"
#include "rules/SaturatingCast.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"
#include "state/PlayerOptions.h"

namespace {

constexpr size_t kMaxStringFileBytes = 8u << 20;
const std::string kMissingText = "ERROR";

// One line of a string file into key and value.
void ParseLine(std::string_view line, KDataBase::StringTable& table) {
    std::string key;
    std::string value;
    // Points at the string being filled. The first "||" moves it from key to value, and later ones
    // stay in the value as text. In both parts a backslash followed by n becomes a line break, so
    // a||b\nc gives the key a and a value of two lines. A line without "||" becomes a key with an
    // empty value.
    std::string* part = &key;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const bool pairFollows = i + 1 < line.size();
        if (part == &key && c == '|' && pairFollows && line[i + 1] == '|') {
            part = &value;
            ++i;
        } else if (c == '\\' && pairFollows && line[i + 1] == 'n') {
            *part += '\n';
            ++i;
        } else {
            *part += c;
        }
    }
    key.resize(std::min(key.size(), KDataBase::kMaxTextBytes));
    value.resize(std::min(value.size(), KDataBase::kMaxTextBytes));
    // A key that occurs again replaces the earlier text.
    table.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace

KDataBase* KDataBase::sharedDataBase() {
    // Built once and never deleted, so the pointers KLocalizedString hands out from the table stay
    // valid until init refills it.
    static KDataBase* instance = [] {
        auto* db = new KDataBase;
        db->init();
        return db;
    }();
    return instance;
}

const char* KDataBase::StringFileForLanguage(std::string_view code) {
    if (code == "ko") {
        return "string_ko.lng";
    }
    if (code == "ja") {
        return "string_ja.lng";
    }
    if (code == "zh") {
        return "string_zh-Hans.lng";
    }
    return "string_en.lng";
}

void KDataBase::ParseStrings(std::string_view bytes, StringTable& table) {
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = start;
        // A zero byte ends a line just as a line feed does.
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\0') {
            ++end;
        }
        // The cut shortens what is parsed, not where the next line starts, so the rest of an
        // overlong line is dropped.
        ParseLine(bytes.substr(start, std::min(end - start, kMaxLineBytes)), table);
        start = end + 1;
    }
}

bool KDataBase::init() {
    // Cleared first, so a failed read leaves an empty table and lookups give the missing text.
    strings_.clear();
    const engine::FileUtils& files = engine::FileUtils::shared();
    const std::string path = files.fullPathForAsset(StringFileForLanguage(MyData_GameLanguage()));
    const std::optional<std::string> bytes = files.readFile(path, kMaxStringFileBytes);
    if (!bytes) {
        engine::reportUnloadableAsset(path, engine::describeFileError(errno));
        return false;
    }
    ParseStrings(*bytes, strings_);
    return true;
}

const std::string& KDataBase::getString(std::string_view key) const {
    const auto it = strings_.find(key);
    return it == strings_.end() ? kMissingText : it->second;
}

void KDataBase::SaveRecord() {
    MyData_SaveRecord(record);
}

void KDataBase::LoadRecord() {
    MyData_LoadRecord(record);
}

void KDataBase::addNewRecord(const stScoreRecord& n) {
    // Totals and points only grow; a damaged or very old record must not wrap them around.
    stScoreRecord& k = record;
    k.recLongestCombo = std::max(k.recLongestCombo, n.recLongestCombo);
    k.recTuplesMade = SaturatingAdd(k.recTuplesMade, n.recTuplesMade);
    k.recCombosMade = SaturatingAdd(k.recCombosMade, n.recCombosMade);
    if (g_Data.difficulty == DIFFICULTY_EASY) {
        if (n.recBiggestScore > k.recBiggestScore) {
            k.recBiggestScore = n.recBiggestScore;
            MyGameCenter_show_message_new_scorebyonemove(n.recBiggestScore);
        }
        // The kept figure was raised just above, so this holds for a new best and for an equalled
        // one; a tie is reported without the message.
        if (n.recBiggestScore >= k.recBiggestScore) {
            MyGameCenter_report_leaderboards_scorebyonemove(n.recBiggestScore);
        }
        k.recStagesCleared = SaturatingAdd(k.recStagesCleared, n.recStagesCleared);
        if (n.recBestScore >= k.recBestScore) {
            k.recBestScore = n.recBestScore;
            MyGameCenter_show_message_new_highscore(n.recBestScore);
        }
        if (n.recEasyBestStage > k.recEasyBestStage) {
            k.recEasyBestStage = n.recEasyBestStage;
            const int code = LeaderboardStageCode(n.recEasyBestStage, true);
            MyGameCenter_show_message_new_beststage_easy(code);
            MyGameCenter_report_leaderboards_beststage_easy(code);
        }
        if (n.recStagesCleared > 0) {
            MyGameCenter_report_leaderboards_stagecleared(k.recStagesCleared);
        }
        if (n.recBestScore >= k.recBestScore) {
            MyGameCenter_report_leaderboards_highscore(n.recBestScore);
        }
    } else {
        if (n.recBiggestScore > k.recBiggestScore) {
            k.recBiggestScore = n.recBiggestScore;
            MyGameCenter_show_message_new_scorebyonemove(n.recBiggestScore);
        }
        // Clears outside easy mode count double, so 3 add 6. The product is taken in 64 bits so
        // that it can't overflow before SaturatingAdd limits the sum.
        k.recStagesCleared = SaturatingAdd(k.recStagesCleared, 2 * int64_t{n.recStagesCleared});
        bool newMaster = false;
        // A level that brings rank points adds exactly 1, whatever its figure. The second case
        // gives the first point to a player who has none but whose best stage lies past the normal
        // levels.
        if (n.recRankPoints > 0) {
            k.recRankPoints = SaturatingAdd(k.recRankPoints, 1);
            newMaster = true;
        } else if (k.recRankPoints <= 0 && n.recBestStage > kNormalLastLevel) {
            k.recRankPoints = 1;
            newMaster = true;
        }
        if (newMaster) {
            MyGameCenter_show_message_new_stonewright();
            MyGameCenter_report_leaderboards_stonewrights(k.recRankPoints);
        }
        if (n.recBiggestScore >= k.recBiggestScore) {
            MyGameCenter_report_leaderboards_scorebyonemove(n.recBiggestScore);
        }
        if (n.recBestScore >= k.recBestScore) {
            k.recBestScore = n.recBestScore;
            MyGameCenter_show_message_new_highscore(n.recBestScore);
        }
        if (n.recBestStage > k.recBestStage) {
            k.recBestStage = n.recBestStage;
        }
        if (n.recStagesCleared > 0) {
            MyGameCenter_report_leaderboards_stagecleared(k.recStagesCleared);
        }
        if (n.recBestStage >= k.recBestStage) {
            MyGameCenter_report_leaderboards_beststage_normal(LeaderboardStageCode(n.recBestStage, false));
        }
        if (n.recBestScore >= k.recBestScore) {
            MyGameCenter_report_leaderboards_highscore(n.recBestScore);
        }
    }
    // Once either total passes 1,000,000 both lose a quarter, which keeps their ratio nearly the
    // same while newer levels weigh more: 1,200,000 and 4,000 become 900,000 and 3,000 before this
    // level is added.
    if (k.recTotalScore > 1000000 || k.recTotalMove > 1000000) {
        k.recTotalScore -= k.recTotalScore / 4;
        k.recTotalMove -= k.recTotalMove / 4;
    }
    k.recTotalScore = SaturatingAdd(k.recTotalScore, n.recTotalScore);
    k.recTotalMove = SaturatingAdd(k.recTotalMove, n.recTotalMove);
    SaveRecord();
}

const char* KLocalizedString(const char* key) {
    return KDataBase::sharedDataBase()->getString(key ? key : "").c_str();
}

const char* KLocalizedPicture(const char* key) {
    const std::string& name = KDataBase::sharedDataBase()->getString(key ? key : "");
    // The missing text has no .png ending, so an unknown key comes back as the caller's own
    // pointer. The length test keeps the subtraction from wrapping on short names.
    const bool picture = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
    return picture ? name.c_str() : key;
}

int LeaderboardStageCode(int level, bool easy) {
    return StageCodeOfLevel(level, easy);
}
