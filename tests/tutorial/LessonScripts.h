#pragma once

// The input each lesson step waits for, in step order: the whole of every lesson as a player plays it.
#include <vector>

namespace lessontest {

enum class Act { Next, Touch, Drag, Item, Exit };

struct Move {
    Act act;
    int col = -1;
    int row = -1;
};

struct LessonCase {
    int lesson;
    std::vector<Move> moves;      // one per step
    bool swapsMakeLines = false;  // the matching lessons: every scripted swap makes a line
};

inline constexpr Move kNext{Act::Next};
inline constexpr Move kExit{Act::Exit};
constexpr Move touch(int c, int r) {
    return {Act::Touch, c, r};
}

inline const std::vector<LessonCase>& lessonCases() {
    static const std::vector<LessonCase> cases = {
        {0, {kNext, touch(2, 2), touch(3, 1), kNext, touch(1, 2), {Act::Drag, 1, 1}, kExit}},
        {1,
         {kNext, kNext, touch(2, 1), touch(2, 2), kNext, kNext, touch(3, 2), touch(2, 2), kNext, kNext,
          touch(3, 1), touch(2, 2), kExit},
         true},
        {2,
         {kNext,       kNext, touch(0, 2), touch(0, 3), kNext,       kNext, touch(2, 1), touch(2, 2),
          kNext,       kNext, touch(0, 2), touch(0, 3), kNext,       kNext, kNext,       touch(2, 4),
          touch(3, 3), kNext, kNext,       touch(2, 4), touch(3, 3), kNext, kExit},
         true},
        {3, {kNext, kNext, touch(4, 3), touch(3, 2), kExit}, true},
        {4, {kNext, {Act::Item}, kExit}},
        {5, {kExit}},
    };
    return cases;
}

}  // namespace lessontest
