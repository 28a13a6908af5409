// The generated sound files: every number of the sound table has its file, each decodes as the
// game plays it, effects are short and equally loud, music is long, quieter and loops without a click.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The kind decides which checks a file meets: effects are mono and 0.03 to 4 s long, music is
// stereo and 60 to 120 s, a loop is mono and 1 to 10 s. Music and loops also go through the seam
// check.
enum class Kind { Effect, Music, Loop };

struct SoundFile {
    int number;
    const char* file;
    Kind kind;
};

// The table the sound manager plays from (number 0 is a placeholder without a file).
const SoundFile kSounds[] = {
    {1, "wavRuneChange.ogg", Kind::Effect},   {2, "wavRuneSelect.ogg", Kind::Effect},
    {3, "wavMatched.ogg", Kind::Effect},      {4, "wavResultText.ogg", Kind::Effect},
    {5, "wavTouch_01.ogg", Kind::Effect},     {6, "wavLevelClear.ogg", Kind::Effect},
    {7, "wavLevelFailed.ogg", Kind::Effect},  {8, "wavLevelGo.ogg", Kind::Effect},
    {9, "wavItemUse.ogg", Kind::Effect},      {10, "wavItemAdd.ogg", Kind::Effect},
    {11, "wavItemBuy.ogg", Kind::Effect},     {12, "wavItemSell.ogg", Kind::Effect},
    {13, "wavLifeDown.ogg", Kind::Effect},    {14, "wavHint.ogg", Kind::Effect},
    {15, "wavPenaltyIce.ogg", Kind::Effect},  {16, "wavRuneDrop.ogg", Kind::Effect},
    {17, "wavSpiritAdd.ogg", Kind::Effect},   {18, "wavPenaltyBell.ogg", Kind::Effect},
    {19, "wavPenaltySnow.ogg", Kind::Effect}, {20, "wavGatherSpirit.ogg", Kind::Effect},
    {21, "wavPaperUp.ogg", Kind::Effect},     {22, "wavCross_02.ogg", Kind::Effect},
    {23, "wavCross_03.ogg", Kind::Effect},    {24, "wavCross_04.ogg", Kind::Effect},
    {25, "wavCross_05.ogg", Kind::Effect},    {26, "wavCross_06.ogg", Kind::Effect},
    {27, "wavCombo_01.ogg", Kind::Effect},    {28, "wavCombo_02.ogg", Kind::Effect},
    {29, "wavCombo_03.ogg", Kind::Effect},    {30, "wavCombo_04.ogg", Kind::Effect},
    {31, "wavCombo_05.ogg", Kind::Effect},    {32, "wavCombo_06.ogg", Kind::Effect},
    {33, "wavCombo_07.ogg", Kind::Effect},    {34, "wavUnLock.ogg", Kind::Effect},
    {35, "wavGoldBuy.ogg", Kind::Effect},     {36, "wavGood.ogg", Kind::Effect},
    {37, "wavExcellent.ogg", Kind::Effect},   {38, "wavAmazing.ogg", Kind::Effect},
    {39, "complete.ogg", Kind::Effect},       {40, "Music_01.ogg", Kind::Music},
    {41, "Music_02.ogg", Kind::Music},        {42, "Music_03.ogg", Kind::Music},
    {43, "wavWarningHeart.ogg", Kind::Loop},  {44, "wavNoLine.ogg", Kind::Effect},
};

fs::path soundDir() {
    return fs::path(SW_TEST_ASSET_DIR) / "sound";
}

// When ok is false the other fields may be empty or partly filled, so the tests look at ok before
// they measure anything.
struct Decoded {
    bool ok = false;
    long rate = 0;
    int channels = 0;
    std::vector<std::vector<float>> pcm;  // one vector per channel
    // The rate is 0 until a file has been opened, and the empty check keeps that out of the
    // division. 22050 samples per channel at 44100 Hz give 0.5 s.
    double seconds() const { return pcm.empty() ? 0.0 : static_cast<double>(pcm[0].size()) / rate; }
};

Decoded decode(const fs::path& path) {
    Decoded d;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0)
        return d;
    // The info belongs to the open decoder, so rate and channel count are copied out before
    // ov_clear.
    const vorbis_info* info = ov_info(&file, -1);
    d.rate = info->rate;
    d.channels = info->channels;
    d.pcm.resize(static_cast<std::size_t>(d.channels));
    float** block = nullptr;
    int section = 0;
    long n = 0;
    // Each call yields at most 4096 samples per channel, 0 at the end of the stream and a negative
    // value on an error. The block points into the decoder's own buffers, so its samples are
    // copied before the next call.
    while ((n = ov_read_float(&file, &block, 4096, &section)) > 0) {
        for (int c = 0; c < d.channels; ++c)
            d.pcm[c].insert(d.pcm[c].end(), block[c], block[c] + n);
    }
    // A damaged stream ends the loop with a negative n, so it counts as failed even though some
    // samples were already collected.
    d.ok = n == 0 && !d.pcm.empty() && !d.pcm[0].empty();
    ov_clear(&file);
    return d;
}

// Loudness as the game's ear meets it: the largest RMS over 50 ms windows, all channels together.
double peakWindowRms(const Decoded& d) {
    // Needs a decoded sound with at least one channel; callers check ok first.
    const std::size_t n = d.pcm[0].size();
    // At 44100 Hz a window is 2205 samples; a sound shorter than that is measured as one single
    // window.
    const std::size_t window = std::min<std::size_t>(n, static_cast<std::size_t>(d.rate / 20));
    double best = 0.0;
    // Windows overlap by about three quarters (a step of 551 samples for 2205), so a short burst
    // is not split between two windows. The minimum step of 1 keeps the loop moving when the
    // window is tiny.
    for (std::size_t start = 0; start + window <= n; start += std::max<std::size_t>(1, window / 4)) {
        double energy = 0.0;
        for (const auto& channel : d.pcm) {
            for (std::size_t i = start; i < start + window; ++i)
                energy += double(channel[i]) * channel[i];
        }
        // Dividing by the channel count as well makes a stereo file with two equal channels
        // measure the same as its mono version.
        best = std::max(best, energy / static_cast<double>(window * d.pcm.size()));
    }
    return std::sqrt(best);
}

// Decoded Vorbis floats are not limited to 1.0, so a result of 1.0 or more reveals a file that
// would clip.
double peak(const Decoded& d) {
    double p = 0.0;
    for (const auto& channel : d.pcm) {
        for (float x : channel)
            p = std::max(p, static_cast<double>(std::fabs(x)));
    }
    return p;
}

// The step from the last sample back to the first, against the 99th percentile of the ordinary
// sample-to-sample steps within half a second on either side of the seam.
struct Seam {
    double jump;
    double typical;
};

// Needs at least four samples; with fewer, no steps are gathered and the percentile has nothing to
// pick from.
Seam loopSeam(const std::vector<float>& x, long rate) {
    const std::size_t n = x.size();
    // Half a second is 22050 samples at 44100 Hz; the cap of n / 2 keeps the two stretches from
    // overlapping in a short sound.
    const std::size_t span = std::min<std::size_t>(n / 2, static_cast<std::size_t>(rate / 2));
    std::vector<double> steps;
    for (std::size_t i = n - span + 1; i < n; ++i)
        steps.push_back(std::fabs(x[i] - x[i - 1]));
    for (std::size_t i = 1; i < span; ++i)
        steps.push_back(std::fabs(x[i] - x[i - 1]));
    std::sort(steps.begin(), steps.end());
    // The seam's own step is not among the sorted ones, so it cannot raise its own limit. Two full
    // stretches give 44098 steps, of which index 43657 is taken, so a few sharp attacks do not
    // loosen the check.
    return Seam{std::fabs(x[0] - x[n - 1]), steps[steps.size() * 99 / 100]};
}

// Decoding is slow, so the whole table is decoded once and shared by the tests, which only read
// it. decoded_[i] belongs to kSounds[i].
class Sounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A file that fails to decode still gets its entry, which keeps the two arrays in step.
        for (const SoundFile& s : kSounds)
            decoded_.push_back(decode(soundDir() / s.file));
    }
    // Clearing also matters when the suite is repeated in one process: new entries would otherwise
    // be added behind the old ones.
    static void TearDownTestSuite() { decoded_.clear(); }
    static std::vector<Decoded> decoded_;
};

std::vector<Decoded> Sounds::decoded_;

TEST_F(Sounds, EveryFileOfTheTableDecodesAsTheGamePlaysIt) {
    ASSERT_EQ(std::size(kSounds), 44u);
    for (std::size_t i = 0; i < std::size(kSounds); ++i) {
        const SoundFile& s = kSounds[i];
        const Decoded& d = decoded_[i];
        // Stops at the first undecodable file; the other tests skip such entries instead of
        // measuring them.
        ASSERT_TRUE(d.ok) << s.file << " is missing or does not decode";
        EXPECT_EQ(d.rate, 44100) << s.file;
        EXPECT_EQ(d.channels, s.kind == Kind::Music ? 2 : 1) << s.file;
        EXPECT_GT(peak(d), 0.05) << s.file << " is silent";
        EXPECT_LT(peak(d), 1.0) << s.file << " clips";
        switch (s.kind) {
            case Kind::Effect:
                EXPECT_GT(d.seconds(), 0.03) << s.file;
                EXPECT_LT(d.seconds(), 4.0) << s.file;
                break;
            case Kind::Music:
                EXPECT_GE(d.seconds(), 60.0) << s.file;
                EXPECT_LE(d.seconds(), 120.0) << s.file;
                break;
            case Kind::Loop:
                EXPECT_GE(d.seconds(), 1.0) << s.file;
                EXPECT_LE(d.seconds(), 10.0) << s.file;
                break;
        }
    }
}

TEST_F(Sounds, TracksAndTheHeartbeatLoopWithoutAClick) {
    for (std::size_t i = 0; i < std::size(kSounds); ++i) {
        if (kSounds[i].kind == Kind::Effect || !decoded_[i].ok)
            continue;
        // Each channel is checked by itself, since a click may sit on one side only.
        for (int c = 0; c < decoded_[i].channels; ++c) {
            const Seam seam = loopSeam(decoded_[i].pcm[c], decoded_[i].rate);
            // The small constant leaves room in quiet passages, where the typical step is close to
            // zero.
            EXPECT_LE(seam.jump, 2.0 * seam.typical + 1e-3)
                << kSounds[i].file << " channel " << c << ": the loop seam jumps by " << seam.jump;
        }
    }
}

// A cut loop (a piece that simply ends where it began) must fail the seam check above.
TEST(SoundSeam, ACutLoopIsCaught) {
    std::vector<float> x(44100);
    // 441.25 cycles end a quarter cycle too far: the last sample is near 0.3 and the first is 0,
    // while ordinary steps stay below 0.019, so the limit is about 0.04.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = 0.3f * std::sin(2.0f * 3.14159265f * 441.25f * i / 44100.0f);
    const Seam cut = loopSeam(x, 44100);
    EXPECT_GT(cut.jump, 2.0 * cut.typical + 1e-3);
    // 441 whole cycles of 100 samples each make the seam just another step of the wave.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = 0.3f * std::sin(2.0f * 3.14159265f * 441.0f * i / 44100.0f);
    const Seam whole = loopSeam(x, 44100);
    EXPECT_LE(whole.jump, 2.0 * whole.typical + 1e-3);
}

TEST_F(Sounds, EffectsShareOneLoudnessAndMusicSitsBelowThem) {
    std::vector<double> effects;
    for (std::size_t i = 0; i < std::size(kSounds); ++i) {
        if (kSounds[i].kind == Kind::Effect && decoded_[i].ok)
            effects.push_back(peakWindowRms(decoded_[i]));
    }
    // The 44 rows less three tracks and one loop; an effect that did not decode also fails here.
    ASSERT_EQ(effects.size(), 40u);
    std::vector<double> sorted = effects;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (std::size_t i = 0; i < std::size(kSounds); ++i) {
        if (!decoded_[i].ok)
            continue;
        const double level = peakWindowRms(decoded_[i]);
        // With a median of 0.2, music must lie between 0.05 and 0.14, and the rest between 0.16
        // and 0.25. The loop is held to the effects' range although it has no part in the median.
        if (kSounds[i].kind == Kind::Music) {
            EXPECT_LT(level, 0.7 * median) << kSounds[i].file << " is not quieter than the effects";
            EXPECT_GT(level, 0.25 * median) << kSounds[i].file << " is too quiet to hear";
        } else {
            // Within about 2 dB of the common level.
            EXPECT_GT(level, 0.8 * median) << kSounds[i].file;
            EXPECT_LT(level, 1.25 * median) << kSounds[i].file;
        }
    }
}

TEST_F(Sounds, AllFilesTogetherStayUnderSixMegabytes) {
    std::uintmax_t total = 0;
    for (const SoundFile& s : kSounds) {
        std::error_code ec;
        // With an error code a missing file is reported by name instead of throwing. The size
        // returned then is the largest possible value, so it must stay out of the total.
        const std::uintmax_t size = fs::file_size(soundDir() / s.file, ec);
        EXPECT_FALSE(ec) << s.file;
        if (!ec)
            total += size;
    }
    EXPECT_LT(total, 6u * 1000u * 1000u);
}

// Nothing but the table's files: no temporary file of an interrupted write is left behind.
TEST_F(Sounds, TheFolderHoldsOnlyTheTablesFiles) {
    std::set<std::string> expected;
    for (const SoundFile& s : kSounds)
        expected.insert(s.file);
    // Subfolders are listed as entries too, so one of them fails the test like a stray file.
    for (const auto& entry : fs::directory_iterator(soundDir())) {
        EXPECT_TRUE(expected.count(entry.path().filename().string())) << entry.path();
    }
}

}  // namespace
