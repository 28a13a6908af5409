/*
 * Pins the sound table from both sides. Each Sound name is compared with the file its number
 * gives, and the numbers collected on the way must fill the range from 0 to kSoundCount - 1 with
 * no gap or repeat. Values outside that range must give a null pointer, which callers can test
 * for.
 */
#include "sound/SoundTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Every name against the file the table gives its number: a name moved to the wrong number plays
// the wrong file everywhere it is used.
struct Named {
    Sound sound;
    const char* file;
};
// A new sound needs a row here as well, or the size check in the first test fails. None has a row
// too, because the table holds the text "none" for it.
constexpr Named kNamed[] = {
    {Sound::None, "none"},
    {Sound::RuneChange, "wavRuneChange.ogg"},
    {Sound::RuneSelect, "wavRuneSelect.ogg"},
    {Sound::Matched, "wavMatched.ogg"},
    {Sound::ResultText, "wavResultText.ogg"},
    {Sound::Click, "wavTouch_01.ogg"},
    {Sound::LevelClear, "wavLevelClear.ogg"},
    {Sound::LevelFailed, "wavLevelFailed.ogg"},
    {Sound::LevelGo, "wavLevelGo.ogg"},
    {Sound::ItemUse, "wavItemUse.ogg"},
    {Sound::ItemAdd, "wavItemAdd.ogg"},
    {Sound::ItemBuy, "wavItemBuy.ogg"},
    {Sound::ItemSell, "wavItemSell.ogg"},
    {Sound::LifeDown, "wavLifeDown.ogg"},
    {Sound::Hint, "wavHint.ogg"},
    {Sound::PenaltyIce, "wavPenaltyIce.ogg"},
    {Sound::RuneDrop, "wavRuneDrop.ogg"},
    {Sound::SpiritAdd, "wavSpiritAdd.ogg"},
    {Sound::PenaltyBell, "wavPenaltyBell.ogg"},
    {Sound::PenaltySnow, "wavPenaltySnow.ogg"},
    {Sound::GatherSpirit, "wavGatherSpirit.ogg"},
    {Sound::PaperUp, "wavPaperUp.ogg"},
    {Sound::Cross2, "wavCross_02.ogg"},
    {Sound::Cross3, "wavCross_03.ogg"},
    {Sound::Cross4, "wavCross_04.ogg"},
    {Sound::Cross5, "wavCross_05.ogg"},
    {Sound::Cross6, "wavCross_06.ogg"},
    {Sound::Combo1, "wavCombo_01.ogg"},
    {Sound::Combo2, "wavCombo_02.ogg"},
    {Sound::Combo3, "wavCombo_03.ogg"},
    {Sound::Combo4, "wavCombo_04.ogg"},
    {Sound::Combo5, "wavCombo_05.ogg"},
    {Sound::Combo6, "wavCombo_06.ogg"},
    {Sound::Combo7, "wavCombo_07.ogg"},
    {Sound::Unlock, "wavUnLock.ogg"},
    {Sound::GoldBuy, "wavGoldBuy.ogg"},
    {Sound::Good, "wavGood.ogg"},
    {Sound::Excellent, "wavExcellent.ogg"},
    {Sound::Amazing, "wavAmazing.ogg"},
    {Sound::Complete, "complete.ogg"},
    {Sound::MusicMenu, "Music_01.ogg"},
    {Sound::MusicGame, "Music_02.ogg"},
    {Sound::MusicSpare, "Music_03.ogg"},
    {Sound::WarningHeart, "wavWarningHeart.ogg"},
    {Sound::NoLine, "wavNoLine.ogg"},
};

TEST(SoundTable, EveryNumberHasOneNameThatGivesItsFile) {
    std::set<int> numbers;
    for (const Named& n : kNamed) {
        // Must stop the test on null: the next line builds a std::string from the pointer, which
        // is undefined for null.
        ASSERT_NE(soundFileName(n.sound), nullptr) << soundNumber(n.sound);
        EXPECT_EQ(std::string(soundFileName(n.sound)), n.file) << soundNumber(n.sound);
        // insert reports false in second when the number is already there, so two names sharing a
        // number are caught here.
        EXPECT_TRUE(numbers.insert(soundNumber(n.sound)).second) << "two names for " << soundNumber(n.sound);
    }
    // The set holds distinct numbers, so kSoundCount of them with lowest 0 and highest kSoundCount
    // - 1 leave no gap.
    EXPECT_EQ(numbers.size(), static_cast<size_t>(kSoundCount));
    EXPECT_EQ(*numbers.begin(), 0);
    EXPECT_EQ(*numbers.rbegin(), kSoundCount - 1);
}

TEST(SoundTable, ValuesOutsideTheTableNameNoFile) {
    // -1 and kSoundCount are the values just outside either end.
    for (int n : {-1, kSoundCount, 1000}) {
        EXPECT_EQ(soundFileName(static_cast<Sound>(n)), nullptr) << n;
    }
}

}  // namespace
