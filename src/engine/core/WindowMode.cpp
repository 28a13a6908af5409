/*
 * Tracks the one switch on offer, withdrawn at the latest by its destructor.
 */
#include "engine/core/WindowMode.h"

namespace engine {

WindowMode* WindowMode::current_ = nullptr;

WindowMode* WindowMode::offered() {
    return current_;
}

WindowMode::~WindowMode() {
    withdraw();
}

void WindowMode::withdraw() {
    // Another object's later offer must survive this one's withdrawal.
    if (current_ == this) {
        current_ = nullptr;
    }
}

}  // namespace engine
