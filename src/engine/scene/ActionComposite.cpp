#include "engine/scene/ActionComposite.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// Progress of a part that has run `time` of its `duration`: exactly 1 once it is due.
float partProgress(double time, double duration) {
    if (duration <= 0.0 || time >= duration - timeTolerance(duration)) {
        return 1.f;
    }
    return static_cast<float>(time / duration);
}

// Folds a list into nested pairs from the left: (((a, b), c), d). Null entries are skipped and a
// list of fewer than two is padded with empty delays, so the result is always a valid pair.
template <class Pair>
Pair* chainPairs(std::initializer_list<FiniteTimeAction*> list,
                 Pair* (*makePair)(FiniteTimeAction*, FiniteTimeAction*)) {
    std::vector<FiniteTimeAction*> actions;
    for (FiniteTimeAction* a : list) {
        if (a) {
            actions.push_back(a);
        }
    }
    while (actions.size() < 2) {
        actions.push_back(DelayTime::create(0.f));
    }
    FiniteTimeAction* chain = actions[0];
    for (std::size_t i = 1; i + 1 < actions.size(); ++i) {
        chain = makePair(chain, actions[i]);
    }
    return makePair(chain, actions.back());
}
}  // namespace

// --- Sequence -------------------------------------------------------------------------------------

Sequence::Sequence(FiniteTimeAction* one, FiniteTimeAction* two)
    : ActionInterval(one->getDuration() + two->getDuration()), actions_{one, two} {
    one->retain();
    two->retain();
}

Sequence::~Sequence() {
    actions_[0]->release();
    actions_[1]->release();
}

Sequence* Sequence::createPair(FiniteTimeAction* one, FiniteTimeAction* two) {
    return new Sequence(one, two);
}

Sequence* Sequence::createFromList(std::initializer_list<FiniteTimeAction*> list) {
    return chainPairs(list, &Sequence::createPair);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    last_ = -1;
}

void Sequence::stop() {
    if (last_ != -1) {
        actions_[last_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double total = getDuration();
    const double firstDuration = actions_[0]->getDuration();
    const double secondDuration = actions_[1]->getDuration();
    const double time = t * total;
    int found = 1;
    float partT = 1.f;
    if (time < firstDuration - timeTolerance(total)) {
        found = 0;
        partT = static_cast<float>(time / firstDuration);
    } else if (secondDuration > 0.0) {
        // Exactly 1 at the end; beyond it (an overshooting ease) the second part overshoots too.
        const double local = time - firstDuration;
        partT = std::abs(local - secondDuration) <= timeTolerance(total)
                    ? 1.f
                    : static_cast<float>(local / secondDuration);
    }

    if (found == 1) {
        if (last_ != 1) {
            if (last_ == -1) {
                // The first part passed within one step: it still gets its start and its end.
                actions_[0]->startWithTarget(target_);
            }
            actions_[0]->update(1.f);
            if (stepCancelled()) {
                return;
            }
            actions_[0]->stop();
        }
    } else if (last_ == 1) {
        // Time ran backwards (an overshooting ease): undo the second part.
        actions_[1]->update(0.f);
        actions_[1]->stop();
    }
    if (stepCancelled()) {
        return;
    }
    if (found == last_ && actions_[found]->isDone()) {
        return;  // an instant second part has already run
    }
    if (found != last_) {
        actions_[found]->startWithTarget(target_);
    }
    last_ = found;
    actions_[found]->update(partT);
}

// --- Spawn ----------------------------------------------------------------------------------------

Spawn::Spawn(FiniteTimeAction* one, FiniteTimeAction* two)
    : ActionInterval(std::max(one->getDuration(), two->getDuration())), one_(one), two_(two) {
    // The shorter part is padded with a delay so that both parts see the same progress.
    const float d1 = one->getDuration();
    const float d2 = two->getDuration();
    if (d1 > d2) {
        two_ = Sequence::create(two, DelayTime::create(d1 - d2));
    } else if (d2 > d1) {
        one_ = Sequence::create(one, DelayTime::create(d2 - d1));
    }
    one_->retain();
    two_->retain();
}

Spawn::~Spawn() {
    one_->release();
    two_->release();
}

Spawn* Spawn::createPair(FiniteTimeAction* one, FiniteTimeAction* two) {
    return new Spawn(one, two);
}

Spawn* Spawn::createFromList(std::initializer_list<FiniteTimeAction*> list) {
    return chainPairs(list, &Spawn::createPair);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    one_->startWithTarget(target);
    two_->startWithTarget(target);
}

void Spawn::stop() {
    one_->stop();
    two_->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    one_->update(t);
    if (stepCancelled()) {
        return;
    }
    two_->update(t);
}

// --- Repeat ---------------------------------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(action), times_(times) {
    inner_->retain();
}

Repeat::~Repeat() {
    inner_->release();
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return action ? new Repeat(action, times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    passesDone_ = 0;
    if (times_ > 0) {
        inner_->startWithTarget(target);
    }
}

void Repeat::update(float t) {
    if (passesDone_ >= times_) {
        return;
    }
    const double pass = inner_->getDuration();
    const double total = getDuration();
    const double time = t >= 1.f ? total : t * total;
    unsigned due = times_;
    if (t < 1.f && pass > 0.0) {
        const double passes = std::floor((time + timeTolerance(total)) / pass);
        due = passes <= 0.0 ? 0u : static_cast<unsigned>(std::min<double>(passes, times_));
    }
    // Every pass that ended during this step ends properly, so its callbacks all run.
    while (passesDone_ < due) {
        inner_->update(1.f);
        if (stepCancelled()) {
            return;
        }
        inner_->stop();
        ++passesDone_;
        if (passesDone_ == times_) {
            return;
        }
        inner_->startWithTarget(target_);
    }
    inner_->update(partProgress(time - passesDone_ * pass, pass));
}

// --- RepeatForever --------------------------------------------------------------------------------

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) {
    inner_->retain();
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return action ? new RepeatForever(action) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // A long step may cover several passes; a pass without duration runs once per step.
    for (int pass = 0; pass < 100000 && !stepCancelled() && inner_->isDone(); ++pass) {
        const double leftover = inner_->getElapsed() - inner_->getDuration();
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= 0.f) {
            break;
        }
        inner_->step(static_cast<float>(std::max(0.0, leftover)));
    }
}

void RepeatForever::update(float t) {
    inner_->update(t);
}

}  // namespace engine
