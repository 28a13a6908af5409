#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Lossless, compact PNG bytes of straight-alpha RGBA pixels (rows top first, 4 bytes a pixel): the
// smallest colour type that holds every pixel exactly (a palette of up to 256 colours, RGB when
// every pixel is opaque, else RGBA), a row filter chosen for each row, and libdeflate's strongest
// level. No time stamp or other varying chunk: the same pixels always give the same bytes.
bool encodeRgbaPng(const std::vector<unsigned char>& rgba, int width, int height, std::string& out);

}  // namespace assetgen
