#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Where a wrapped text may start a new line, by the rules of the scripts it holds: at spaces (so
// Korean, written with spaces, breaks between words and never inside one), and before any Chinese
// or Japanese character, except that a line never starts with closing punctuation, a small kana or
// a prolonged sound mark (。、，」） and the like) nor ends with an opening bracket (「（ …).
bool mayBreakBefore(uint32_t previous, uint32_t next);

// The lines [begin, end) of the text wrapped into `width`, trailing spaces kept in their line and
// '\n' ending a line without being part of one. advance(i, lineBegin) is the room of character i
// on a line that starts at lineBegin; a width of 0 or less wraps only at '\n'. A line with no
// break opportunity breaks where it overflows.
struct LineSpan {
    size_t begin, end;
};
std::vector<LineSpan> breakLines(const std::vector<uint32_t>& text, float width,
                                 const std::function<float(size_t i, size_t lineBegin)>& advance);

}  // namespace engine
