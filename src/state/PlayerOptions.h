#pragma once

#include <string>

// The player's choices of the options page beyond the volumes and the texture quality: the
// language and two aids to reading the board. They live in the settings store, are written at
// once, and are off (the device's language) by default. None of them changes a logic message.
enum class PlayerOption {
    HighContrastRunes,  // each rune in a colour of its own brightness, with a dark outline
    ReducedMotion,      // no screen shake, fewer particles, a cross-fade instead of the page curl
};

bool MyData_Option(PlayerOption option);
void MyData_SetOption(PlayerOption option, bool on);

// The language choices in the order the options page offers them: the device's language, then
// the four tables ("en", "ja", "ko", "zh").
inline constexpr int kLanguageChoices = 5;
const char* MyData_LanguageCode(int choice);  // "" for the device's language
int MyData_LanguageChoice();                  // 0 .. kLanguageChoices - 1; a damaged value reads as 0
void MyData_SetLanguageChoice(int choice);
// The language the string tables are read in: the stored choice, else the device's.
std::string MyData_GameLanguage();
