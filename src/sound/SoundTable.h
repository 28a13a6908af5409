#pragma once

// The sounds of the table, by the numbers the stored files and every event use. None (0) is the
// placeholder that never sounds; MusicMenu, MusicGame and WarningHeart play as background tracks,
// MusicSpare is a track no event plays; every other sound is a short effect. PenaltyBell also answers
// a tap on a locked choice.
enum class Sound : int {
    None = 0,
    RuneChange = 1,
    RuneSelect = 2,
    Matched = 3,
    ResultText = 4,
    Click = 5,
    LevelClear = 6,
    LevelFailed = 7,
    LevelGo = 8,
    ItemUse = 9,
    ItemAdd = 10,
    ItemBuy = 11,
    ItemSell = 12,
    LifeDown = 13,
    Hint = 14,
    PenaltyIce = 15,
    RuneDrop = 16,
    SpiritAdd = 17,
    PenaltyBell = 18,
    PenaltySnow = 19,
    GatherSpirit = 20,
    PaperUp = 21,
    Cross2 = 22,
    Cross3 = 23,
    Cross4 = 24,
    Cross5 = 25,
    Cross6 = 26,
    Combo1 = 27,
    Combo2 = 28,
    Combo3 = 29,
    Combo4 = 30,
    Combo5 = 31,
    Combo6 = 32,
    Combo7 = 33,
    Unlock = 34,
    GoldBuy = 35,
    Good = 36,
    Excellent = 37,
    Amazing = 38,
    Complete = 39,
    MusicMenu = 40,
    MusicGame = 41,
    MusicSpare = 42,
    WarningHeart = 43,
    NoLine = 44,  // a swap that made no line: its spirit is spent for nothing
};

inline constexpr int kSoundCount = 45;

constexpr int soundNumber(Sound s) {
    return static_cast<int>(s);
}

// The file name of sound number n under "sound/", or nullptr for a number outside 0..44.
const char* soundFileName(int n);
inline const char* soundFileName(Sound s) {
    return soundFileName(soundNumber(s));
}
