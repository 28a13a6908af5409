/*
 * Keeps a tree of nodes in which a parent holds a reference to each child, and the child points
 * back with a bare pointer. Children stay sorted by z, which both insertion and drawing rely on.
 * Entering and leaving the stage travels down from parent to child, and a node's timers and
 * actions are resumed and paused along with it. Geometry setters only mark the local transform
 * stale; it is rebuilt when next asked for, then multiplied down the tree as visit draws, or up
 * the parents for conversions to and from world space.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"

namespace engine {

Node* Node::create() {
    return new Node();
}

Node::Node() = default;

Node::~Node() {
    // A node still under a running scene is owned by its parent, so it cannot get here; its timers
    // may still name it, though, when it was removed without clean-up.
    if (Director* director = Director::instanceIfAlive()) {
        director->getScheduler().unscheduleAll(this);
        director->getActionManager().removeAllActionsFromTarget(this);
    }
    for (Node* child : children_) {
        // Another holder may keep the child alive after this release, so its pointer to the dying
        // parent is cleared first.
        child->parent_ = nullptr;
        child->release();
    }
}

// --- tree -----------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) {
        // The z and tag the child already carries are kept, and reading them is why null is tested
        // here too.
        addChild(child, child->zOrder_, child->tag_);
    }
}

void Node::addChild(Node* child, int zOrder) {
    if (child) {
        addChild(child, zOrder, child->tag_);
    }
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // A child that still has a parent stays where it is and the call does nothing: it must be
    // removed there before it can be added here.
    if (!child || child->parent_ || child == this) {
        return;
    }
    // This reference is given back by detachChild or by the parent's destructor.
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    // The child is linked in before its hooks run, so they can see their parent and siblings. Off
    // the stage nothing is called; the child enters later through the parent's onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    // After every sibling with the same or a lower z: stable by arrival.
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* n) { return z < n->zOrder_; });
    // With siblings at z 0, 0 and 1, a new child of z 0 goes to index 2, behind its equals and
    // before the 1.
    children_.insert(at, child);
}

void Node::eraseChild(Node* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child's own state, not ours: during our onEnter a child may go before it has entered.
    if (child->running_) {
        // The exit hooks and the clean-up run while the child still has its parent. The release
        // comes last because it may free the child.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without clean-up, a child that was on the stage keeps its timers and actions, paused by
    // onExit, and they go on if it enters again.
    if (cleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    eraseChild(child);
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // Hooks may add or remove children while this runs, so take them one at a time from the end.
    while (!children_.empty()) {
        removeChild(children_.back(), cleanup);
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) {
        return;
    }
    // The child is taken out before its z changes, since the search in insertChild needs a sorted
    // list. Its reference is untouched and no hook runs. Giving it the z it already has moves it
    // behind its equals.
    eraseChild(child);
    insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder) {
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

Node* Node::getChildByTag(int tag) const {
    // Searches direct children only; when several share the tag, the first in drawing order is
    // returned.
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

// --- stage hooks ----------------------------------------------------------------------------------

template <class Fn>
void Node::forEachChildSafely(Fn&& fn) {
    // A hook may add, remove or free siblings: walk a retained snapshot and skip the children
    // that have left meanwhile.
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this) {
            fn(*child);
        }
    }
}

void Node::onEnter() {
    // Set before the walk, so that a child added by a hook enters at once through addChild. The
    // test below then keeps a child that was removed and added again from entering twice.
    running_ = true;
    forEachChildSafely([](Node& child) {
        if (!child.running_) {
            child.onEnter();
        }
    });
    resumeSchedulerAndActions();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the walk, so that a child added by an exit hook is not put on the stage.
    running_ = false;
    forEachChildSafely([](Node& child) {
        if (child.running_) {
            child.onExit();
        }
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely([](Node& child) { child.onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely([](Node& child) { child.onExitTransitionDidStart(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (Node* child : children_) {
        child->cleanup();
    }
}

// --- geometry -------------------------------------------------------------------------------------

void Node::setPosition(Point p) {
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(Point anchor) {
    anchorPoint_ = anchor;
    // The anchor is a fraction of the size: (0.5, 0.5) on a 200 by 100 node gives (100, 50).
    // setContentSize must refresh this product as well.
    anchorInPoints_ = {anchor.x * contentSize_.width, anchor.y * contentSize_.height};
    markTransformDirty();
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    anchorInPoints_ = {anchorPoint_.x * size.width, anchorPoint_.y * size.height};
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setScaleX(float s) {
    scaleX_ = s;
    markTransformDirty();
}

void Node::setScaleY(float s) {
    scaleY_ = s;
    markTransformDirty();
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

const AffineTransform& Node::nodeToParentTransform() const {
    // Only the node's own transform is cached, so moving a parent leaves its children's caches
    // valid.
    if (transformDirty_) {
        // translate(position [+ anchor]) * rotate(clockwise) * scale * translate(-anchor)
        float sn = 0.f;
        float cs = 1.f;
        if (rotation_ != 0.f) {
            const float rad = rotation_ * std::numbers::pi_v<float> / 180.f;
            sn = std::sin(rad);
            cs = std::cos(rad);
        }
        AffineTransform t;
        // A point maps to x' = a*x + c*y + tx and y' = b*x + d*y + ty, with y going up. At 90
        // degrees and scale 1, (1, 0) becomes (0, -1), a clockwise turn.
        t.a = cs * scaleX_;
        t.b = -sn * scaleX_;
        t.c = sn * scaleY_;
        t.d = cs * scaleY_;
        Point origin = position_;
        // The position then places the bottom-left corner, exactly so only when unscaled and
        // unrotated, because scaling and turning still happen about the anchor.
        if (ignoreAnchor_) {
            origin = origin + anchorInPoints_;
        }
        // Chosen so that the anchor lands on origin. With position (300, 200), anchor (100, 50) in
        // points and scale 2, the translation is (100, 100), and the anchor maps to 200 + 100 and
        // 100 + 100.
        t.tx = origin.x - (t.a * anchorInPoints_.x + t.c * anchorInPoints_.y);
        t.ty = origin.y - (t.b * anchorInPoints_.x + t.d * anchorInPoints_.y);
        transform_ = t;
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // Each ancestor multiplies from the left, so the node's own transform applies first and
        // the root's last.
        t = p->nodeToParentTransform() * t;
    }
    return t;
}

Point Node::convertToNodeSpace(Point world) const {
    return worldToNodeTransform().apply(world);
}

Point Node::convertToWorldSpace(Point local) const {
    return nodeToWorldTransform().apply(local);
}

Point Node::convertToNodeSpaceAR(Point world) const {
    return convertToNodeSpace(world) - anchorInPoints_;
}

Point Node::convertToWorldSpaceAR(Point local) const {
    return convertToWorldSpace(local + anchorInPoints_);
}

Point Node::convertTouchToNodeSpace(const Touch& touch) const {
    return convertToNodeSpace(touch.getLocation());
}

Rect Node::getBoundingBox() const {
    // The result is in the parent's space and comes from the content size alone; children reaching
    // outside it do not count.
    return nodeToParentTransform().applyToRect(Rect{0.f, 0.f, contentSize_.width, contentSize_.height});
}

// --- drawing --------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) {
        return;
    }
    const AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    std::size_t i = 0;
    const std::size_t n = children_.size();
    // The sorted list puts negative z first, so one index serves both loops: children at -1, 0 and
    // 2 draw as -1, the node itself, 0, 2.
    for (; i < n && children_[i]->zOrder_ < 0; ++i) {
        children_[i]->visit(renderer, toWorld);
    }
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, toWorld);
    }
}

void Node::draw(Renderer&, const AffineTransform&) {}

// --- actions --------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        return nullptr;
    }
    // Off the stage the action is added paused, and onEnter sets it going.
    Director::shared().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::shared().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::shared().getActionManager().removeAction(action, this);
}

void Node::stopActionByTag(int tag) {
    Director::shared().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::shared().getActionManager().getActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const {
    return Director::shared().getActionManager().numberOfRunningActionsInTarget(this);
}

// --- timers ---------------------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    // The callback holds a bare pointer to the node, so it must not outlive it; the destructor's
    // unscheduleAll sees to that.
    Director::shared().getScheduler().scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() {
    Director::shared().getScheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval,
                    Scheduler::Due due) {
    Director::shared().getScheduler().schedule(this, key, std::move(fn), interval, !running_, std::move(due));
}

void Node::unschedule(const std::string& key) {
    Director::shared().getScheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::shared().getScheduler().isScheduled(this, key);
}

void Node::unscheduleAllSelectors() {
    Director::shared().getScheduler().unscheduleAll(this);
}

void Node::pauseSchedulerAndActions() {
    Director& director = Director::shared();
    // This names the one node only; children are paused by their own onExit.
    director.getScheduler().pauseTarget(this);
    director.getActionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Director& director = Director::shared();
    director.getScheduler().resumeTarget(this);
    director.getActionManager().resumeTarget(this);
}

}  // namespace engine
