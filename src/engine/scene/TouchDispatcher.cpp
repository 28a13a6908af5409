/*
 * Keeps a table of live touches by finger id and hands host events to the registered receivers.
 * The touches* methods update the table and build a list of Touch pointers; dispatch() walks the
 * targeted handlers touch by touch, then gives the standard ones what is left. Callbacks may add
 * or remove receivers, so while dispatching_ is above 0 targeted_ and standard_ are not resized:
 * additions wait in pending_, removals set a flag, and applyPending() settles both when the
 * outermost dispatch returns. Claims are Touch addresses held per handler, and finish() clears
 * them before it frees the touches.
 */
#include "engine/scene/TouchDispatcher.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace engine {

TouchDelegate::~TouchDelegate() {
    // A receiver that is freed while still registered must not be called again.
    if (Director* director = Director::instanceIfAlive()) {
        director->getTouchDispatcher().removeDelegate(this);
    }
}

TouchDispatcher::~TouchDispatcher() = default;

bool TouchDispatcher::claims(const Handler& h, const Touch* t) {
    return std::find(h.claimed.begin(), h.claimed.end(), t) != h.claimed.end();
}

void TouchDispatcher::unclaim(Handler& h, const Touch* t) {
    h.claimed.erase(std::remove(h.claimed.begin(), h.claimed.end(), t), h.claimed.end());
}

// A handler marked as removed does not count, so a receiver taken out during a dispatch can
// register again in that same dispatch.
bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    for (const auto* list : {&targeted_, &standard_, &pending_}) {
        for (const Handler& h : *list) {
            if (h.delegate == delegate && !h.removed) {
                return true;
            }
        }
    }
    return false;
}

void TouchDispatcher::insert(std::vector<Handler>& list, Handler handler) {
    // Before the handlers of the same priority: the newest of equals is asked first.
    auto at = std::lower_bound(list.begin(), list.end(), handler.priority,
                               [](const Handler& h, int p) { return h.priority < p; });
    // With priorities -5, 0, 0, 3 and a new 0, lower_bound stops at index 1, ahead of both older
    // zeros.
    list.insert(at, std::move(handler));
}

void TouchDispatcher::add(Handler handler) {
    if (!handler.delegate || hasDelegate(handler.delegate)) {
        return;
    }
    if (dispatching_ > 0) {
        pending_.push_back(std::move(handler));
    } else {
        insert(handler.targeted ? targeted_ : standard_, std::move(handler));
    }
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    Handler h;
    h.delegate = delegate;
    h.priority = priority;
    add(std::move(h));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    Handler h;
    h.delegate = delegate;
    h.priority = priority;
    h.targeted = true;
    h.swallows = swallowsTouches;
    add(std::move(h));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) {
        return;
    }
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [delegate](const Handler& h) { return h.delegate == delegate; }),
                   pending_.end());
    for (auto* list : {&targeted_, &standard_}) {
        if (dispatching_ > 0) {
            for (Handler& h : *list) {
                if (h.delegate == delegate) {
                    h.removed = true;
                }
            }
        } else {
            list->erase(std::remove_if(list->begin(), list->end(),
                                       [delegate](const Handler& h) { return h.delegate == delegate; }),
                        list->end());
        }
    }
}

void TouchDispatcher::removeAllDelegates() {
    pending_.clear();
    for (auto* list : {&targeted_, &standard_}) {
        if (dispatching_ > 0) {
            for (Handler& h : *list) {
                h.removed = true;
            }
        } else {
            list->clear();
        }
    }
}

// Removed handlers go before the waiting ones come in, so a receiver removed and registered again
// in one dispatch ends with a single entry. Inserting in order of registration keeps the newest of
// equal priority first.
void TouchDispatcher::applyPending() {
    for (auto* list : {&targeted_, &standard_}) {
        list->erase(std::remove_if(list->begin(), list->end(), [](const Handler& h) { return h.removed; }),
                    list->end());
    }
    std::vector<Handler> pending;
    pending.swap(pending_);
    for (Handler& h : pending) {
        insert(h.targeted ? targeted_ : standard_, std::move(h));
    }
}

void TouchDispatcher::dispatch(Phase phase, std::vector<Touch*> touches) {
    // A counter, not a flag: a callback may feed in another event, and the inner dispatch must not
    // settle the lists the outer one is still walking.
    ++dispatching_;
    // The handler lists keep their size and order during the dispatch (additions wait in
    // pending_, removals only mark), so indices stay valid across the callbacks.
    for (auto it = touches.begin(); it != touches.end();) {
        Touch* touch = *it;
        bool swallowed = false;
        for (std::size_t i = 0; i < targeted_.size() && !swallowed; ++i) {
            if (targeted_[i].removed) {
                continue;
            }
            if (phase == Phase::Began) {
                // Targeted receivers are asked in turn until one both claims and swallows; those
                // behind it hold no claim and so get none of this touch's later events.
                if (targeted_[i].delegate->onTouchBegan(touch)) {
                    // The callback may have removed its own receiver; no claim is stored then, but
                    // the swallow still counts.
                    if (!targeted_[i].removed) {
                        targeted_[i].claimed.push_back(touch);
                    }
                    swallowed = targeted_[i].swallows;
                }
                continue;
            }
            if (!claims(targeted_[i], touch)) {
                continue;
            }
            if (phase == Phase::Ended || phase == Phase::Cancelled) {
                unclaim(targeted_[i], touch);
            }
            TouchDelegate* d = targeted_[i].delegate;
            swallowed = targeted_[i].swallows;
            switch (phase) {
                case Phase::Moved:
                    d->onTouchMoved(touch);
                    break;
                case Phase::Ended:
                    d->onTouchEnded(touch);
                    break;
                default:
                    d->onTouchCancelled(touch);
                    break;
            }
        }
        // Edits only this dispatch's own copy of the list; if every touch is swallowed, the
        // standard receivers are not called at all.
        it = swallowed ? touches.erase(it) : it + 1;
    }
    if (!touches.empty()) {
        for (std::size_t i = 0; i < standard_.size(); ++i) {
            if (standard_[i].removed) {
                continue;
            }
            TouchDelegate* d = standard_[i].delegate;
            switch (phase) {
                case Phase::Began:
                    d->onTouchesBegan(touches);
                    break;
                case Phase::Moved:
                    d->onTouchesMoved(touches);
                    break;
                case Phase::Ended:
                    d->onTouchesEnded(touches);
                    break;
                case Phase::Cancelled:
                    d->onTouchesCancelled(touches);
                    break;
            }
        }
    }
    if (--dispatching_ == 0) {
        applyPending();
    }
}

void TouchDispatcher::touchesBegan(const std::vector<TouchPoint>& points) {
    for (const TouchPoint& p : points) {
        // emplace() below leaves a known id untouched, so the old touch must be cancelled first
        // for the new one to enter.
        if (touches_.count(p.id)) {
            touchesCancelled({p});
        }
    }
    std::vector<Touch*> began;
    for (const TouchPoint& p : points) {
        auto [it, inserted] = touches_.emplace(p.id, std::make_unique<Touch>(p.id, p.locationInView));
        // False for an id repeated within one event: the first point is kept and the touch begins
        // once.
        if (inserted) {
            began.push_back(it->second.get());
        }
    }
    // The table is updated even while dispatch is off, so a finger put down then still counts as
    // live.
    if (dispatchEvents_ && !began.empty()) {
        dispatch(Phase::Began, std::move(began));
    }
}

void TouchDispatcher::touchesMoved(const std::vector<TouchPoint>& points) {
    std::vector<Touch*> moved;
    for (const TouchPoint& p : points) {
        auto it = touches_.find(p.id);
        if (it != touches_.end()) {
            // One Touch object serves the finger from down to lift, which is what lets claims
            // match by address.
            it->second->moveTo(p.locationInView);
            moved.push_back(it->second.get());
        }
    }
    if (dispatchEvents_ && !moved.empty()) {
        dispatch(Phase::Moved, std::move(moved));
    }
}

void TouchDispatcher::touchesEnded(const std::vector<TouchPoint>& points) {
    finish(Phase::Ended, points);
}

void TouchDispatcher::touchesCancelled(const std::vector<TouchPoint>& points) {
    finish(Phase::Cancelled, points);
}

void TouchDispatcher::finish(Phase phase, const std::vector<TouchPoint>& points) {
    // The touches leave the live table first but stay alive until every receiver has seen them.
    std::vector<std::unique_ptr<Touch>> finished;
    std::vector<Touch*> list;
    for (const TouchPoint& p : points) {
        auto it = touches_.find(p.id);
        if (it == touches_.end()) {
            continue;
        }
        // A cancelled touch keeps its last known position; the reported point is ignored.
        if (phase == Phase::Ended) {
            it->second->moveTo(p.locationInView);
        }
        list.push_back(it->second.get());
        finished.push_back(std::move(it->second));
        touches_.erase(it);
    }
    if (list.empty()) {
        return;
    }
    if (dispatchEvents_) {
        // Passed as a copy: dispatch() erases swallowed touches from its vector, while the loop
        // below needs all of them. A claim left behind would hold a freed address, which a later
        // Touch could reuse.
        dispatch(phase, list);
    }
    // Claims on these touches end with them, delivered or not.
    for (Handler& h : targeted_) {
        for (const Touch* t : list) {
            unclaim(h, t);
        }
    }
}

}  // namespace engine
