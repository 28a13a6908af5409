#pragma once

#include <vector>

namespace engine {

enum class Key { Back, Menu };

// Receives the device keys.
class KeyDelegate {
public:
    virtual ~KeyDelegate();
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// Hands the back and menu keys to every registered receiver, in order of registration, whether or
// not its node is on the running scene. Receivers registered during a delivery first hear the
// next key; one removed during a delivery hears nothing more.
class KeyDispatcher {
public:
    KeyDispatcher() = default;
    KeyDispatcher(const KeyDispatcher&) = delete;
    KeyDispatcher& operator=(const KeyDispatcher&) = delete;

    void addDelegate(KeyDelegate* delegate);  // once; again is ignored
    void removeDelegate(KeyDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const KeyDelegate* delegate) const;

    // Returns whether any receiver heard it.
    bool dispatchKey(Key key);

private:
    struct Entry {
        KeyDelegate* delegate;
        bool removed;
    };
    std::vector<Entry> delegates_;
    int dispatching_ = 0;
};

}  // namespace engine
