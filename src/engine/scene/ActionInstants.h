#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create() { return new Show(); }
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create() { return new Hide(); }
    void update(float t) override;
};

// Puts the target at a point.
class Place : public ActionInstant {
public:
    static Place* create(Point p) { return new Place(p); }
    void update(float t) override;

private:
    explicit Place(Point p) : point_(p) {}
    Point point_;
};

// Calls a function. The function may stop this action, stop any other action or remove the
// target: the rest of the step is then skipped and the action is freed after the tick.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn) { return new CallFunc(std::move(fn)); }
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

// Calls a function with the target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn) { return new CallFuncN(std::move(fn)); }
    void update(float t) override;

private:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    std::function<void(Node*)> fn_;
};

// Calls a function with the target and a data word fixed at creation (a pointer, or an integer
// carried in one).
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> fn, void* data) {
        return new CallFuncND(std::move(fn), data);
    }
    void update(float t) override;

private:
    CallFuncND(std::function<void(Node*, void*)> fn, void* data) : fn_(std::move(fn)), data_(data) {}
    std::function<void(Node*, void*)> fn_;
    void* data_;
};

}  // namespace engine
