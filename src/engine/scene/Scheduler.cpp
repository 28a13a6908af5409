/*
 * Runs per-frame updates and interval timers from two lists whose entries carry a target address,
 * which is only compared, never dereferenced. Removing an entry marks it dead; the sweep that
 * erases it runs at once between ticks, but waits for the end of the tick while callbacks are
 * running. Each tick advances the counter, walks the updates, then the timers, and finally sweeps
 * and re-sorts if anything asked for it. Pausing only sets a flag, so a paused timer keeps the
 * time it has gathered.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Action.h"

namespace engine {

Scheduler::~Scheduler() = default;

// The function passed in may change an item's flags but must not add or erase items, since both
// lists are being iterated.
template <class Fn>
void Scheduler::forTarget(const void* target, Fn&& fn) {
    for (auto* list : {&updates_, &timers_}) {
        for (auto& item : *list) {
            if (item->target == target && !item->dead) {
                fn(*item);
            }
        }
    }
}

void Scheduler::scheduleUpdate(const void* target, int priority, Callback fn, bool paused, Due due) {
    unscheduleUpdate(target);
    auto item = std::make_unique<Item>();
    item->target = target;
    item->fn = std::move(fn);
    item->due = std::move(due);
    item->priority = priority;
    item->paused = paused;
    // The counter rises at the start of a tick, so an item added between ticks runs on the next
    // one, while an item added during a tick matches the counter and is skipped.
    item->addedTick = tick_;
    if (ticking_) {
        // The list is being walked by index: append now, sort into place after the tick.
        updates_.push_back(std::move(item));
        needsSweep_ = true;
    } else {
        // The upper bound puts a newcomer after its equals: priority 0 added to 0, 0, 5 lands at
        // index 2.
        auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                   [](int p, const std::unique_ptr<Item>& i) { return p < i->priority; });
        updates_.insert(at, std::move(item));
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& item : updates_) {
        if (item->target == target && !item->dead) {
            item->dead = true;
            needsSweep_ = true;
        }
    }
    if (!ticking_) {
        sweep(updates_);
    }
}

void Scheduler::schedule(const void* target, const std::string& key, Callback fn, float interval, bool paused,
                         Due due) {
    unschedule(target, key);
    auto item = std::make_unique<Item>();
    item->target = target;
    item->key = key;
    item->fn = std::move(fn);
    item->due = std::move(due);
    // Zero, negative and NaN intervals all become 0, which means every tick.
    item->interval = interval > 0.f ? interval : 0.f;
    item->paused = paused;
    item->addedTick = tick_;
    timers_.push_back(std::move(item));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    for (auto& item : timers_) {
        if (item->target == target && !item->dead && item->key == key) {
            item->dead = true;
            needsSweep_ = true;
        }
    }
    if (!ticking_) {
        sweep(timers_);
    }
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const std::unique_ptr<Item>& i) {
        return i->target == target && !i->dead && i->key == key;
    });
}

void Scheduler::unscheduleAll(const void* target) {
    forTarget(target, [this](Item& i) {
        i.dead = true;
        needsSweep_ = true;
    });
    if (!ticking_) {
        sweep(updates_);
        sweep(timers_);
    }
}

void Scheduler::unscheduleEverything() {
    for (auto* list : {&updates_, &timers_}) {
        for (auto& item : *list) {
            item->dead = true;
        }
    }
    needsSweep_ = true;
    if (!ticking_) {
        sweep(updates_);
        sweep(timers_);
    }
}

void Scheduler::pauseTarget(const void* target) {
    forTarget(target, [](Item& i) { i.paused = true; });
}

void Scheduler::resumeTarget(const void* target) {
    forTarget(target, [](Item& i) { i.paused = false; });
}

void Scheduler::runList(std::vector<std::unique_ptr<Item>>& list, float dt) {
    // Items appended during the tick are skipped by addedTick; the Item objects never move, so a
    // callback that unschedules itself leaves its function object alive until the sweep.
    const std::size_t count = list.size();
    for (std::size_t k = 0; k < count; ++k) {
        Item& item = *list[k];
        if (item.dead || item.paused || item.addedTick == tick_) {
            continue;
        }
        if (item.interval <= 0.f) {
            item.fn(dt);
            continue;
        }
        item.elapsed += dt;
        item.sinceLast += dt;
        // With interval 1 and elapsed 0.9, a tick of 0.3 gives 1.2: the timer fires and carries
        // 0.2 over. A tick of 2.5 from zero would leave 1.5, so the rest is dropped. The clamp to
        // zero covers a firing slightly early within the tolerance.
        if (item.elapsed >= item.interval - timeTolerance(item.interval)) {
            item.elapsed = std::max(0.0, item.elapsed - item.interval);
            if (item.elapsed >= item.interval) {
                item.elapsed = 0.0;  // a long stall: fire once, not in a burst
            }
            // This is the full time since the last call, not the interval, so even a dropped rest
            // still reaches the callback.
            const double passed = item.sinceLast;
            item.sinceLast = 0.0;
            item.fn(static_cast<float>(passed));
        }
    }
}

double Scheduler::timeUntilDue() const {
    double soonest = kNever;
    for (const auto* list : {&updates_, &timers_}) {
        for (const auto& item : *list) {
            if (item->dead || item->paused) {
                continue;
            }
            // An interval timer's own time comes first: its callback runs only when it fires. The
            // firing tolerance is left to absorb the rounding of a tick of exactly this length.
            const double firing = item->interval > 0.f ? std::max(0.0, item->interval - item->elapsed) : 0.0;
            // The later of the two times counts: with 1.5 seconds to firing, a due time of 0.2
            // gives 1.5 and one of 4 gives 4.
            soonest = std::min(soonest, item->due ? std::max(firing, item->due()) : firing);
            if (soonest <= 0.0) {
                return 0.0;
            }
        }
    }
    return soonest;
}

// Destroys the callbacks of dead items, so it must not run during a tick; survivors keep their
// relative order.
void Scheduler::sweep(std::vector<std::unique_ptr<Item>>& list) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const std::unique_ptr<Item>& i) { return i->dead; }),
        list.end());
}

void Scheduler::update(float dt) {
    ++tick_;
    ticking_ = true;
    runList(updates_, dt);
    runList(timers_, dt);
    ticking_ = false;
    if (needsSweep_) {
        needsSweep_ = false;
        sweep(updates_);
        sweep(timers_);
        // Updates appended during the tick sit at the end; a stable sort moves them behind older
        // ones of equal priority.
        std::stable_sort(updates_.begin(), updates_.end(),
                         [](const std::unique_ptr<Item>& a, const std::unique_ptr<Item>& b) {
                             return a->priority < b->priority;
                         });
    }
}

}  // namespace engine
