#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Per-frame updates and interval timers, keyed by target (any address, usually a Node) and name.
//
// Each tick runs the per-frame updates in order of priority (lower first, then in order of
// scheduling), then the timers in order of scheduling. A timer with interval i fires on the first
// tick at which i seconds have passed since it was scheduled (or since it last fired); the time
// beyond i carries over to the next interval, and a long tick fires it once. The callback gets
// the time since its previous call (or since scheduling). Interval 0 fires on
// every tick. Anything scheduled during a tick first runs on the next one; anything unscheduled
// during a tick does not run again, even later in that tick.
//
// A host that may sleep asks timeUntilDue() how long the ticks would do nothing. A per-frame
// callback counts as due on every tick unless it was scheduled with a Due that says otherwise.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    // Seconds until the callback next has work, 0 for now, kNever when only something outside the
    // ticks (input) can give it work. Until then a tick of any length must leave its state as frames
    // summing to that length would: the callback may be handed the time in one piece.
    using Due = std::function<double()>;
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One per-frame update per target; scheduling it again replaces it.
    void scheduleUpdate(const void* target, int priority, Callback fn, bool paused, Due due = {});
    void unscheduleUpdate(const void* target);
    // Scheduling an existing key again replaces the timer and restarts its interval.
    void schedule(const void* target, const std::string& key, Callback fn, float interval, bool paused,
                  Due due = {});
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    void unscheduleAll(const void* target);  // its timers and its update
    void unscheduleEverything();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    void update(float dt);
    // Seconds until the first tick that would do more than add time: 0 when that is the next tick,
    // kNever when nothing runs that time alone will wake.
    double timeUntilDue() const;

private:
    struct Item {
        const void* target = nullptr;
        std::string key;  // empty for a per-frame update
        Callback fn;
        Due due;
        int priority = 0;
        float interval = 0.f;
        double elapsed = 0.0;    // towards the next firing, with the carried rest
        double sinceLast = 0.0;  // real time since the last firing, handed to the callback
        uint64_t addedTick = 0;
        bool paused = false;
        bool dead = false;
    };

    void runList(std::vector<std::unique_ptr<Item>>& list, float dt);
    void sweep(std::vector<std::unique_ptr<Item>>& list);
    template <class Fn>
    void forTarget(const void* target, Fn&& fn);

    std::vector<std::unique_ptr<Item>> updates_;  // sorted by priority, stable
    std::vector<std::unique_ptr<Item>> timers_;
    uint64_t tick_ = 0;
    bool ticking_ = false;
    bool needsSweep_ = false;
};

}  // namespace engine
