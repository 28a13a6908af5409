#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Geometry.h"

// The six tutorial lessons as data: per step the buttons it shows, its text, what it does to the
// board and to the pointers, and the touch that moves it on. The controller plays them.
namespace lesson {

// What a step shows once its text has appeared.
enum ButtonCode : uint16_t {
    kExitOnly = 0,  // end of the lesson
    kOkOnly = 1,
    kExitNext = 2,  // explanation: Next goes on
    kNone = 3,      // the player acts on the board (or the bar)
};

struct Cell {
    int8_t col = -1;
    int8_t row = -1;
    bool valid() const { return col >= 0 && row >= 0; }
    bool operator==(const Cell&) const = default;
};

enum class BoardOpKind : uint8_t { Regenerate, Swap, Spirit, Redraw };

struct BoardOp {
    BoardOpKind kind;
    uint32_t seed = 0;  // Regenerate
    Cell a{};           // Swap, Spirit
    Cell b{};           // Swap
};

// How a step presents itself.
enum class StepForm : uint8_t {
    Title,        // the title animation, then the step text
    Explanation,  // the step text; Next or Exit moves on
    Touch,        // finger and marker on the target; touching the target moves on
    Drag,         // lesson 0: the drag demonstration onto the target; a drag into it moves on
    Point,        // marker on the target without finger or bob; Next moves on
    PointAtItem,  // marker over the first item button; using that item moves on
};

enum class TitleForm : uint8_t {
    Lesson,           // the lesson's title
    WithHead,         // "title: head"
    WithHeadAndNote,  // "title: head\n(note)"
};

struct Placement {
    bool given = false;
    engine::Point title;  // design units
    engine::Point text;
};

struct Step {
    ButtonCode code;
    const char* textKey;
    StepForm form;
    Cell target{};
    const char* caption = nullptr;  // hint caption key, when the step shows one
    bool clearPointers = true;      // spriteInit first (title steps that say so, every other form)
    TitleForm title = TitleForm::Lesson;
    const char* head = nullptr;
    const char* note = nullptr;
    std::span<const BoardOp> board{};  // done before the step is presented
    float textDelay = 0.3f;            // wait after the text has faded in
    Placement placement{};
};

struct Lesson {
    const char* titleKey;
    std::span<const Step> steps;
    // Every step of the lesson first leaves only this item button of the bar usable (-1: untouched).
    int barButton = -1;
    // Every step also switches the bar's touches off (the interface lesson).
    bool barTouchOff = false;
};

constexpr int kLessonCount = 6;
const Lesson& get(int lesson);  // lesson 0..5; others give lesson 0

// Fills the item slots of the game state with the items a lesson is played with (the item and the
// interface lessons); the other slots are emptied. Other lessons leave the slots as they are.
void prepareSlots(int lesson);

}  // namespace lesson
