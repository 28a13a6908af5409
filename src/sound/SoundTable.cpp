/*
 * Maps sound numbers to file names by plain array lookup, with a range check in front.
 */
#include "sound/SoundTable.h"

namespace {

// The position in the array is the sound's number, so the order must match the values of `Sound`:
// entry 13 is the file for `LifeDown`. An entry inserted in the middle would shift all later
// sounds, and one left out would still compile, leaving a null pointer at the end.
constexpr const char* kSoundFiles[kSoundCount] = {
    "none",                 // 0
    "wavRuneChange.ogg",    // 1
    "wavRuneSelect.ogg",    // 2
    "wavMatched.ogg",       // 3
    "wavResultText.ogg",    // 4
    "wavTouch_01.ogg",      // 5
    "wavLevelClear.ogg",    // 6
    "wavLevelFailed.ogg",   // 7
    "wavLevelGo.ogg",       // 8
    "wavItemUse.ogg",       // 9
    "wavItemAdd.ogg",       // 10
    "wavItemBuy.ogg",       // 11
    "wavItemSell.ogg",      // 12
    "wavLifeDown.ogg",      // 13
    "wavHint.ogg",          // 14
    "wavPenaltyIce.ogg",    // 15
    "wavRuneDrop.ogg",      // 16
    "wavSpiritAdd.ogg",     // 17
    "wavPenaltyBell.ogg",   // 18
    "wavPenaltySnow.ogg",   // 19
    "wavGatherSpirit.ogg",  // 20
    "wavPaperUp.ogg",       // 21
    "wavCross_02.ogg",      // 22
    "wavCross_03.ogg",      // 23
    "wavCross_04.ogg",      // 24
    "wavCross_05.ogg",      // 25
    "wavCross_06.ogg",      // 26
    "wavCombo_01.ogg",      // 27
    "wavCombo_02.ogg",      // 28
    "wavCombo_03.ogg",      // 29
    "wavCombo_04.ogg",      // 30
    "wavCombo_05.ogg",      // 31
    "wavCombo_06.ogg",      // 32
    "wavCombo_07.ogg",      // 33
    "wavUnLock.ogg",        // 34
    "wavGoldBuy.ogg",       // 35
    "wavGood.ogg",          // 36
    "wavExcellent.ogg",     // 37
    "wavAmazing.ogg",       // 38
    "complete.ogg",         // 39
    "Music_01.ogg",         // 40
    "Music_02.ogg",         // 41
    "Music_03.ogg",         // 42
    "wavWarningHeart.ogg",  // 43
    "wavNoLine.ogg",        // 44
};

}  // namespace

// Number 0 returns the text "none", not nullptr, so a caller has to rule out `Sound::None` itself,
// as `SoundManager` does before playing.
const char* soundFileName(int n) {
    return n >= 0 && n < kSoundCount ? kSoundFiles[n] : nullptr;
}
