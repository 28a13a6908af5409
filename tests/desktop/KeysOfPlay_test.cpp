// The keys of play: the dispatcher offers them to the receivers until one uses them and then to
// the menus' focus, which walks between the buttons that can be pressed and presses by a tap.
#include <vector>

#include "engine/SceneFixture.h"
#include "engine/scene/KeyDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuFocus.h"
#include "engine/scene/MenuItem.h"

namespace {

using namespace engine;
using scenetest::SceneFixture;

struct Board : KeyDelegate {
    bool playable = true;
    std::vector<Key> used;
    int backs = 0;
    int pointers = 0;
    bool keyPressed(Key key) override {
        if (playable) {
            used.push_back(key);
        }
        return playable;
    }
    void keyBackClicked() override { ++backs; }
    void pointerUsed() override { ++pointers; }
};

class KeysOfPlay : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        keys().setFallback(&focus_);
    }
    static KeyDispatcher& keys() { return director().getKeyDispatcher(); }
    // A 40 x 20 button centred at (x, y) in a menu of its own.
    MenuItemSprite* button(float x, float y, int* presses, int priority = Menu::kDefaultTouchPriority) {
        auto image = [] {
            Node* n = Node::create();
            n->setContentSize({40.f, 20.f});
            return n;
        };
        auto* item = MenuItemSprite::create(image(), image(), image(), [presses](MenuItem*) { ++*presses; });
        item->setPosition(x, y);
        Menu* menu = Menu::create(item);
        menu->setTouchPriority(priority);
        scene_->addChild(menu);
        return item;
    }
    MenuFocus focus_;
};

TEST_F(KeysOfPlay, AReceiverThatUsesAKeyKeepsItFromTheMenusAndBackStillReachesEveryone) {
    int presses = 0;
    MenuItemSprite* item = button(100, 100, &presses);
    Board board;
    Board second;
    keys().addDelegate(&board);
    keys().addDelegate(&second);
    EXPECT_TRUE(keys().dispatchKey(Key::Left));
    EXPECT_EQ(board.used, std::vector<Key>{Key::Left});
    EXPECT_TRUE(second.used.empty());
    EXPECT_EQ(focus_.focused(), nullptr);

    board.playable = second.playable = false;  // a pause menu over the board
    EXPECT_TRUE(keys().dispatchKey(Key::Left));
    EXPECT_EQ(focus_.focused(), item);
    EXPECT_TRUE(item->isSelected());
    ASSERT_NE(focus_.highlight(), nullptr);
    EXPECT_EQ(focus_.highlight()->getParent(), item);

    board.playable = true;  // the menu closed: the board's key drops the menus' focus
    keys().dispatchKey(Key::Up);
    EXPECT_EQ(board.used.back(), Key::Up);
    EXPECT_EQ(focus_.focused(), nullptr);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(focus_.highlight(), nullptr);
    board.playable = false;
    keys().dispatchKey(Key::Left);  // back on the menu
    EXPECT_EQ(focus_.focused(), item);

    keys().dispatchKey(Key::Back);
    EXPECT_EQ(board.backs, 1);
    EXPECT_EQ(second.backs, 1);
    keys().dispatchPointerUsed();
    EXPECT_EQ(board.pointers, 1);
    EXPECT_EQ(focus_.focused(), nullptr);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(focus_.highlight(), nullptr);
    EXPECT_EQ(item->getChildrenCount(), 3u);  // its three pictures, the wash gone
    EXPECT_EQ(presses, 0);
}

TEST_F(KeysOfPlay, DirectionsMoveTheFocusToTheNearestButtonThatWayAndSelectPressesIt) {
    // Three buttons in an L and one off to the side:  A(100,300)  B(200,300)
    //                                                 C(100,100)             D(320,40)
    int a = 0, b = 0, c = 0, d = 0;
    MenuItemSprite* itemA = button(100, 300, &a);
    MenuItemSprite* itemB = button(200, 300, &b);
    MenuItemSprite* itemC = button(100, 100, &c);
    MenuItemSprite* itemD = button(320, 40, &d);
    keys().dispatchKey(Key::Down);  // the first key only shows the focus, on the first button
    EXPECT_EQ(focus_.focused(), itemA);
    keys().dispatchKey(Key::Right);
    EXPECT_EQ(focus_.focused(), itemB);
    keys().dispatchKey(Key::Right);  // D lies more down than right of B: the focus stays
    EXPECT_EQ(focus_.focused(), itemB);
    keys().dispatchKey(Key::Down);  // C is nearer the way down than D
    EXPECT_EQ(focus_.focused(), itemC);
    EXPECT_FALSE(itemB->isSelected());
    keys().dispatchKey(Key::Right);  // D is a little lower, but to the right
    EXPECT_EQ(focus_.focused(), itemD);
    keys().dispatchKey(Key::Up);  // B and A are both up and to the left; B is nearer the line
    EXPECT_EQ(focus_.focused(), itemB);
    keys().dispatchKey(Key::Select);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a + c + d, 0);
    EXPECT_TRUE(itemB->isSelected());  // still focused after the press

    itemB->setEnabled(false);  // a button that cannot be pressed loses the focus, and its wash
    EXPECT_EQ(focus_.focused(), nullptr);
    keys().dispatchKey(Key::Select);  // no focus: select only shows one
    EXPECT_EQ(focus_.focused(), itemA);
    EXPECT_EQ(focus_.highlight()->getParent(), itemA);
    EXPECT_EQ(itemB->getChildrenCount(), 3u);
    EXPECT_EQ(a, 0);
}

TEST_F(KeysOfPlay, APopupsButtonsTakeTheFocusFromTheButtonsUnderItsCover) {
    int under = 0, popup = 0;
    button(100, 100, &under);
    // A popup as the menus make one: a cover over the whole window that does nothing, in a menu
    // asked for touches before the buttons under it, and its own button in a newer menu.
    Node* coverImage = Node::create();
    coverImage->setContentSize({320.f, 480.f});
    auto* cover = MenuItemSprite::create(coverImage, nullptr, nullptr);
    cover->setAnchorPoint({0.f, 0.f});
    Node* okImage = Node::create();
    okImage->setContentSize({40.f, 20.f});
    auto* ok = MenuItemSprite::create(okImage, nullptr, nullptr, [&popup](MenuItem*) { ++popup; });
    ok->setPosition(160.f, 240.f);
    Node* popupLayer = Node::create();
    scene_->addChild(popupLayer);
    for (MenuItem* item : {static_cast<MenuItem*>(cover), static_cast<MenuItem*>(ok)}) {
        Menu* menu = Menu::create(item);
        menu->setTouchPriority(Menu::kDefaultTouchPriority - 10);
        popupLayer->addChild(menu);
    }

    EXPECT_EQ(MenuFocus::candidates(), std::vector<MenuItem*>{ok});
    keys().dispatchKey(Key::Down);
    EXPECT_EQ(focus_.focused(), ok);
    keys().dispatchKey(Key::DownLeft);  // the button under the cover is out of reach
    EXPECT_EQ(focus_.focused(), ok);
    keys().dispatchKey(Key::Select);
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(under, 0);

    popupLayer->setVisible(false);  // the popup gone, the button under it is back
    EXPECT_EQ(MenuFocus::candidates().size(), 1u);
    EXPECT_NE(MenuFocus::candidates().front(), ok);
}

TEST_F(KeysOfPlay, TheMouseHoveringOverAButtonShowsTheFocusWashAndSelectPressesIt) {
    int a = 0, b = 0;
    MenuItemSprite* itemA = button(100, 300, &a);
    MenuItemSprite* itemB = button(200, 300, &b);
    keys().dispatchHover({205.f, 305.f});
    EXPECT_EQ(focus_.focused(), itemB);
    ASSERT_NE(focus_.highlight(), nullptr);
    EXPECT_EQ(focus_.highlight()->getParent(), itemB);
    keys().dispatchHover({150.f, 200.f});  // over nothing: the wash goes
    EXPECT_EQ(focus_.focused(), nullptr);
    EXPECT_EQ(focus_.highlight(), nullptr);
    EXPECT_FALSE(itemB->isSelected());
    keys().dispatchHover({95.f, 295.f});
    keys().dispatchKey(Key::Select);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(focus_.focused(), itemA);
}

TEST_F(KeysOfPlay, TheFirstFocusGoesToASafeAnswerAndEscapeFindsTheBackButtons) {
    int ok = 0, cancel = 0, back = 0;
    MenuItemSprite* okItem = button(100, 300, &ok);
    MenuItemSprite* cancelItem = button(200, 300, &cancel);
    MenuItemSprite* backItem = button(30, 30, &back);
    EXPECT_EQ(MenuFocus::backButton(), nullptr);
    backItem->setBackRole(MenuItem::BackRole::Back);
    EXPECT_EQ(MenuFocus::backButton(), backItem);
    cancelItem->setBackRole(MenuItem::BackRole::SafeAnswer);
    EXPECT_EQ(MenuFocus::backButton(), cancelItem) << "a dialog's answer comes before a page's arrow";
    keys().dispatchKey(Key::Left);
    EXPECT_EQ(focus_.focused(), cancelItem);
    EXPECT_NE(focus_.focused(), okItem);
}

TEST(KeyDirection, EachDirectionKeyStepsOneCellAndOtherKeysNone) {
    struct Case {
        Key key;
        bool direction;
        int dx, dy;
    };
    const Case cases[] = {
        {Key::Up, true, 0, -1},       {Key::Down, true, 0, 1},      {Key::Left, true, -1, 0},
        {Key::Right, true, 1, 0},     {Key::UpLeft, true, -1, -1},  {Key::UpRight, true, 1, -1},
        {Key::DownLeft, true, -1, 1}, {Key::DownRight, true, 1, 1}, {Key::Select, false, 0, 0},
        {Key::Back, false, 0, 0},     {Key::Hint, false, 0, 0},     {Key::Pause, false, 0, 0},
        {Key::Escape, false, 0, 0},
    };
    for (const Case& c : cases) {
        int dx = 0, dy = 0;
        EXPECT_EQ(keyDirection(c.key, dx, dy), c.direction) << static_cast<int>(c.key);
        EXPECT_EQ(dx, c.dx) << static_cast<int>(c.key);
        EXPECT_EQ(dy, c.dy) << static_cast<int>(c.key);
    }
}

}  // namespace
