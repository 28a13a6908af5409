#include "engine/scene/KeyDispatcher.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace engine {

KeyDelegate::~KeyDelegate() {
    if (Director* director = Director::instanceIfAlive()) {
        director->getKeyDispatcher().removeDelegate(this);
    }
}

bool KeyDispatcher::hasDelegate(const KeyDelegate* delegate) const {
    return std::any_of(delegates_.begin(), delegates_.end(),
                       [delegate](const Entry& e) { return e.delegate == delegate && !e.removed; });
}

void KeyDispatcher::addDelegate(KeyDelegate* delegate) {
    if (delegate && !hasDelegate(delegate)) {
        delegates_.push_back({delegate, false});
    }
}

void KeyDispatcher::removeDelegate(KeyDelegate* delegate) {
    for (Entry& e : delegates_) {
        if (e.delegate == delegate) {
            e.removed = true;
        }
    }
    if (dispatching_ == 0) {
        std::erase_if(delegates_, [](const Entry& e) { return e.removed; });
    }
}

void KeyDispatcher::removeAllDelegates() {
    for (Entry& e : delegates_) {
        e.removed = true;
    }
    if (dispatching_ == 0) {
        delegates_.clear();
    }
}

bool KeyDispatcher::dispatchKey(Key key) {
    ++dispatching_;
    bool heard = false;
    // Only the receivers registered before the key: later ones are appended beyond this count.
    const std::size_t count = delegates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (delegates_[i].removed) {
            continue;
        }
        heard = true;
        KeyDelegate* d = delegates_[i].delegate;
        if (key == Key::Back) {
            d->keyBackClicked();
        } else {
            d->keyMenuClicked();
        }
    }
    if (--dispatching_ == 0) {
        std::erase_if(delegates_, [](const Entry& e) { return e.removed; });
    }
    return heard;
}

}  // namespace engine
