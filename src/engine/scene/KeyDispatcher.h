#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// The device keys, and the keys of play on a keyboard or gamepad: eight directions, select (Enter,
// Space, the pad's A), hint, pause, and escape (the desktop's Escape and the pad's B, which go back
// as a desktop player expects, unlike the device's back key that asks whether to quit).
enum class Key {
    Back,
    Menu,
    Up,
    Down,
    Left,
    Right,
    UpLeft,
    UpRight,
    DownLeft,
    DownRight,
    Select,
    Hint,
    Pause,
    Escape
};

// The column and row steps of a direction key (rows count downwards), or false for other keys.
bool keyDirection(Key key, int& dx, int& dy);

// Receives the keys.
class KeyDelegate {
public:
    virtual ~KeyDelegate();
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    // A key of play (neither back nor menu); true when the receiver used it, which ends its delivery.
    virtual bool keyPressed(Key) { return false; }
    // A finger or the mouse went down: a receiver that shows a keyboard focus hides it.
    virtual void pointerUsed() {}
    // The fallback hears that another receiver used a key of play (the keys went to the board).
    virtual void keyUsedElsewhere() {}
    // The fallback hears the mouse moving with no button down, at a view point.
    virtual void pointerHovered(Point) {}
};

// Hands the back and menu keys to every registered receiver, in order of registration, whether or
// not its node is on the running scene. A key of play goes to the receivers in the same order until
// one uses it, then to the fallback receiver (the menus' focus) if none did; when one did, the
// fallback hears that the key went elsewhere. Receivers registered
// during a delivery first hear the next key; one removed during a delivery hears nothing more.
class KeyDispatcher {
public:
    KeyDispatcher() = default;
    KeyDispatcher(const KeyDispatcher&) = delete;
    KeyDispatcher& operator=(const KeyDispatcher&) = delete;

    void addDelegate(KeyDelegate* delegate);  // once; again is ignored
    void removeDelegate(KeyDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const KeyDelegate* delegate) const;
    // The receiver of the keys of play nobody else used (null: none); not owned.
    void setFallback(KeyDelegate* fallback) { fallback_ = fallback; }
    KeyDelegate* fallback() const { return fallback_; }

    // Returns whether any receiver heard it (a key of play: whether one used it).
    bool dispatchKey(Key key);
    // Tells every receiver, and the fallback, that a finger or the mouse went down.
    void dispatchPointerUsed();
    // Tells the fallback where the mouse hovers.
    void dispatchHover(Point point) {
        if (fallback_) {
            fallback_->pointerHovered(point);
        }
    }

private:
    struct Entry {
        KeyDelegate* delegate;
        bool removed;
    };
    template <class Call>
    void forEach(Call call);

    std::vector<Entry> delegates_;
    KeyDelegate* fallback_ = nullptr;
    int dispatching_ = 0;
};

}  // namespace engine
