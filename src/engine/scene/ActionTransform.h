#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

// Moves the target from where it is at the start to a point.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Point to) { return new MoveTo(duration, to); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, Point to) : ActionInterval(duration), end_(to) {}
    Point start_;
    Point delta_;

private:
    Point end_;
};

// Moves the target by an offset from where it is at the start.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, Point delta) { return new MoveBy(duration, delta); }
    void startWithTarget(Node* target) override;

private:
    MoveBy(float duration, Point delta) : MoveTo(duration, {}), by_(delta) {}
    Point by_;
};

// Scales the target from its scale at the start to the given one.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float s) { return new ScaleTo(duration, s, s); }
    static ScaleTo* create(float duration, float sx, float sy) { return new ScaleTo(duration, sx, sy); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    float startX_ = 1.f, startY_ = 1.f;
    float endX_, endY_;
};

// Multiplies the target's scale at the start by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float s) { return new ScaleBy(duration, s, s); }
    static ScaleBy* create(float duration, float sx, float sy) { return new ScaleBy(duration, sx, sy); }
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
    float byX_, byY_;
};

// Turns the target to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees) { return new RotateTo(duration, degrees); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    float end_;
    float start_ = 0.f;
    float delta_ = 0.f;
};

// Turns the target by an angle (degrees, clockwise) from its rotation at the start.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees) { return new RotateBy(duration, degrees); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), by_(degrees) {}
    float by_;
    float start_ = 0.f;
};

}  // namespace engine
