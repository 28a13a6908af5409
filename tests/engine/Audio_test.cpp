/*
 * Runs the audio player against real SDL audio drivers and checks its volumes, effect handles,
 * background track state and path lookup. Each test gets a temporary folder holding a generated
 * tone and builds its own player. Tests that need another driver set the environment first and
 * construct the player afterwards, since SDL picks the driver when audio starts. The asset root,
 * the current folder and the environment are shared by the whole process, so a test that changes
 * one puts it back. Actual output is measured by having SDL write its samples to a file.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ToneWav.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/FileUtils.h"

namespace fs = std::filesystem;
using engine::AudioPlayer;

namespace {

// Sets an environment variable for the life of a scope and puts the old value back.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the object; the callers pass
    // literals. The old value is copied before setenv, which may invalidate what getenv returned.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            hadOld_ = true;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (hadOld_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::string old_;
    // Tells a variable that was unset from one set to an empty value, so the destructor knows
    // whether to restore or remove it.
    bool hadOld_ = false;
};

// The build sets SDL's dummy audio driver for the program (CI has no sound card).
class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own, so runs of other build folders at the same time cannot touch it.
        std::string pattern = (fs::temp_directory_path() / "sw-audio-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the
        // real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        tone_ = (dir_ / "tone.wav").string();
        testaudio::writeTone(tone_, 0.5);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::string tone_;
};

TEST_F(AudioPlayerTest, VolumesAreClampedAndReadBack) {
    AudioPlayer player;
    // Values outside 0 to 1 go to the nearer end: -0.2 gives 0 and 3 gives 1. NaN must give 0; it
    // compares false with both bounds, so a plain clamp would let it through.
    const struct {
        float in, out;
    } cases[] = {{0.5f, 0.5f}, {0.f, 0.f}, {1.f, 1.f}, {-0.2f, 0.f}, {3.f, 1.f}, {std::nanf(""), 0.f}};
    for (const auto& c : cases) {
        player.setEffectsVolume(c.in);
        player.setBackgroundMusicVolume(c.in);
        EXPECT_FLOAT_EQ(player.effectsVolume(), c.out) << c.in;
        EXPECT_FLOAT_EQ(player.backgroundMusicVolume(), c.out) << c.in;
    }
}

TEST_F(AudioPlayerTest, MissingFilesAreSkipped) {
    AudioPlayer player;
    const std::string missing = (dir_ / "nothing.ogg").string();
    EXPECT_FALSE(player.preloadEffect(missing));
    EXPECT_EQ(player.playEffect(missing), AudioPlayer::kNoEffect);
    EXPECT_FALSE(player.playBackgroundMusic(missing));
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    EXPECT_EQ(player.backgroundMusicPath(), "");
    // Stopping when nothing was started must be harmless; these two calls only have to return.
    player.stopEffect(AudioPlayer::kNoEffect);
    player.stopBackgroundMusic();
}

TEST_F(AudioPlayerTest, EffectHandlesStopOnlyTheirOwnPlay) {
    AudioPlayer player;
    ASSERT_TRUE(player.deviceOpen());
    ASSERT_TRUE(player.preloadEffect(tone_));
    EXPECT_TRUE(player.isEffectLoaded(tone_));

    const auto first = player.playEffect(tone_, true);
    ASSERT_NE(first, AudioPlayer::kNoEffect);
    EXPECT_TRUE(player.isEffectPlaying(first));
    player.stopEffect(first);
    EXPECT_FALSE(player.isEffectPlaying(first));

    // The next play very likely takes the same channel; the old handle must not reach it.
    const auto second = player.playEffect(tone_, true);
    // Handles must differ even when the channel is reused; otherwise the stop below would hit the
    // second play.
    ASSERT_NE(second, first);
    player.stopEffect(first);
    EXPECT_TRUE(player.isEffectPlaying(second));

    player.pauseAllEffects();
    EXPECT_TRUE(player.effectsPaused());
    player.resumeAllEffects();
    EXPECT_FALSE(player.effectsPaused());
    player.stopAllEffects();
    EXPECT_FALSE(player.isEffectPlaying(second));

    player.unloadEffect(tone_);
    EXPECT_FALSE(player.isEffectLoaded(tone_));
}

TEST_F(AudioPlayerTest, BackgroundTrackPlaysPausesAndStops) {
    AudioPlayer player;
    ASSERT_TRUE(player.playBackgroundMusic(tone_));
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    EXPECT_EQ(player.backgroundMusicPath(), tone_);

    player.pauseBackgroundMusic();
    EXPECT_TRUE(player.backgroundMusicPaused());
    // A paused track still counts as playing; only stopping it ends that state.
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    player.resumeBackgroundMusic();
    EXPECT_FALSE(player.backgroundMusicPaused());

    // A looped track outlives its own length.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_TRUE(player.isBackgroundMusicPlaying());

    player.stopBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    EXPECT_EQ(player.backgroundMusicPath(), tone_);  // kept, so the same track can start again
}

// Two things can hold the track: the game's pause and a volume of zero. It runs only when neither
// applies. Mix_PausedMusic asks the mixer directly, because the player itself reports a silent
// track as playing.
TEST_F(AudioPlayerTest, ASilentTrackIsHeldInTheMixerAndGoesOnWhenItsVolumeComesBack) {
    AudioPlayer player;
    player.setBackgroundMusicVolume(0.f);
    ASSERT_TRUE(player.playBackgroundMusic(tone_));
    ASSERT_TRUE(player.deviceOpen());
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PausedMusic(), 1);  // nothing decoded for it
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(player.backgroundMusicPosition(), 0.0);

    player.setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    // Paused by the game, it stays paused through a volume change either way.
    player.pauseBackgroundMusic();
    // The volume goes to zero and back while the game's pause holds, so the mixer must still be
    // paused at 0.8 and start only on the resume.
    player.setBackgroundMusicVolume(0.f);
    player.setBackgroundMusicVolume(0.8f);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    player.resumeBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    player.setBackgroundMusicVolume(0.f);
    player.resumeBackgroundMusic();  // the game's resume does not make a silent track decode
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
}

TEST_F(AudioPlayerTest, RelativePathsAreAssetNames) {
    const std::string root = engine::FileUtils::shared().assetRoot();
    engine::FileUtils::shared().setAssetRoot(dir_.string());
    AudioPlayer player;
    EXPECT_TRUE(player.preloadEffect("tone.wav"));
    EXPECT_TRUE(player.playBackgroundMusic("tone.wav"));
    // The path is reported as it was passed in, not as the resolved file.
    EXPECT_EQ(player.backgroundMusicPath(), "tone.wav");
    engine::FileUtils::shared().setAssetRoot(root);
}

// A sound planted in the current folder under an asset's name is never read: assets come from the
// asset root alone.
TEST_F(AudioPlayerTest, ASoundInTheCurrentFolderIsNotAnAsset) {
    const std::string root = engine::FileUtils::shared().assetRoot();
    const fs::path cwd = fs::current_path();
    fs::create_directory(dir_ / "assets");
    engine::FileUtils::shared().setAssetRoot((dir_ / "assets").string());
    // The tone now lies in the current folder while the asset root is the empty folder below it,
    // so a load can succeed only by looking in the wrong place.
    fs::current_path(dir_);
    AudioPlayer player;
    EXPECT_FALSE(player.preloadEffect("tone.wav"));
    EXPECT_FALSE(player.playBackgroundMusic("tone.wav"));
    // Done before TearDown, which deletes the folder the process would otherwise still be standing
    // in.
    fs::current_path(cwd);
    engine::FileUtils::shared().setAssetRoot(root);
}

TEST_F(AudioPlayerTest, WithoutADeviceTheStateIsKeptAndNothingPlays) {
    // Declared before the player, so it is in force when the player opens its device and is undone
    // only after the player is destroyed.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    AudioPlayer player;
    EXPECT_FALSE(player.deviceOpen());
    player.setEffectsVolume(0.4f);
    EXPECT_FLOAT_EQ(player.effectsVolume(), 0.4f);
    EXPECT_EQ(player.playEffect(tone_), AudioPlayer::kNoEffect);
    // Unlike an effect, which yields no handle here, the track is accepted without a device, and
    // its playing and paused states are still followed.
    EXPECT_TRUE(player.playBackgroundMusic(tone_));
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    player.pauseBackgroundMusic();
    EXPECT_TRUE(player.backgroundMusicPaused());
    player.stopBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
}

// Plays the tone on SDL's disk driver for a moment and returns the peak sample it wrote.
int peakOnDisk(const fs::path& out, const std::string& tone, float volume) {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
    int peak = 0;
    {
        // The inner scope destroys the player, and so ends its output, before the file is read.
        AudioPlayer player;
        if (!player.deviceOpen()) {
            // -1 means no measurement could be made, which keeps it apart from 0, a recording of
            // pure silence.
            return -1;
        }
        player.setEffectsVolume(volume);
        player.playEffect(tone);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reads signed 16-bit samples, low byte first: bytes 0x10 0x27 give 0x2710, or 10000. An odd
    // byte at the end is ignored.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto s =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return bytes.empty() ? -1 : peak;
}

TEST_F(AudioPlayerTest, PlayedEffectReachesTheOutputAtItsVolume) {
    // The loud run comes first: it shows that the disk driver works and the tone is audible, so
    // the zero peak of the muted run can be put down to the volume.
    const int loud = peakOnDisk(dir_ / "loud.raw", tone_, 1.f);
    if (loud < 0) {
        GTEST_SKIP() << "SDL's disk audio driver is not available";
    }
    EXPECT_GT(loud, 5000);
    EXPECT_EQ(peakOnDisk(dir_ / "muted.raw", tone_, 0.f), 0);
}

}  // namespace
