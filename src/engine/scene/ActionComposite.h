#pragma once

#include <initializer_list>

#include "engine/scene/Action.h"

namespace engine {

// Runs its actions one after the other. Time left over when one ends goes to the next, so a
// sequence lasts exactly the sum of its parts and an action at a boundary (a callback after a
// delay) runs on the tick at which the time before it has run out.
class Sequence : public ActionInterval {
public:
    template <class... Actions>
    static Sequence* create(Actions*... actions) {
        return createFromList({static_cast<FiniteTimeAction*>(actions)...});
    }
    // Null entries are skipped; an empty list makes a sequence that does nothing.
    static Sequence* createFromList(std::initializer_list<FiniteTimeAction*> actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Sequence(FiniteTimeAction* one, FiniteTimeAction* two);
    static Sequence* createPair(FiniteTimeAction* one, FiniteTimeAction* two);

    FiniteTimeAction* actions_[2];
    int last_ = -1;
};

// Runs its actions at the same time; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <class... Actions>
    static Spawn* create(Actions*... actions) {
        return createFromList({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createFromList(std::initializer_list<FiniteTimeAction*> actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Spawn(FiniteTimeAction* one, FiniteTimeAction* two);
    static Spawn* createPair(FiniteTimeAction* one, FiniteTimeAction* two);

    FiniteTimeAction* one_;
    FiniteTimeAction* two_;
};

// Runs an action `times` times in a row; every pass starts where the previous one ended in time.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    FiniteTimeAction* inner_;
    unsigned times_;
    unsigned passesDone_ = 0;
};

// Restarts an interval action whenever it ends, for ever, carrying the time left over.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    void update(float t) override;

private:
    explicit RepeatForever(ActionInterval* action);

    ActionInterval* inner_;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration) { return new DelayTime(duration); }
    void update(float) override {}

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
