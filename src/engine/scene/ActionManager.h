#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once per tick, target by target in the order the targets got their
// first action, and each target's actions in the order they were started.
//
// A target with actions is kept alive (retained) until its last action ends, so a callback never
// sees a freed node. Actions may be started, stopped and their targets removed from inside any
// callback: removed actions are parked and freed at the end of the next tick (or of this one),
// and actions started during a tick get their first step on the next one.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    // Compares pointers only, so a pointer to an action that has ended (and may be freed) is
    // harmless.
    void removeAction(const Action* action, const Node* target);
    void removeActionByTag(int tag, const Node* target);  // the first with that tag
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    // Removes everything and frees it now; not for use from inside a tick.
    void purge();

    Action* getActionByTag(int tag, const Node* target) const;
    int numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);
    // Whether the next update would step an action (of a target that is not paused) or free one.
    bool hasRunningActions() const;

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<Action*> actions;  // null slots are actions removed during a tick
        bool paused = false;
    };

    Entry* find(const Node* target) const;
    void removeAt(Entry& entry, std::size_t index);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    std::vector<Action*> parked_;  // removed during a tick, released after it
    uint64_t tick_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
