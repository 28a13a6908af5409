/*
 * Keeps the running actions of each node and steps them from update(). An entry holds one target
 * with its list of actions; entries_ fixes the stepping order and byTarget_ finds an entry by
 * node. The manager takes one reference to each action and one to each entry's target in
 * addAction(). Removal only empties the slot and parks the action, so lists keep their indices
 * while callbacks run, and compact() later drops the empty slots and gives the references back.
 * The state of the step in progress lives in file-level variables shared by every manager.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// The action whose step() is running, and whether it was removed meanwhile.
const Action* g_stepping = nullptr;
bool g_steppingCancelled = false;
}  // namespace

bool Action::stepCancelled() {
    return g_steppingCancelled;
}

ActionManager::~ActionManager() {
    purge();
}

void ActionManager::purge() {
    removeAllActions();
    // Freeing may free nodes whose own removals park more.
    while (needsCompact_) {
        // compact() clears the flag before it releases anything, so the flag is set again only if
        // those releases parked more.
        compact();
    }
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    // An entry whose actions were all removed but not yet compacted is still found and reused
    // here, with its old paused state; the paused argument counts only for a new entry.
    Entry* entry = find(target);
    if (!entry) {
        entries_.push_back(std::make_unique<Entry>());
        entry = entries_.back().get();
        entry->target = target;
        entry->paused = paused;
        target->retain();
        byTarget_.emplace(target, entry);
    }
    action->retain();
    // Marks the action as new in this tick so that update() passes over it. Added between ticks 7
    // and 8 it is stamped 7, and the tick that raises the counter to 8 steps it.
    action->addedTick_ = tick_;
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Entry& entry, std::size_t index) {
    Action* action = entry.actions[index];
    if (action == g_stepping) {
        g_steppingCancelled = true;
    }
    // Parked, not freed: the caller may be this action's own callback, or a method of the target
    // whose last reference the entry holds.
    entry.actions[index] = nullptr;
    // The manager's reference moves with the pointer into parked_, so the slot must be filled when
    // it gets here.
    parked_.push_back(action);
    needsCompact_ = true;
}

void ActionManager::removeAction(const Action* action, const Node* target) {
    Entry* entry = find(target);
    // A null action must stop here, since std::find would match it with a slot emptied by an
    // earlier removal.
    if (!action || !entry) {
        return;
    }
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it != entry->actions.end()) {
        removeAt(*entry, static_cast<std::size_t>(it - entry->actions.begin()));
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* entry = find(target);
    if (!entry) {
        return;
    }
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeAt(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (Entry* entry = find(target)) {
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i]) {
                removeAt(*entry, i);
            }
        }
    }
}

void ActionManager::removeAllActions() {
    for (auto& e : entries_) {
        removeAllActionsFromTarget(e->target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Entry* entry = find(target)) {
        for (Action* a : entry->actions) {
            if (a && a->getTag() == tag) {
                return a;
            }
        }
    }
    return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) {
        return 0;
    }
    return static_cast<int>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                          [](const Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = find(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = find(target)) {
        entry->paused = false;
    }
}

void ActionManager::update(float dt) {
    ++tick_;
    // Entries and actions added during the tick are appended; the indices below stay valid.
    const std::size_t entryCount = entries_.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        Entry& entry = *entries_[e];
        // The size is read anew each round because callbacks may append. Pausing the target from a
        // callback ends the loop, so its remaining actions wait.
        for (std::size_t i = 0; i < entry.actions.size() && !entry.paused; ++i) {
            Action* action = entry.actions[i];
            if (!action || action->addedTick_ == tick_) {
                continue;
            }
            g_stepping = action;
            g_steppingCancelled = false;
            action->step(dt);
            const bool cancelled = g_steppingCancelled;
            g_stepping = nullptr;
            g_steppingCancelled = false;
            if (!cancelled && action->isDone()) {
                action->stop();
                // stop() may itself have removed the action, which leaves the slot null; removing
                // it again would park a null pointer.
                if (entry.actions[i] == action) {
                    removeAt(entry, i);
                }
            }
        }
    }
    if (needsCompact_) {
        compact();
    }
}

bool ActionManager::hasRunningActions() const {
    // Parked actions count too: the next update frees them, and with them maybe their targets.
    return needsCompact_ ||
           std::any_of(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) {
               return !e->paused && std::any_of(e->actions.begin(), e->actions.end(),
                                                [](const Action* a) { return a != nullptr; });
           });
}

void ActionManager::compact() {
    needsCompact_ = false;
    std::vector<Node*> freedTargets;
    for (auto& e : entries_) {
        auto& actions = e->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            byTarget_.erase(e->target);
            freedTargets.push_back(e->target);
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return e->actions.empty(); }),
                   entries_.end());
    // Releasing may free actions and nodes whose destructors call back in here; the tables are
    // consistent by now.
    std::vector<Action*> parked;
    parked.swap(parked_);
    for (Action* a : parked) {
        a->release();
    }
    // Targets go last, so an action freed above is destroyed while the entry's reference still
    // holds its target.
    for (Node* n : freedTargets) {
        n->release();
    }
}

}  // namespace engine
