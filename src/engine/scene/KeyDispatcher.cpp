/*
 * Delivers keys and pointer presses to the registered receivers and one fallback, none of which it
 * owns. Deliveries run through forEach, during which receivers may register, leave or dispatch
 * again. A removal in that time only marks its entry, and the outermost delivery erases the marked
 * ones when it ends. A receiver's destructor takes it off the list and out of the fallback slot.
 */
#include "engine/scene/KeyDispatcher.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace engine {

bool keyDirection(Key key, int& dx, int& dy) {
    struct Step {
        Key key;
        int dx, dy;
    };
    static constexpr Step kSteps[] = {
        {Key::Up, 0, -1},      {Key::Down, 0, 1},     {Key::Left, -1, 0},     {Key::Right, 1, 0},
        {Key::UpLeft, -1, -1}, {Key::UpRight, 1, -1}, {Key::DownLeft, -1, 1}, {Key::DownRight, 1, 1},
    };
    for (const Step& s : kSteps) {
        if (s.key == key) {
            dx = s.dx;
            dy = s.dy;
            return true;
        }
    }
    // dx and dy keep the caller's values here.
    return false;
}

KeyDelegate::~KeyDelegate() {
    if (Director* director = Director::instanceIfAlive()) {
        KeyDispatcher& keys = director->getKeyDispatcher();
        keys.removeDelegate(this);
        if (keys.fallback() == this) {
            keys.setFallback(nullptr);
        }
    }
}

bool KeyDispatcher::hasDelegate(const KeyDelegate* delegate) const {
    // Marked entries do not count, so a receiver that leaves and comes back during a delivery gets
    // a new entry at the end of the list.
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
    // Erasing in the middle of a delivery would shift later entries under the index of the running
    // loop, and one of them would be skipped.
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

// Goes by index because a receiver that registers another from inside the call can make the vector
// reallocate, which would break iterators. A call that returns true ends the delivery.
template <class Call>
void KeyDispatcher::forEach(Call call) {
    ++dispatching_;
    // Only the receivers registered before the key: later ones are appended beyond this count.
    const std::size_t count = delegates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!delegates_[i].removed && call(delegates_[i].delegate)) {
            break;
        }
    }
    // Counts nested deliveries: one dispatch inside another takes the counter from 2 to 1 to 0,
    // and only the step to 0 erases.
    if (--dispatching_ == 0) {
        std::erase_if(delegates_, [](const Entry& e) { return e.removed; });
    }
}

bool KeyDispatcher::dispatchKey(Key key) {
    bool heard = false;
    if (key == Key::Back || key == Key::Menu) {
        forEach([&](KeyDelegate* d) {
            heard = true;
            key == Key::Back ? d->keyBackClicked() : d->keyMenuClicked();
            return false;
        });
        return heard;
    }
    forEach([&](KeyDelegate* d) { return heard = d->keyPressed(key); });
    // Looked up after the receivers have run, so a fallback they set or cleared while handling
    // this key already takes effect.
    if (fallback_) {
        if (heard) {
            fallback_->keyUsedElsewhere();
        } else {
            heard = fallback_->keyPressed(key);
        }
    }
    return heard;
}

void KeyDispatcher::dispatchPointerUsed() {
    forEach([](KeyDelegate* d) {
        d->pointerUsed();
        return false;
    });
    if (fallback_) {
        fallback_->pointerUsed();
    }
}

}  // namespace engine
