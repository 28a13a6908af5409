#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Touch.h"

namespace engine {

// Receives touches. A targeted receiver sees one touch at a time and gets the moves and the end of
// only the touches it claimed (onTouchBegan returned true). A standard receiver sees the touches
// of each event together that no swallowing targeted receiver took.
class TouchDelegate {
public:
    virtual ~TouchDelegate();

    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}

    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&) {}
};

// Hands the host's touches to the receivers: first the targeted ones in order of priority (lower
// first; among equal priorities the one registered last comes first, so the newest layer on top
// wins), then the standard ones in the same order.
//
// A claimed touch of a swallowing receiver goes no further. Receivers registered during a
// dispatch take part from the next event on; one removed during a dispatch gets no further calls
// (it may be gone) and leaves the lists when the dispatch ends.
class TouchDispatcher {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // A receiver is registered once; registering it again is ignored.
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const TouchDelegate* delegate) const;

    // While off, every event is dropped (a scene transition switches it off).
    void setDispatchEvents(bool on) { dispatchEvents_ = on; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Events from the host, points in view pixels with the origin at the top left. A move or end
    // of an unknown finger is ignored; a second touch-down of a live finger cancels the first.
    void touchesBegan(const std::vector<TouchPoint>& points);
    void touchesMoved(const std::vector<TouchPoint>& points);
    void touchesEnded(const std::vector<TouchPoint>& points);
    void touchesCancelled(const std::vector<TouchPoint>& points);

    std::size_t liveTouchCount() const { return touches_.size(); }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };

    struct Handler {
        TouchDelegate* delegate = nullptr;
        int priority = 0;
        bool targeted = false;
        bool swallows = false;
        bool removed = false;
        std::vector<const Touch*> claimed;
    };

    // Registers now, or after the dispatch under way; a null or known receiver is ignored.
    void add(Handler handler);
    void insert(std::vector<Handler>& list, Handler handler);
    void dispatch(Phase phase, std::vector<Touch*> touches);
    void finish(Phase phase, const std::vector<TouchPoint>& points);
    void applyPending();
    static bool claims(const Handler& h, const Touch* t);
    static void unclaim(Handler& h, const Touch* t);

    std::vector<Handler> targeted_;
    std::vector<Handler> standard_;
    std::vector<Handler> pending_;  // registered during a dispatch
    std::map<int, std::unique_ptr<Touch>> touches_;
    int dispatching_ = 0;
    bool dispatchEvents_ = true;
};

}  // namespace engine
