/*
 * Sends touches through the Director's dispatcher and checks which menu item gets them and whether
 * it fires. The finger going down selects an item, moving off and back toggles that, and only a
 * lift inside calls the callback. The remaining tests settle who gets a touch when menus overlap,
 * are scaled or hidden, and what happens when a menu leaves the stage during a touch or from its
 * own callback.
 */
#include "engine/scene/Menu.h"

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace {

using namespace engine;
using scenetest::SceneFixture;

// A picture stand-in: a node of the given size.
Node* image(float w, float h) {
    Node* n = Node::create();
    n->setContentSize({w, h});
    return n;
}

class MenuTest : public SceneFixture {
protected:
    // A 40 x 20 button centred at (100, 100) in scene space: x 80..120, y 90..110.
    MenuItemSprite* button(int* presses, Menu** menuOut = nullptr,
                           int priority = Menu::kDefaultTouchPriority) {
        // The selected picture is larger, 44 x 22, so a test can tell that the item takes its size
        // from the normal one.
        auto* item = MenuItemSprite::create(image(40, 20), image(44, 22), image(40, 20),
                                            [presses](MenuItem*) { ++*presses; });
        item->setPosition(100.f, 100.f);
        Menu* menu = Menu::create(item);
        menu->setTouchPriority(priority);
        scene_->addChild(menu);
        if (menuOut) {
            *menuOut = menu;
        }
        return item;
    }
    // Scene-space points; the host reports them with the origin at the top left.
    void down(Point p, int id = 1) { director().getTouchDispatcher().touchesBegan({{id, toView(p)}}); }
    void move(Point p, int id = 1) { director().getTouchDispatcher().touchesMoved({{id, toView(p)}}); }
    void up(Point p, int id = 1) { director().getTouchDispatcher().touchesEnded({{id, toView(p)}}); }
    // The tests think in scene points with y going up, the dispatcher takes view points, so each
    // point is converted on its way in.
    static Point toView(Point p) { return director().convertToUI(p); }
};

TEST_F(MenuTest, PressedWhileTheFingerIsOnItFiresOnReleaseInside) {
    int presses = 0;
    MenuItemSprite* item = button(&presses);
    EXPECT_EQ(item->getContentSize(), (Size{40.f, 20.f}));
    // One unit inside the corner at (80, 90). The move to x = 130 leaves the button, which ends at
    // 120, and (119, 109) is inside again.
    down({81.f, 91.f});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    move({130.f, 100.f});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    move({119.f, 109.f});
    EXPECT_TRUE(item->isSelected());
    up({119.f, 109.f});
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(item->isSelected());

    down({100.f, 100.f});
    up({100.f, 150.f});  // lifted outside
    director().getTouchDispatcher().touchesBegan({{2, toView({100.f, 100.f})}});
    // A cancelled touch deselects the item without firing it, and the count stays at 1.
    director().getTouchDispatcher().touchesCancelled({{2, {}}});
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, SwallowsOnlyTouchesOnItsItems) {
    struct Behind : Layer {
        int began = 0;
        void onTouchesBegan(const std::vector<Touch*>&) override { ++began; }
    };
    // Receives only what the menu lets through: nothing for the tap on the button, one touch for
    // the tap at (10, 10).
    auto* behind = new Behind();
    behind->setTouchEnabled(true);
    scene_->addChild(behind);
    int presses = 0;
    MenuItemSprite* item = button(&presses);
    down({100.f, 100.f});
    up({100.f, 100.f});
    EXPECT_EQ(behind->began, 0);
    down({10.f, 10.f});
    up({10.f, 10.f});
    EXPECT_EQ(behind->began, 1);

    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    down({100.f, 100.f});
    up({100.f, 100.f});
    // A disabled item no longer claims the touch, so it reaches the layer behind and the callback
    // stays silent.
    EXPECT_EQ(behind->began, 2);
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, PriorityDecidesBetweenOverlappingMenus) {
    int ordinary = 0, dialog = 0, background = 0;
    // The dimming background first, as a page adds it, then the page's own button above it.
    auto* cover = MenuItemSprite::create(image(320, 480), nullptr, [&](MenuItem*) { ++background; });
    cover->setAnchorPoint({0.f, 0.f});
    scene_->addChild(Menu::create(cover));
    button(&ordinary);
    down({100.f, 100.f});
    up({100.f, 100.f});
    down({5.f, 5.f});
    up({5.f, 5.f});
    EXPECT_EQ(ordinary, 1);
    EXPECT_EQ(background, 1);

    button(&dialog, nullptr, -138);  // a dialog's menu beats every ordinary one
    down({100.f, 100.f});
    up({100.f, 100.f});
    EXPECT_EQ(dialog, 1);
    EXPECT_EQ(ordinary, 1);
}

TEST_F(MenuTest, HitTestFollowsScaleAndVisibility) {
    int presses = 0;
    Menu* menu = nullptr;
    MenuItemSprite* item = button(&presses, &menu);
    // Scaling works about the centre: 40 x 20 becomes 80 x 40 around (100, 100). So (62, 118) now
    // hits, while x = 59 lies just outside.
    item->setScale(2.f);  // now x 60..140, y 80..120
    down({62.f, 118.f});
    up({62.f, 118.f});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(menu->itemForTouch(Touch(0, toView({59.f, 100.f}))), nullptr);

    auto* holder = new Layer();
    scene_->addChild(holder);
    // Removing the menu drops the scene's reference, which could be the last one. Holding an extra
    // one keeps it alive until the new parent owns it.
    menu->retain();
    menu->removeFromParent();
    holder->addChild(menu);
    menu->release();
    // The menu itself is still visible; a hidden ancestor is enough to keep touches from it.
    holder->setVisible(false);
    down({100.f, 100.f});
    up({100.f, 100.f});
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, AnswerMayRemoveItsOwnMenu) {
    Menu* menu = nullptr;
    int presses = 0;
    MenuItemSprite* item = button(&presses, &menu);
    // The callback runs while the menu is still handling the lift, so both objects must survive
    // until it returns. The second tap shows that the removed menu no longer receives touches.
    item->setCallback([&](MenuItem* self) {
        ++presses;
        self->getParent()->removeFromParent();  // frees the menu and the item once this returns
    });
    down({100.f, 100.f});
    up({100.f, 100.f});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    down({100.f, 100.f});
    up({100.f, 100.f});
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, LeavingTheStageMidTouchReleasesTheItem) {
    int presses = 0;
    Menu* menu = nullptr;
    MenuItemSprite* item = button(&presses, &menu);
    // Keeps the menu alive off the stage so that it can be inspected and added again.
    RefPtr<Menu> keep(menu);
    down({100.f, 100.f});
    menu->removeFromParent();
    // Leaving the stage ends the touch in progress, so the lift that follows finds nothing to
    // fire. Back on the stage, a new tap works normally.
    EXPECT_FALSE(item->isSelected());
    up({100.f, 100.f});
    EXPECT_EQ(presses, 0);
    scene_->addChild(menu);
    down({100.f, 100.f});
    up({100.f, 100.f});
    EXPECT_EQ(presses, 1);
}

}  // namespace
