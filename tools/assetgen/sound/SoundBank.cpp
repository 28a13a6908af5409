/*
 * Renders the numbered sounds to OGG files, sharing the work between up to eight threads. The
 * workers take positions in one prepared list through an atomic counter, and each sound is
 * rendered, brought to its loudness, encoded and written independently of the others. A failed
 * sound clears a shared flag but does not stop the rest, so a false result can still leave many
 * finished files in the folder.
 */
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
#include "engine/core/FileUtils.h"
#include "sound/SoundTable.h"

namespace {

enum class Kind { Effect, Music, Loop };

// Numbers 40 to 42 are the background tracks and 43 the heartbeat loop; the rest are effects.
constexpr int kFirstMusic = 40;
constexpr int kLastMusic = 42;
constexpr int kHeartbeat = 43;

Kind kindOf(int number) {
    if (number == kHeartbeat)
        return Kind::Loop;
    return number >= kFirstMusic && number <= kLastMusic ? Kind::Music : Kind::Effect;
}

// Effects share one loudness; the music sits well under them so that effects stay audible over it.
constexpr double kEffectRms = 0.2;
constexpr double kMusicRms = 0.1;
constexpr double kCeiling = 0.85;
constexpr double kEffectQuality = 0.3;
constexpr double kMusicQuality = 0.1;

std::optional<std::vector<unsigned char>> renderAndEncode(int number) {
    switch (kindOf(number)) {
        case Kind::Music: {
            // Sound numbers 40 to 42 become track indices 0 to 2.
            sound::Stereo track = sound::musicTrack(number - kFirstMusic);
            sound::normalise(track, kMusicRms, kCeiling);
            return sound::encodeOgg(track, kMusicQuality);
        }
        case Kind::Loop: {
            // The loop gets no edge fade: a fade would leave a dip at the seam on every repeat.
            sound::Mono loop = sound::heartbeatLoop();
            sound::normalise(loop, kEffectRms, kCeiling);
            return sound::encodeOgg(loop, kEffectQuality);
        }
        case Kind::Effect:
        default: {
            sound::Mono effect = sound::effectSound(number);
            // Fades only the end, over 5 ms or about 220 samples at 44100 Hz. It runs before
            // normalise so that the loudness is measured on the faded sound.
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

    // Every number but the placeholder has a file. The music tracks take longest: start them
    // first, then share out the rest.
    std::vector<int> order;
    // Counting down and inserting music at the front leaves the tracks as 40, 41, 42 at the head,
    // with the other numbers behind them in descending order.
    for (int n = kSoundCount - 1; n > soundNumber(Sound::None); --n) {
        if (kindOf(n) == Kind::Music)
            order.insert(order.begin(), n);
        else
            order.push_back(n);
    }

    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        // Each next++ hands out a different index, so no two workers render the same sound and the
        // list needs no lock. A worker leaves once its index is past the end.
        for (std::size_t i = next++; i < order.size(); i = next++) {
            const char* file = soundFileName(order[i]);
            const auto bytes = renderAndEncode(order[i]);
            if (!file || !bytes) {
                ok = false;
                continue;
            }
            const std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
            if (!engine::FileUtils::shared().writeFileAtomic((dir / file).string(), data, false,
                                                             engine::FileUtils::kSharedFile))
                ok = false;
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is a worker too.
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    // The workers hold references to order, next and ok, so all must have ended before ok is read
    // and these locals go away.
    for (std::thread& t : pool)
        t.join();
    return ok;
}
