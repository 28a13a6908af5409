#include "SoundBank.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "Effects.h"
#include "Music.h"
#include "OggEncoder.h"
#include "Synth.h"

namespace {

enum class Kind { Effect, Music, Loop };

struct SoundFile {
    int number;
    const char* file;
    Kind kind;
};

// The game addresses its sounds by number; number 0 is a placeholder without a file.
constexpr SoundFile kSounds[] = {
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
    {43, "wavWarningHeart.ogg", Kind::Loop},
};

// Effects share one loudness; the music sits well under them so that effects stay audible over it.
constexpr double kEffectRms = 0.2;
constexpr double kMusicRms = 0.1;
constexpr double kCeiling = 0.85;
constexpr double kEffectQuality = 0.3;
constexpr double kMusicQuality = 0.1;

std::optional<std::vector<unsigned char>> renderAndEncode(const SoundFile& sound) {
    switch (sound.kind) {
        case Kind::Music: {
            sound::Stereo track = sound::musicTrack(sound.number - 40);
            sound::normalise(track, kMusicRms, kCeiling);
            return sound::encodeOgg(track, kMusicQuality);
        }
        case Kind::Loop: {
            sound::Mono loop = sound::heartbeatLoop();
            sound::normalise(loop, kEffectRms, kCeiling);
            return sound::encodeOgg(loop, kEffectQuality);
        }
        case Kind::Effect:
        default: {
            sound::Mono effect = sound::effectSound(sound.number);
            sound::fadeEdges(effect, 0.0, 0.005);
            sound::normalise(effect, kEffectRms, kCeiling);
            return sound::encodeOgg(effect, kEffectQuality);
        }
    }
}

}  // namespace

bool writeSoundAssets(const std::filesystem::path& outDir) {
    const std::filesystem::path dir = outDir / "sound";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        return false;

    // The music tracks take longest: start them first, then share out the effects.
    std::vector<const SoundFile*> order;
    for (const SoundFile& s : kSounds)
        order.push_back(&s);
    std::stable_sort(order.begin(), order.end(), [](const SoundFile* a, const SoundFile* b) {
        return (a->kind == Kind::Music) > (b->kind == Kind::Music);
    });

    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (std::size_t i = next++; i < order.size(); i = next++) {
            const auto bytes = renderAndEncode(*order[i]);
            if (!bytes || !sound::writeFileAtomically(dir / order[i]->file, *bytes))
                ok = false;
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool)
        t.join();
    return ok;
}
