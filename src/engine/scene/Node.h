#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Action;
class Renderer;
class Touch;

// A node of the scene tree. Coordinates are view pixels, origin bottom left, y up.
//
// The local transform places the node's anchor point (a fraction of the content size) at the
// position, then scales and rotates (degrees, clockwise) around it. Nodes that ignore the anchor
// for their position (layers, scenes) keep their bottom-left corner at the position and still
// scale and rotate around the anchor.
//
// A parent holds one reference to each child (see Ref.h). Children are kept sorted by z-order;
// children of equal z keep the order in which they were added (or last reordered). Opacity and
// colour belong to each node and are not inherited by its children.
//
// While a node is off the stage (not under the running scene) its actions and timers are paused;
// they resume when it enters. Removing a node with clean-up drops its actions and timers for good.
// A node with actions is also held by the action manager until they end or are stopped, so a node
// removed without clean-up and never added again keeps itself alive through its paused actions.
class Node : public Ref {
public:
    static constexpr int kTagInvalid = -1;

    static Node* create();
    Node();
    ~Node() override;

    // --- tree ---------------------------------------------------------------------------------
    // The three-argument form is the one to override; the shorter ones keep the child's own z-order
    // and tag. Adding a child that already has a parent is refused.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // Removes the child; with clean-up its actions and timers (and those of its subtree) are
    // dropped. Unknown children are ignored.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Moves the child to a new z-order; it goes after the children already at that z.
    void reorderChild(Node* child, int zOrder);

    Node* getChildByTag(int tag) const;  // the first child (in drawing order) with the tag
    const std::vector<Node*>& getChildren() const { return children_; }  // in drawing order
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // --- stage hooks --------------------------------------------------------------------------
    // Called when the node (or an ancestor) joins / leaves the running scene. Overrides call the
    // base, which passes the call to the children and resumes / pauses actions and timers.
    virtual void onEnter();
    virtual void onExit();
    // Called after a scene transition into this node's scene ends / before one away from it starts.
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    bool isRunning() const { return running_; }
    // Stops the actions and timers of this node and its subtree.
    virtual void cleanup();

    // --- geometry -----------------------------------------------------------------------------
    Point getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPosition(Point p);
    void setPosition(float x, float y) { setPosition(Point{x, y}); }
    void setPositionX(float x) { setPosition(Point{x, position_.y}); }
    void setPositionY(float y) { setPosition(Point{position_.x, y}); }

    Point getAnchorPoint() const { return anchorPoint_; }
    Point getAnchorPointInPoints() const { return anchorInPoints_; }
    void setAnchorPoint(Point anchor);

    Size getContentSize() const { return contentSize_; }
    virtual void setContentSize(Size size);

    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorPointForPosition(bool ignore);

    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getScale() const { return scaleX_; }  // meaningful when both scales agree
    void setScaleX(float s);
    void setScaleY(float s);
    void setScale(float s);
    void setScale(float sx, float sy);

    float getRotation() const { return rotation_; }  // degrees, clockwise
    void setRotation(float degrees);

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    int getZOrder() const { return zOrder_; }
    // Changes the z-order; under a parent this reorders the child.
    void setZOrder(int zOrder);

    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    Color3B getColor() const { return color_; }
    virtual void setColor(Color3B color) { color_ = color; }
    // Colour and opacity as one vertex colour (not premultiplied).
    Color4B getDisplayColor() const { return {color_.r, color_.g, color_.b, opacity_}; }

    BlendFunc getBlendFunc() const { return blendFunc_; }
    virtual void setBlendFunc(BlendFunc blend) { blendFunc_ = blend; }

    // --- transforms ---------------------------------------------------------------------------
    // Node space to parent space; cached until one of its inputs changes.
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    // World space is the space of the root's parent: view pixels for a node under the scene.
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Point convertToNodeSpace(Point world) const;
    Point convertToWorldSpace(Point local) const;
    // The same, with the node's anchor point as the origin of node space.
    Point convertToNodeSpaceAR(Point world) const;
    Point convertToWorldSpaceAR(Point local) const;
    // The touch's point (converted to view space, origin bottom left) in this node's space.
    Point convertTouchToNodeSpace(const Touch& touch) const;
    // The content rectangle in the parent's space (axis-aligned around the transformed box).
    Rect getBoundingBox() const;

    // --- drawing ------------------------------------------------------------------------------
    // Draws the children with negative z, then this node, then the rest; an invisible node draws
    // nothing, its subtree included.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone; nodeToWorld maps node space to view pixels. Node draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // --- actions ------------------------------------------------------------------------------
    // Starts the action on this node and returns it; the action manager holds the reference.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);  // an action that already ended is ignored
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // --- timers -------------------------------------------------------------------------------
    // Calls update(dt) every frame from the next tick on, in order of priority (lower first).
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls fn every `interval` seconds (every frame when 0); the first call comes one interval
    // after scheduling. Scheduling an existing key again changes its interval and callback. `due`
    // says when fn next has work, for a host that sleeps while nothing has (Scheduler::Due).
    void schedule(const std::string& key, std::function<void(float)> fn, float interval = 0.f,
                  Scheduler::Due due = {});
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();  // timers and the per-frame update
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

private:
    template <class Fn>
    void forEachChildSafely(Fn&& fn);
    void insertChild(Node* child, int zOrder);
    void eraseChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty() { transformDirty_ = true; }

    Point position_;
    Point anchorPoint_;
    Point anchorInPoints_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    int tag_ = kTagInvalid;
    int zOrder_ = 0;
    uint8_t opacity_ = 255;
    Color3B color_;
    BlendFunc blendFunc_ = kBlendPremultiplied;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
};

}  // namespace engine
