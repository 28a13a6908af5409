/*
 * Checks the node tree: who owns a node, how points map between a node and the world, in which
 * order children are drawn, and which hooks run as nodes enter and leave the stage. Probe nodes
 * write to a shared log, and the tests compare that log with the expected sequence. Tests based on
 * the scene fixture work on a running scene; the plain ones build loose nodes and destroy the
 * Director themselves at the end.
 */
#include "engine/scene/Node.h"

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionTransform.h"
#include "engine/scene/Layer.h"

namespace {

using namespace engine;
using scenetest::SceneFixture;

// Rotation goes through sines and cosines, so coordinates are compared with a small tolerance.
void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// Logs its name when drawn and when it enters or leaves the stage.
class Probe : public Node {
public:
    Probe(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    // Runs before the base destructor lets go of the children, so a parent logs its "free" ahead
    // of theirs.
    ~Probe() override { log_->push_back("free " + name_); }
    void draw(Renderer&, const AffineTransform&) override { log_->push_back(name_); }
    void onEnter() override {
        // Logged before the base call, which passes the event on to the children; that puts a
        // parent ahead of its children in the log.
        log_->push_back("enter " + name_);
        Node::onEnter();
    }
    void onExit() override {
        log_->push_back("exit " + name_);
        Node::onExit();
    }

private:
    std::string name_;
    // Not owned. It has to outlive the probe, whose destructor still writes to it.
    std::vector<std::string>* log_;
};

// A new node starts with a count of 0, and its first owner raises that to 1 instead of adding to a
// creator's share. The second holder, kept, carries the child through the removal; the log stays
// empty until the last owner, the parent, is gone at the end of the block.
TEST(RefTest, FloatingObjectsAreAdoptedByTheirFirstOwner) {
    std::vector<std::string> log;
    {
        RefPtr<Node> parent(Node::create());
        auto* child = new Probe("c", &log);
        EXPECT_EQ(child->referenceCount(), 0);
        parent->addChild(child);
        EXPECT_EQ(child->referenceCount(), 1);
        RefPtr<Node> kept(child);  // a screen keeps it across a removal
        parent->removeChild(child);
        EXPECT_TRUE(log.empty());
        parent->addChild(kept);
        kept.reset();
        EXPECT_TRUE(log.empty());  // the parent still owns it
    }
    EXPECT_EQ(log, (std::vector<std::string>{"free c"}));
    engine::Director::destroy();
}

struct TransformCase {
    const char* name;
    Point position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    bool ignoreAnchor;
    // One point seen from both sides; the test converts it in each direction.
    Point local, world;
};

TEST(NodeTransformTest, NodeToParentPlacesTheAnchorAtThePosition) {
    // In "scale about anchor" the anchor lies at (2, 1) in the node. Corner (4, 2) is (2, 1) away
    // from it, scaled by (2, 3) that is (4, 3), and added to the position (10, 20) it gives (14,
    // 23). In the last case the anchor is ignored for placing, so it sits at (2, 1), but scaling
    // still works about it: (0, 0) moves to (2, 1) - (4, 2) = (-2, -1).
    const TransformCase cases[] = {
        {"plain", {10, 20}, {0, 0}, {4, 2}, 1, 1, 0, false, {1, 1}, {11, 21}},
        {"anchor centre", {10, 20}, {0.5f, 0.5f}, {4, 2}, 1, 1, 0, false, {0, 0}, {8, 19}},
        {"scale about anchor", {10, 20}, {0.5f, 0.5f}, {4, 2}, 2, 3, 0, false, {4, 2}, {14, 23}},
        {"clockwise 90", {0, 0}, {0, 0}, {4, 2}, 1, 1, 90, false, {1, 0}, {0, -1}},
        {"clockwise 90 about anchor", {5, 5}, {0.5f, 0.5f}, {2, 2}, 1, 1, 90, false, {2, 1}, {5, 4}},
        {"ignore anchor keeps corner", {10, 20}, {0.5f, 0.5f}, {4, 2}, 1, 1, 0, true, {0, 0}, {10, 20}},
        {"ignore anchor scales about it", {0, 0}, {0.5f, 0.5f}, {4, 2}, 2, 2, 0, true, {0, 0}, {-2, -1}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n(Node::create());
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectNear(n->convertToWorldSpace(c.local), c.world);
        expectNear(n->convertToNodeSpace(c.world), c.local);
    }
    engine::Director::destroy();
}

TEST(NodeTransformTest, NestedConversionsAndBoundingBoxFollowChanges) {
    RefPtr<Node> root(Node::create());
    root->setPosition(100.f, 50.f);
    root->setScale(2.f);
    Node* child = Node::create();
    child->setContentSize({10.f, 20.f});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(5.f, 5.f);
    root->addChild(child);
    // Local (5, 10) is the child's anchor and so lies at its position (5, 5) in the root: 100 + 2
    // * 5 = 110 and 50 + 2 * 5 = 60. The AR calls measure from the anchor, hence (0, 0) for the
    // same place.
    expectNear(child->convertToWorldSpace({5.f, 10.f}), {110.f, 60.f});
    expectNear(child->convertToWorldSpaceAR({0.f, 0.f}), {110.f, 60.f});
    expectNear(child->convertToNodeSpaceAR({110.f, 60.f}), {0.f, 0.f});
    // The box is in the parent's space, so the root's scale of 2 does not enter: (5 - 5, 5 - 10)
    // is its corner.
    EXPECT_EQ(child->getBoundingBox(), (Rect{0.f, -5.f, 10.f, 20.f}));
    child->setRotation(90.f);  // the cached transform must follow
    // A quarter turn about (5, 5) swaps the sides: x now runs from -5 to 15 and y from 0 to 10.
    const Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.origin.x, -5.f, 1e-4f);
    EXPECT_NEAR(box.origin.y, 0.f, 1e-4f);
    EXPECT_NEAR(box.size.width, 20.f, 1e-4f);
    EXPECT_NEAR(box.size.height, 10.f, 1e-4f);
    root->setPosition(0.f, 0.f);
    // Moving the root must also reach the child's world position: 0 + 2 * 5 = 10.
    expectNear(child->convertToWorldSpaceAR({0.f, 0.f}), {10.f, 10.f});
    engine::Director::destroy();
}

class NodeTreeTest : public SceneFixture {
protected:
    std::vector<std::string> log;  // outlives the scene, which is freed in TearDown
};

TEST_F(NodeTreeTest, ChildrenDrawByZThenByArrivalAroundTheirParent) {
    auto* parent = new Probe("p", &log);
    scene_->addChild(parent);
    parent->addChild(new Probe("a0", &log), 0);
    parent->addChild(new Probe("m1", &log), -1);
    parent->addChild(new Probe("b0", &log), 0);
    parent->addChild(new Probe("c2", &log), 2, 7);
    parent->addChild(new Probe("m2", &log), -2);
    auto* hidden = new Probe("h", &log);
    hidden->addChild(new Probe("under-h", &log));
    hidden->setVisible(false);
    parent->addChild(hidden, 1);
    // The list is kept in drawing order even before the first draw: m2, m1, a0, so index 2 is a0.
    // In order of arrival it would be b0.
    Node* a0 = parent->getChildren()[2];
    scenetest::Canvas canvas(320, 480);
    // Drops the "enter" lines logged while the tree was built.
    log.clear();
    canvas.drawScene();
    // Children with negative z come before the parent, the others after it. Hiding h also leaves
    // out the child beneath it.
    EXPECT_EQ(log, (std::vector<std::string>{"m2", "m1", "p", "a0", "b0", "c2"}));

    // Setting the same z again counts as a new arrival, which moves a0 behind b0.
    parent->reorderChild(a0, 0);  // goes after the other z-0 child
    EXPECT_EQ(parent->getChildByTag(7)->getZOrder(), 2);
    log.clear();
    canvas.drawScene();
    EXPECT_EQ(log, (std::vector<std::string>{"m2", "m1", "p", "b0", "a0", "c2"}));
}

// Adding children to a parent that is off the stage runs no hooks; they enter together with it.
// Entering, leaving and freeing each go from parent to child.
TEST_F(NodeTreeTest, StageHooksFollowAddAndRemove) {
    RefPtr<Node> loose(new Probe("p", &log));
    loose->addChild(new Probe("c", &log));
    EXPECT_TRUE(log.empty());  // not on the stage yet
    scene_->addChild(loose);
    EXPECT_EQ(log, (std::vector<std::string>{"enter p", "enter c"}));
    EXPECT_TRUE(loose->getChildren()[0]->isRunning());
    log.clear();
    loose->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit p", "exit c"}));
    EXPECT_FALSE(loose->isRunning());
    EXPECT_EQ(loose->getParent(), nullptr);
    log.clear();
    loose.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"free p", "free c"}));
}

// Enters the stage by removing (and so freeing) its next sibling, as a page may drop a stale popup.
class Dropper : public Node {
public:
    void onEnter() override {
        // The base call comes first, so this node has entered before it changes the parent's list
        // of children.
        Node::onEnter();
        getParent()->removeChildByTag(2);
    }
};

// The page is walking its children when the first one removes the second. The walk must skip the
// popup, still reach the third, and not touch freed memory. The log shows the popup freed only
// after "after" has entered, so it is held until the walk is over.
TEST_F(NodeTreeTest, AnEnterHookMayFreeASiblingThatHasNotEnteredYet) {
    RefPtr<Node> page(Node::create());
    page->addChild(new Dropper(), 0, 1);
    page->addChild(new Probe("popup", &log), 0, 2);
    page->addChild(new Probe("after", &log), 0, 3);
    scene_->addChild(page);
    EXPECT_EQ(log, (std::vector<std::string>{"enter after", "free popup"}));  // never entered, never exits
    EXPECT_EQ(page->getChildrenCount(), 2u);
}

TEST_F(NodeTreeTest, RemovingWithCleanupStopsActionsAndTimersOfTheSubtree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene_->addChild(parent);
    // Without this reference the removal would free the nodes, and there would be nothing left to
    // add again.
    RefPtr<Node> keepParent(parent);
    int timerCalls = 0;
    child->schedule("tick", [&](float) { ++timerCalls; });
    child->runAction(MoveBy::create(1.f, {10.f, 0.f}));
    step();
    EXPECT_EQ(timerCalls, 1);
    // The cleanup has to reach the child, where the timer and the action live. Adding the tree
    // back and stepping five more frames must not revive them.
    scene_->removeChild(parent, true);
    scene_->addChild(parent);
    step(5);
    EXPECT_EQ(timerCalls, 1);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(child->isScheduled("tick"));
}

TEST_F(NodeTreeTest, RefusesToAddANodeTwiceOrToItself) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene_->addChild(a);
    scene_->addChild(b);
    // Each of the three refused calls leaves both trees as they were: b stays with the scene and a
    // stays without children.
    a->addChild(b);  // b already has a parent
    a->addChild(a);
    a->addChild(nullptr);
    EXPECT_EQ(a->getChildrenCount(), 0u);
    EXPECT_EQ(b->getParent(), scene_);
    scene_->removeChildByTag(12345);  // unknown: nothing happens
    EXPECT_EQ(scene_->getChildrenCount(), 2u);
    scene_->removeAllChildren();
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, LayersAndScenesFillTheWindowFromTheirCorner) {
    // Set before the layer is created, as it takes its size from the window at that point.
    director().setWinSize({480.f, 720.f});
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), (Size{480.f, 720.f}));
    layer->setPosition(10.f, 0.f);
    scene_->addChild(layer);
    // A layer is placed by its lower left corner, so its local origin lands on its position.
    expectNear(layer->convertToWorldSpace({0.f, 0.f}), {10.f, 0.f});
}

}  // namespace
