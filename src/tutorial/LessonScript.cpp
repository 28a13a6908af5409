/*
 * Describes the six lessons as constant tables and prepares the item slots for those that need
 * items. Board operations are grouped into arrays, steps point to those arrays, and each row of
 * kLessons points to the steps of one lesson; get hands out a row by number. The tables are never
 * changed at run time, and prepareSlots is the only function here that touches the game state.
 * Each lesson ends with a step whose code is kExitOnly.
 */
#include "tutorial/LessonScript.h"

#include <iterator>

#include "state/KGlobalData.h"

namespace lesson {
namespace {

using enum StepForm;

constexpr const char* kTry = "tutorial_try";
constexpr const char* kWellDone = "tutorial_wellDone";
constexpr const char* kTouch = "tutorial_Help_touch";

// Shows no buttons, so touching the target cell is the one way on. The casts are needed because
// braces refuse to narrow an int to int8_t.
constexpr Step touch(int col, int row) {
    return {.code = kNone,
            .textKey = kTry,
            .form = Touch,
            .target = {int8_t(col), int8_t(row)},
            .caption = kTouch};
}
// The default delay repeats the one in Step. Closing steps pass a longer one where more time is
// wanted before the buttons, such as 4 seconds after the combo.
constexpr Step explain(ButtonCode code, const char* key, float delay = 0.3f) {
    return {.code = code, .textKey = key, .form = Explanation, .textDelay = delay};
}
// The touches that follow a regenerated board name fixed cells, so a seed and its targets have to
// be changed together.
constexpr BoardOp regenerate(uint32_t seed) {
    return {.kind = BoardOpKind::Regenerate, .seed = seed};
}
// The two cells need not share a column or row: swap(4, 1, 3, 2) is diagonal.
constexpr BoardOp swap(int c1, int r1, int c2, int r2) {
    return {.kind = BoardOpKind::Swap, .a = {int8_t(c1), int8_t(r1)}, .b = {int8_t(c2), int8_t(r2)}};
}
// Uses only the first cell; the second stays at -1, -1, which valid() rejects.
constexpr BoardOp spirit(int col, int row) {
    return {.kind = BoardOpKind::Spirit, .a = {int8_t(col), int8_t(row)}};
}
// In the lists below it follows the last swap and precedes any spirit.
constexpr BoardOp redraw() {
    return {.kind = BoardOpKind::Redraw};
}

// The leading true sets given, which is false by default and marks the two points as meant to be
// used.
constexpr Placement kRaised{true, {160, 130}, {25, 135}};
constexpr Placement kResting{true, {160, 140}, {25, 150}};

// Lesson 0: moving a stone by two touches, then by a drag.
constexpr Step kMove[] = {
    {.code = kExitNext,
     .textKey = "tutorial_swap_desc",
     .form = Title,
     .clearPointers = false,
     .textDelay = 4.0f},
    touch(2, 2),
    touch(3, 1),
    explain(kExitNext, kWellDone),
    touch(1, 2),
    {.code = kNone, .textKey = kTry, .form = Drag, .target = {1, 1}, .caption = "tutorial_Help_touchDrag"},
    explain(kExitOnly, kWellDone),
};

// Lesson 1: matching a line, scoring, catching a spirit.
constexpr BoardOp kScoringBoard[] = {regenerate(1335337326)};
// Same seed as the scoring board, so the player meets the same stones again, now with a spirit at
// column 2, row 0.
constexpr BoardOp kSpiritBoard[] = {regenerate(1335337326), spirit(2, 0)};
// The first five steps carry no board operations, so the touches on (2, 1) and (2, 2) rely on the
// board the lesson opens with. Named initialisers must keep the order in which Step declares its
// members, or the table does not compile.
constexpr Step kMatch[] = {
    {.code = kExitNext, .textKey = "tutorial_match_desc1", .form = Title, .clearPointers = false},
    explain(kExitNext, "tutorial_match_desc2"),
    touch(2, 1),
    touch(2, 2),
    {.code = kExitNext,
     .textKey = kWellDone,
     .form = Point,
     .target = {3, 1},
     .caption = "tutorial_Help_spiritStone"},
    {.code = kExitNext,
     .textKey = "tutorial_scoring_desc",
     .form = Title,
     .title = TitleForm::WithHead,
     .head = "tutorial_scoring_head",
     .board = kScoringBoard},
    touch(3, 2),
    touch(2, 2),
    explain(kExitNext, kWellDone),
    {.code = kExitNext,
     .textKey = "tutorial_matchSpirit_desc",
     .form = Title,
     .clearPointers = false,
     .title = TitleForm::WithHead,
     .head = "tutorial_matchSpirit_head",
     .board = kSpiritBoard},
    touch(3, 1),
    touch(2, 2),
    explain(kExitOnly, kWellDone, 2.0f),
};

// Lesson 2: doubles and triples, with spirits and their scoring.
constexpr BoardOp kLessonBoard[] = {swap(1, 4, 1, 3), redraw()};
constexpr BoardOp kSecondDouble[] = {
    regenerate(1335340562), swap(1, 1, 0, 1), swap(3, 5, 3, 4), swap(4, 4, 3, 3),
    swap(4, 1, 3, 1),       swap(1, 4, 2, 4), redraw()};
// Another seed, but the same swap as in kLessonBoard, and both boards are played with the touches
// (0, 2) and (0, 3).
constexpr BoardOp kDoubleSpirit[] = {regenerate(1335339498), swap(1, 4, 1, 3), redraw(), spirit(2, 3)};
// The order of the swaps matters, as (1, 3) occurs in two of them: the stone from (2, 3) first
// lands on (1, 3), and the last swap takes it on to (1, 4).
constexpr BoardOp kTripleBoard[] = {regenerate(1335339111), swap(0, 2, 0, 3), swap(1, 3, 2, 3),
                                    swap(3, 0, 3, 1),       swap(4, 1, 3, 2), swap(4, 3, 3, 4),
                                    swap(1, 4, 1, 3),       redraw()};
// Repeats the seed and swaps of kTripleBoard and adds a spirit. Both are solved by touching (2, 4)
// and (3, 3), so a change to one belongs in the other.
constexpr BoardOp kTripleSpirit[] = {regenerate(1335339111), swap(0, 2, 0, 3), swap(1, 3, 2, 3),
                                     swap(3, 0, 3, 1),       swap(4, 1, 3, 2), swap(4, 3, 3, 4),
                                     swap(1, 4, 1, 3),       redraw(),         spirit(1, 1)};
// A step without a board list plays on what the former steps left: the second step here still uses
// kLessonBoard from the first.
constexpr Step kTuple[] = {
    {.code = kExitNext,
     .textKey = "tutorial_tuple_desc",
     .form = Title,
     .clearPointers = false,
     .board = kLessonBoard},
    {.code = kExitNext,
     .textKey = "tutorial_double_desc1",
     .form = Title,
     .title = TitleForm::WithHead,
     .head = "tutorial_double_head"},
    touch(0, 2),
    touch(0, 3),
    explain(kExitNext, kWellDone),
    {.code = kExitNext, .textKey = "tutorial_double_desc2", .form = Explanation, .board = kSecondDouble},
    touch(2, 1),
    touch(2, 2),
    explain(kExitNext, kWellDone),
    {.code = kExitNext,
     .textKey = "tutorial_doubleSpirit_desc",
     .form = Title,
     .clearPointers = false,
     .title = TitleForm::WithHeadAndNote,
     .head = "tutorial_double_head",
     .note = "tutorial_matchSpirit_head",
     .board = kDoubleSpirit,
     .placement = kRaised},
    touch(0, 2),
    touch(0, 3),
    explain(kExitNext, kWellDone),
    {.code = kExitNext,
     .textKey = "tutorial_doubleScoring_desc",
     .form = Title,
     .title = TitleForm::WithHeadAndNote,
     .head = "tutorial_double_head",
     .note = "tutorial_scoring_head",
     .placement = kRaised},
    {.code = kExitNext,
     .textKey = "tutorial_triple_desc1",
     .form = Title,
     .title = TitleForm::WithHead,
     .head = "tutorial_triple_head",
     .board = kTripleBoard,
     .placement = kResting},
    touch(2, 4),
    touch(3, 3),
    explain(kExitNext, kWellDone),
    {.code = kExitNext,
     .textKey = "tutorial_tripleSpirit_desc",
     .form = Title,
     .clearPointers = false,
     .title = TitleForm::WithHeadAndNote,
     .head = "tutorial_triple_head",
     .note = "tutorial_matchSpirit_head",
     .board = kTripleSpirit,
     .placement = kRaised},
    touch(2, 4),
    touch(3, 3),
    explain(kExitNext, kWellDone),
    {.code = kExitOnly,
     .textKey = "tutorial_tripleScoring_desc",
     .form = Title,
     .title = TitleForm::WithHeadAndNote,
     .head = "tutorial_triple_head",
     .note = "tutorial_scoring_head",
     .placement = kRaised},
};

// Lesson 3: a combo.
constexpr Step kCombo[] = {
    {.code = kExitNext, .textKey = "tutorial_combo_desc1", .form = Title, .clearPointers = false},
    explain(kExitNext, "tutorial_combo_desc2"),
    touch(4, 3),
    touch(3, 2),
    explain(kExitOnly, kWellDone, 4.0f),
};

// Lesson 4: using an item.
constexpr BoardOp kItemSpirits[] = {spirit(1, 1), spirit(3, 3), spirit(4, 2), spirit(0, 3)};
// There is no regenerate here, so the spirits are put on the board the lesson opens with. The
// pointing step needs an item in the slots, which prepareSlots provides for lesson 4.
constexpr Step kItem[] = {
    {.code = kExitNext,
     .textKey = "tutorial_itemUse_desc",
     .form = Title,
     .clearPointers = false,
     .board = kItemSpirits},
    {.code = kNone, .textKey = kTry, .form = PointAtItem, .caption = kTouch},
    explain(kExitOnly, kWellDone, 5.0f),
};

// Lesson 5: the interface buttons.
constexpr Step kInterface[] = {
    {.code = kExitOnly, .textKey = "tutorial_interface_desc1", .form = Title, .clearPointers = false},
};

// The position in this table is the lesson number. Rows that stop after the steps leave the bar
// alone. A row too many fails to compile, but a missing one would silently become a lesson with a
// null title and no steps.
constexpr Lesson kLessons[kLessonCount] = {
    {"tutorial_swap_head", kMove},       {"tutorial_match_head", kMatch},
    {"tutorial_tuple_head", kTuple},     {"tutorial_combo_head", kCombo},
    {"tutorial_itemUse_head", kItem, 3}, {"tutorial_interface_head", kInterface, 3, true},
};

}  // namespace

// Overwrites the slots in g_Data without keeping the old contents, so a caller that still needs
// them must copy them first.
void prepareSlots(int lesson) {
    constexpr int16_t kItemLesson[] = {3, 8};
    constexpr int16_t kInterfaceLesson[] = {9, 3, 8};
    std::span<const int16_t> items;
    if (lesson == 4) {
        items = kItemLesson;
    } else if (lesson == 5) {
        items = kInterfaceLesson;
    } else {
        // Leaving here is essential: with an empty list the loop below would set every slot to -1.
        return;
    }
    for (size_t slot = 0; slot < std::size(g_Data.slotItem); ++slot) {
        // In lesson 4 slots 0 and 1 get items 3 and 8 and any further slot gets -1. The slot count
        // bounds the loop, so surplus items would be dropped.
        g_Data.slotItem[slot] = slot < items.size() ? items[slot] : int16_t{-1};
    }
}

// The reference points into a constant table and stays valid for the whole run.
const Lesson& get(int lesson) {
    return kLessons[(lesson >= 0 && lesson < kLessonCount) ? lesson : 0];
}

}  // namespace lesson
