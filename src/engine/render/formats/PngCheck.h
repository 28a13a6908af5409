#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Pictures larger than this on either side are taken as damaged before they are decoded: the
// largest sprite sheet is far smaller, and a header claiming a million pixels a side would have the
// decoder allocate terabytes.
inline constexpr uint32_t kMaxPictureSide = 8192;

// The most pixels a picture may decode to, by what it is for: even within the side limit a small
// file can claim a picture that decodes to hundreds of megabytes. A picture of the screen (the
// largest, the backgrounds, is 480 x 720) or a font's page stays within a million; a sprite sheet
// within the size its list declares, or this when the list says nothing.
inline constexpr uint64_t kMaxPicturePixels = 1u << 20;
inline constexpr uint64_t kMaxSheetPixels = 4096u * 4096u;

// What a PNG file's structure says before it is decoded: its signature, its header chunk (the size
// it claims) and every chunk's length and checksum up to the closing one. A file cut short or with
// a changed byte is found here, so the decoder only ever sees whole, sane files.
enum class PngCheck { ok, notPng, tooLarge, damaged };
PngCheck checkPng(std::string_view bytes, uint32_t& width, uint32_t& height);

}  // namespace engine
