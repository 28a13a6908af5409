#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// One finger on the screen, from its touch-down to its lift. The host reports points in view
// pixels with the origin at the top left (y down); getLocation() gives them in the scene's space
// (origin bottom left, y up).
class Touch {
public:
    Touch(int id, Point locationInView) : id_(id), location_(locationInView) {}

    int getId() const { return id_; }
    Point getLocationInView() const { return location_; }
    Point getLocation() const;

    void moveTo(Point locationInView) { location_ = locationInView; }

private:
    int id_;
    Point location_;
};

// A point reported by the host for one finger.
struct TouchPoint {
    int id = 0;
    Point locationInView;
};

}  // namespace engine
