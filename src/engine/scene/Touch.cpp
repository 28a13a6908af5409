/*
 * Maps a touch's view point into scene space through the Director.
 */
#include "engine/scene/Touch.h"

#include "engine/scene/Director.h"

namespace engine {

Point Touch::getLocation() const {
    return Director::shared().convertToGL(location_);
}

}  // namespace engine
