#pragma once

#include <string>

namespace engine {

// Shows `text` in a small window of its own and waits until the player closes it; for what a game
// started from a desktop launcher must say before it has a window, where standard error goes unread.
// Does nothing where no window can be shown.
void showMessageWindow(const std::string& title, const std::string& text);

}  // namespace engine
