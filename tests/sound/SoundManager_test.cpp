/*
 * Drives the sound manager against a real audio player and looks at the result from outside: the
 * number of busy mixer channels, the path and position of the background track, and the settings
 * file. The fixture builds a folder of tones and an empty settings file before each test and ends
 * the shared manager after it, so the next test's manager starts from its own settings. Player,
 * settings store, file utilities and global data are shared by the whole process, so what one test
 * changes there can reach the next.
 */
#include "sound/SoundManager.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../engine/ToneWav.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "sound/SoundTable.h"
#include "state/KGlobalData.h"

namespace fs = std::filesystem;

namespace {

engine::AudioPlayer& audio() {
    return engine::AudioPlayer::shared();
}

// Real time has to pass for a track to move on, which is how a test tells a track still running
// from one started again.
void wait(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Every file of the sound table as a short tone (the tracks a longer one) under a temporary asset
// folder, and a settings file of its own.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own, so runs of other build folders at the same time cannot touch it.
        std::string pattern = (fs::temp_directory_path() / "sw-sound-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so pattern is the folder's name only
        // after this call. A failure leaves SetUp before anything is written.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "assets" / "sound");
        // Number 0 is Sound::None and gets no file. Tracks last 3 s so they are still running
        // after the 400 ms waits; effects last 0.5 s so they still sound when the next line counts
        // them.
        for (int n = 1; n < kSoundCount; ++n) {
            const bool track = n >= 40;
            testaudio::writeTone(dir_ / "assets" / "sound" / soundFileName(n), track ? 3.0 : 0.5, 300.0 + n);
        }
        // Kept for TearDown, since the asset root outlives the test.
        oldRoot_ = engine::FileUtils::shared().assetRoot();
        engine::FileUtils::shared().setAssetRoot((dir_ / "assets").string());
        // The writable folder first: the settings store's first use would otherwise make the
        // default one in the user's home.
        engine::FileUtils::shared().setWritablePath(dir_.string());
        engine::SettingsStore::shared().open((dir_ / "Settings.xml").string());
    }
    void TearDown() override {
        // The manager goes first, while its files and settings are still in place. Without this
        // the next test would get this one's volumes and current track.
        SoundManager::singleton_finalize();
        engine::FileUtils::shared().setAssetRoot(oldRoot_);
        fs::remove_all(dir_);
    }

    // Call it before the test's first sharedSoundManager(): a new manager takes its volumes from
    // the store, and one that already runs is not told.
    void store(float fx, float music) {
        engine::SettingsStore::shared().setFloat("soundFxVol", fx);
        engine::SettingsStore::shared().setFloat("soundMusicVol", music);
    }
    // The mixer is asked only once the device is open: the player opens it at its first play.
    static int effectsPlaying() { return audio().deviceOpen() ? Mix_Playing(-1) : 0; }

    fs::path dir_;
    std::string oldRoot_;
};

TEST_F(SoundManagerTest, WithoutStoredSettingsBothKindsStartOnAtTheirDefaults) {
    SoundManager* sm = SoundManager::sharedSoundManager();
    EXPECT_EQ(sm, SoundManager::sharedSoundManager());
    EXPECT_TRUE(sm->effectsOn());
    EXPECT_TRUE(sm->musicOn());
    EXPECT_FLOAT_EQ(sm->volumeSoundFxGet(), 0.9f);
    EXPECT_FLOAT_EQ(sm->volumeMusicGet(), 0.7f);
    EXPECT_EQ(sm->currentMusic(), Sound::None);
}

TEST_F(SoundManagerTest, EachEffectIsReadAtItsFirstPlayAndTracksOnlyStream) {
    SoundManager* sm = SoundManager::sharedSoundManager();
    // Asks the player by full path under the asset root, so the root must still be the one the
    // effect was loaded from.
    const auto decoded = [](Sound s) {
        return audio().isEffectLoaded(engine::FileUtils::fullPath(std::string("sound/") + soundFileName(s)));
    };
    for (int n = 1; n < kSoundCount; ++n) {
        EXPECT_FALSE(decoded(static_cast<Sound>(n))) << n;
    }
    // Keeping and storing the volumes needs no audio device (a quit before any sound opens none).
    sm->volumeSoundFxGet();
    sm->optionSave();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // The first play reads the file and keeps it: gone afterwards, it still sounds.
    sm->playWav(Sound::Click);
    // Each count adds to the last, because the earlier tones have not yet ended: 1, then 2, then
    // 3.
    EXPECT_EQ(effectsPlaying(), 1);
    EXPECT_TRUE(decoded(Sound::Click));
    fs::remove(dir_ / "assets" / "sound" / soundFileName(Sound::Click));
    sm->playWav(Sound::Click);
    EXPECT_EQ(effectsPlaying(), 2);
    // An effect missing at its first play is silent and does not stop the others.
    fs::remove(dir_ / "assets" / "sound" / soundFileName(Sound::Matched));
    sm->playWav(Sound::Matched);
    sm->playWav(Sound::RuneSelect);
    // One more than before, from RuneSelect alone; the missing Matched took no channel.
    EXPECT_EQ(effectsPlaying(), 3);
    // Tracks are read for the background player only.
    for (Sound n : {Sound::MusicMenu, Sound::MusicGame, Sound::WarningHeart}) {
        sm->playMusic(n, 1);
        EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << soundNumber(n);
        EXPECT_FALSE(decoded(n)) << soundNumber(n);
    }
    // Still 3: background tracks use none of the channels that effects play on.
    EXPECT_EQ(effectsPlaying(), 3);
}

TEST_F(SoundManagerTest, StoredZeroEffectVolumeStartsSilentUntilRaised) {
    store(0.f, 0.7f);
    SoundManager* sm = SoundManager::sharedSoundManager();
    EXPECT_FALSE(sm->effectsOn());
    sm->playWav(Sound::Click);
    EXPECT_EQ(effectsPlaying(), 0);

    sm->volumeSoundFxSet(0.6f);  // plays the sample of the new level
    EXPECT_TRUE(sm->effectsOn());
    EXPECT_FLOAT_EQ(sm->volumeSoundFxGet(), 0.6f);
    EXPECT_EQ(effectsPlaying(), 1);

    // Clears the sample of the 0.6 level, so the count below shows that setting zero plays no
    // sample of its own.
    audio().stopAllEffects();
    sm->volumeSoundFxSet(0.f);
    EXPECT_FALSE(sm->effectsOn());
    EXPECT_EQ(effectsPlaying(), 0);
}

TEST_F(SoundManagerTest, BothFormsOfPlayWavSoundAlike) {
    SoundManager* sm = SoundManager::sharedSoundManager();
    sm->playWav(Sound::RuneSelect);
    EXPECT_EQ(effectsPlaying(), 1);
    sm->playWav(Sound::RuneSelect, 1.f, 0.f, 0.7f);
    EXPECT_EQ(effectsPlaying(), 2);
    // Numbers that name no file are ignored.
    for (int n : {0, -1, kSoundCount, 1000}) {
        // The table does have an entry for 0, the text "none", yet it must stay as silent as the
        // values outside the table.
        sm->playWav(static_cast<Sound>(n));
    }
    EXPECT_EQ(effectsPlaying(), 2);
}

TEST_F(SoundManagerTest, SameTrackDoesNotRestartUnlessForced) {
    SoundManager* sm = SoundManager::sharedSoundManager();
    // The second argument is the force flag: 0 leaves a track that is already current alone, 1
    // starts it from the beginning.
    sm->playMusic(Sound::MusicGame, 0);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().backgroundMusicPath(), "sound/Music_02.ogg");
    wait(400);
    sm->playMusic(Sound::MusicGame, 0);
    // About 0.4 s have passed, so a position above 0.2 means the track ran on. A restart would put
    // it near 0, below the 0.15 used for the forced request.
    EXPECT_GT(audio().backgroundMusicPosition(), 0.2);
    sm->playMusic(Sound::MusicGame, 1);
    EXPECT_LT(audio().backgroundMusicPosition(), 0.15);

    // A different track needs no force to replace the current one.
    sm->playMusic(Sound::WarningHeart, 0);
    EXPECT_EQ(audio().backgroundMusicPath(), "sound/wavWarningHeart.ogg");
    EXPECT_EQ(sm->currentMusic(), Sound::WarningHeart);
}

TEST_F(SoundManagerTest, AfterMusicStopOnlyAForcedRequestPlaysAgain) {
    SoundManager* sm = SoundManager::sharedSoundManager();
    sm->playMusic(Sound::MusicGame, 1);
    sm->musicStop();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // The stopped track still counts as the one asked for last, so this is taken as a repeat and
    // stays silent.
    sm->playMusic(Sound::MusicGame, 0);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    sm->playMusic(Sound::MusicGame, 1);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, WithMusicOffTracksAreRememberedAndStartWhenRaised) {
    store(0.9f, 0.f);
    SoundManager* sm = SoundManager::sharedSoundManager();
    EXPECT_FALSE(sm->musicOn());
    sm->playMusic(Sound::WarningHeart, 0);
    // The later request replaces the earlier one even though neither sounds, so raising the volume
    // starts MusicGame and not WarningHeart.
    sm->playMusic(Sound::MusicGame, 0);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(sm->currentMusic(), Sound::MusicGame);

    sm->volumeMusicSet(0.5f);
    EXPECT_TRUE(sm->musicOn());
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().backgroundMusicPath(), "sound/Music_02.ogg");
}

TEST_F(SoundManagerTest, MusicVolumeChangesLoudnessZeroStopsRaisingRestarts) {
    SoundManager* sm = SoundManager::sharedSoundManager();
    sm->volumeMusicSet(0.5f);
    sm->playMusic(Sound::MusicGame, 1);
    wait(400);
    sm->volumeMusicSet(0.3f);
    EXPECT_FLOAT_EQ(sm->volumeMusicGet(), 0.3f);
    EXPECT_GT(audio().backgroundMusicPosition(), 0.2);  // not restarted

    // Zero ends the track instead of muting it, so there is no position to resume from when the
    // volume goes up again.
    sm->volumeMusicSet(0.f);
    EXPECT_FALSE(sm->musicOn());
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    sm->volumeMusicSet(0.4f);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_LT(audio().backgroundMusicPosition(), 0.15);  // from its start
}

TEST_F(SoundManagerTest, SoundAllStopSilencesBoth) {
    SoundManager* sm = SoundManager::sharedSoundManager();
    sm->playMusic(Sound::MusicMenu, 1);
    // More than a stop: both volumes drop to 0, which is what turns the two kinds off.
    sm->soundAllStop();
    EXPECT_FALSE(sm->effectsOn());
    EXPECT_FALSE(sm->musicOn());
    EXPECT_FLOAT_EQ(sm->volumeSoundFxGet(), 0.f);
    EXPECT_FLOAT_EQ(sm->volumeMusicGet(), 0.f);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(effectsPlaying(), 0);
}

TEST_F(SoundManagerTest, VolumesReachTheStoreOnlyThroughOptionSave) {
    SoundManager* sm = SoundManager::sharedSoundManager();
    sm->volumeSoundFxSet(0.25f);
    sm->volumeMusicSet(0.5f);
    // A second store on the same file sees only what is on disk. The default of -1 lies outside
    // the volume range, so getting it back means the key is missing.
    engine::SettingsStore probe((dir_ / "Settings.xml").string());
    EXPECT_FLOAT_EQ(probe.getFloat("soundFxVol", -1.f), -1.f);

    sm->optionSave();
    // Opened again because the probe read the file before the save.
    probe.open((dir_ / "Settings.xml").string());
    EXPECT_FLOAT_EQ(probe.getFloat("soundFxVol", -1.f), 0.25f);
    EXPECT_FLOAT_EQ(probe.getFloat("soundMusicVol", -1.f), 0.5f);

    // A new manager (the next start) reads them back.
    SoundManager::singleton_finalize();
    // Fetched again, since finalizing ended the manager that sm pointed to.
    sm = SoundManager::sharedSoundManager();
    EXPECT_FLOAT_EQ(sm->volumeSoundFxGet(), 0.25f);
    EXPECT_FLOAT_EQ(sm->volumeMusicGet(), 0.5f);
}

TEST_F(SoundManagerTest, OptionSaveWritesTheOneDebugLineWithTheTextureSetting) {
    struct Capture {
        std::vector<std::string> lines;
        // Static because the log takes a plain function; the object comes back through the self
        // pointer.
        static void take(void* self, const char* message) {
            static_cast<Capture*>(self)->lines.emplace_back(message);
        }
    } capture;
    void* oldData = nullptr;
    // The old output and its data are put back below, before capture goes out of scope; otherwise
    // later log lines would be written to a dead object.
    const engine::LogOutput oldOutput = engine::setLogOutput(&Capture::take, &capture, &oldData);
    const uint8_t oldLow = g_Data.lowTextures;

    SoundManager* sm = SoundManager::sharedSoundManager();
    sm->playWav(Sound::Click);
    sm->playMusic(Sound::MusicMenu, 1);
    EXPECT_TRUE(capture.lines.empty());  // nothing but the options save logs
    // Saving once with 1 and once with 0 shows that the logged figure follows this global.
    g_Data.lowTextures = 1;
    sm->optionSave();
    g_Data.lowTextures = 0;
    sm->optionSave();

    g_Data.lowTextures = oldLow;
    engine::setLogOutput(oldOutput, oldData);
    EXPECT_EQ(capture.lines, (std::vector<std::string>{"voov-----(textureOptions Save = 1.000000)",
                                                       "voov-----(textureOptions Save = 0.000000)"}));
}

}  // namespace
