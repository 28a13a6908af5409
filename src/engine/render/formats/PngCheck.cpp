/*
 * Checks a PNG without decoding it, walking from chunk to chunk by their stated lengths until
 * IEND. The claimed size is tested before the walk, so an oversized picture is refused without
 * computing checksums.
 */
#include "engine/render/formats/PngCheck.h"

#include <zlib.h>

namespace engine {
namespace {

uint32_t bigEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    }
    return value;
}

}  // namespace

PngCheck checkPng(std::string_view bytes, uint32_t& width, uint32_t& height) {
    // Signature (8 bytes), then the header chunk: length 13, type "IHDR", width and height.
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // 24 bytes reach exactly to the end of the height field, so the size test must come first.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bigEndian32(bytes, 8) != 13 ||
        bytes.substr(12, 4) != "IHDR") {
        return PngCheck::notPng;
    }
    width = bigEndian32(bytes, 16);
    height = bigEndian32(bytes, 20);
    if (width == 0 || height == 0) {
        return PngCheck::damaged;
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        return PngCheck::tooLarge;
    }
    // Each chunk: length, type, data, and a checksum of type and data.
    size_t at = 8;
    while (bytes.size() - at >= 12) {
        const uint32_t length = bigEndian32(bytes, at);
        // Subtracting from the bytes left, at least 12 here, avoids a sum that a huge length could
        // overflow.
        if (length > bytes.size() - at - 12) {
            return PngCheck::damaged;
        }
        const auto* typeAndData = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
        if (crc32(0, typeAndData, length + 4) != bigEndian32(bytes, at + 8 + length)) {
            return PngCheck::damaged;
        }
        if (bytes.substr(at + 4, 4) == "IEND") {
            return PngCheck::ok;
        }
        // The 12 bytes are the length, type and checksum fields, 4 each.
        at += 12 + length;
    }
    return PngCheck::damaged;
}

}  // namespace engine
