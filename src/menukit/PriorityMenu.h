#pragma once

#include <initializer_list>

#include "engine/scene/Menu.h"

// A menu served before or after the ordinary ones: it registers as a swallowing targeted receiver
// with the priority priorityOffset - 128 (the ordinary menus' -128 plus the offset; lower is asked
// first), so an offset of -10 beats every ordinary menu.
class PriorityMenu : public engine::Menu {
public:
    static PriorityMenu* menuWithItems(int priorityOffset, std::initializer_list<engine::MenuItem*> items);

    int priorityOffset() const { return priorityOffset_; }

private:
    explicit PriorityMenu(int priorityOffset);

    int priorityOffset_;
};
