/*
 * Turns float PCM into an OGG Vorbis file held in a byte vector. The encodeOgg overloads reject
 * unusable buffers and pass channel pointers to encodeChannels, which drives one Encoder through
 * begin, write and finish in that order. After each submission, drain moves whatever is ready from
 * analysis blocks to packets to pages, and the pages collect in bytes_. An Encoder serves a single
 * run, because finish moves that vector out.
 */
#include "OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace sound {

namespace {

constexpr int kStreamSerial = 0x53574E44;
constexpr int kChunk = 1024;

void appendPage(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Owns the libvorbis and libogg state of one encoding run.
class Encoder {
public:
    Encoder() {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
    }
    // The flags let this run after a begin that failed halfway: only state that was set up is
    // cleared. The block goes before the dsp state it was made from, and info_ goes last because
    // dsp_ refers to it.
    ~Encoder() {
        if (streamReady_)
            ogg_stream_clear(&stream_);
        if (analysisReady_) {
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool begin(int channels, double quality) {
        if (vorbis_encode_init_vbr(&info_, channels, kSampleRate, static_cast<float>(quality)) != 0) {
            return false;
        }
        if (vorbis_analysis_init(&dsp_, &info_) != 0)
            return false;
        vorbis_block_init(&dsp_, &block_);
        analysisReady_ = true;
        ogg_stream_init(&stream_, kStreamSerial);
        streamReady_ = true;
        // Vorbis requires these three header packets first and in this order: identification,
        // comments, codebooks.
        ogg_packet header, commentPacket, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &commentPacket, &codebooks);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &commentPacket);
        ogg_stream_packetin(&stream_, &codebooks);
        // Audio starts on a fresh page, as decoders expect.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0)
            appendPage(bytes_, page);
        return true;
    }

    // Hands `frames` frames to the encoder; `fill` writes channel c of frame i into buffers[c][i].
    template <typename Fill>
    void write(int channels, int frames, Fill fill) {
        float** buffers = vorbis_analysis_buffer(&dsp_, frames);
        for (int c = 0; c < channels; ++c)
            fill(c, buffers[c]);
        vorbis_analysis_wrote(&dsp_, frames);
        drain();
    }

    std::vector<unsigned char> finish() {
        // Submitting zero frames is libvorbis's end-of-stream mark. The drain after it releases
        // the held-back audio and the final, partly filled page.
        vorbis_analysis_wrote(&dsp_, 0);
        drain();
        return std::move(bytes_);
    }

private:
    void drain() {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            // The packet argument is null because the bitrate manager takes the block and hands
            // packets out through the flush call below.
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                // A page comes out only once enough data has gathered; until then packets wait in
                // stream_ for a later call.
                while (ogg_stream_pageout(&stream_, &page) != 0)
                    appendPage(bytes_, page);
            }
        }
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    bool analysisReady_ = false;
    bool streamReady_ = false;
    std::vector<unsigned char> bytes_;
};

// Needs at least one channel, and all of equal length, since only the first one's size is read.
std::optional<std::vector<unsigned char>> encodeChannels(const std::vector<const Mono*>& channels,
                                                         double quality) {
    Encoder encoder;
    const int count = static_cast<int>(channels.size());
    if (!encoder.begin(count, quality))
        return std::nullopt;
    const std::size_t frames = channels.front()->size();
    for (std::size_t start = 0; start < frames; start += kChunk) {
        // The last block may be short: 2500 frames go in as 1024, 1024 and 452.
        const int n = static_cast<int>(std::min<std::size_t>(kChunk, frames - start));
        encoder.write(count, n, [&](int c, float* dst) {
            std::copy_n(channels[static_cast<std::size_t>(c)]->data() + start, n, dst);
        });
    }
    return encoder.finish();
}

}  // namespace

std::optional<std::vector<unsigned char>> encodeOgg(const Mono& samples, double quality) {
    if (samples.empty())
        return std::nullopt;
    return encodeChannels({&samples}, quality);
}

std::optional<std::vector<unsigned char>> encodeOgg(const Stereo& samples, double quality) {
    if (samples.left.empty() || samples.left.size() != samples.right.size())
        return std::nullopt;
    return encodeChannels({&samples.left, &samples.right}, quality);
}

}  // namespace sound
