/*
 * Sends a made-up touch through the dispatcher, beginning and ending within one call.
 */
#include "engine/scene/SyntheticTap.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {

void tapAt(Point world) {
    Director& d = Director::shared();
    // Both events share this finger and point, so the touch ends exactly where it began.
    const TouchPoint point{kKeyboardFinger, d.convertToUI(world)};
    d.getTouchDispatcher().touchesBegan({point});
    d.getTouchDispatcher().touchesEnded({point});
}

Point centreInWorld(const Node& node) {
    const Size s = node.getContentSize();
    return node.convertToWorldSpace(Point(s.width / 2.f, s.height / 2.f));
}

}  // namespace engine
