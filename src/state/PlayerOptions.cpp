/*
 * Keeps the player's options in the shared settings store alone, with no copy held here. Each
 * setter flushes at once, and a language index is checked against its range both when it is stored
 * and when it is read.
 */
#include "state/PlayerOptions.h"

#include "engine/core/DeviceLanguage.h"
#include "engine/core/SettingsStore.h"

namespace {

constexpr const char* kLanguageCodes[kLanguageChoices] = {"", "en", "ja", "ko", "zh"};
constexpr char kLanguageKey[] = "language";

const char* keyOf(PlayerOption option) {
    // Every value but HighContrastRunes gets the second key, so a third option would need a case
    // of its own.
    return option == PlayerOption::HighContrastRunes ? "highContrastRunes" : "reducedMotion";
}

}  // namespace

bool MyData_Option(PlayerOption option) {
    return engine::SettingsStore::shared().getBool(keyOf(option), false);
}

void MyData_SetOption(PlayerOption option, bool on) {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.setBool(keyOf(option), on);
    store.flush();
}

const char* MyData_LanguageCode(int choice) {
    return choice >= 0 && choice < kLanguageChoices ? kLanguageCodes[choice] : "";
}

int MyData_LanguageChoice() {
    const int choice = engine::SettingsStore::shared().getInt(kLanguageKey, 0);
    return choice >= 0 && choice < kLanguageChoices ? choice : 0;
}

void MyData_SetLanguageChoice(int choice) {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    // With five choices, 5 or -1 is stored as 0.
    store.setInt(kLanguageKey, choice >= 0 && choice < kLanguageChoices ? choice : 0);
    store.flush();
}

std::string MyData_GameLanguage() {
    const std::string chosen = MyData_LanguageCode(MyData_LanguageChoice());
    return chosen.empty() ? engine::deviceLanguage() : chosen;
}
