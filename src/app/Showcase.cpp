/*
 * Builds one self-running demonstration scene out of the engine's sprites, labels, menu and
 * actions. The sheet is loaded first, because the helpers look frames up by name and fall back to
 * plain shapes or another action when a frame is missing. Positions are written for a 320 by 480
 * view and multiplied by the scale. After the scene is returned, repeating actions and the two
 * button callbacks do the rest, the callbacks writing into the status label.
 */
#include "Showcase.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionFade.h"
#include "engine/scene/ActionTransform.h"
#include "engine/scene/Animate.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/TextLabel.h"

using namespace engine;

namespace {

const char* const kStoneFrames[] = {"daguz.png", "laguz.png", "eiwaz.png", "kenaz.png", "nautiz.png"};
const Color3B kStoneColors[] = {{235, 200, 60}, {70, 130, 230}, {70, 190, 90}, {220, 70, 50}, {190, 70, 200}};

// A sheet frame if the sheet has it, else a plain square of the colour.
Sprite* frameOrSquare(const std::string& frame, Color3B color, float side) {
    if (Sprite* s = Sprite::createWithSpriteFrameName(frame)) {
        return s;
    }
    // With no frame the sprite has no size of its own, so the rectangle gives it one and the
    // colour makes it visible.
    Sprite* square = Sprite::create();
    square->setTextureRect(Rect(0, 0, side, side));
    square->setColor(color);
    return square;
}

// Asks for daguz_e_001.png to daguz_e_011.png at 0.08 seconds a frame, so a complete set lasts
// 0.88 seconds. Returns null when not one of them is found, and the caller must then choose
// another action.
Animation* stoneBurst() {
    std::vector<std::string> names;
    for (int i = 1; i <= 11; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "daguz_e_%03d.png", i);
        names.push_back(name);
    }
    Animation* a = Animation::createWithFrameNames(names, 0.08f);
    if (a->frameCount() == 0) {
        a->release();  // floating: nobody else will
        return nullptr;
    }
    return a;
}

MenuItemSprite* button(const std::string& caption, float s, MenuItem::Callback answer) {
    // The side of 0 is a marker: a fallback square comes back with width 0, which the loop below
    // recognises and enlarges to 120 by 34 times the scale. Real sheet frames keep their own size.
    Sprite* normal = frameOrSquare("main_button.png", {120, 80, 40}, 0.f);
    Sprite* pressed = frameOrSquare("main_button.png", {160, 110, 60}, 0.f);
    for (Sprite* picture : {normal, pressed}) {
        if (picture->getContentSize().width == 0.f) {
            picture->setTextureRect(Rect(0, 0, 120 * s, 34 * s));
        }
    }
    pressed->setColor({166, 166, 166});
    TextLabel* text = TextLabel::create(caption, "ArialMT", 18 * s);
    // Read after the loop has sized a fallback, so the caption is centred on a plain rectangle
    // too: at scale 1 that is 120 by 34, with its centre at (60, 17).
    const Size size = normal->getContentSize();
    text->setPosition(size.width / 2, size.height / 2);
    normal->addChild(text);
    return MenuItemSprite::create(normal, pressed, std::move(answer));
}

}  // namespace

Scene* createShowcaseScene(float s) {
    // Scales from 1.5 up take the large sheet. The result is kept because it decides below whether
    // a batch is tried.
    const bool sheet = SpriteFrameCache::shared().addSpriteFramesWithFile(s >= 1.5f ? "imgAll.plist" : "imgMin.plist");

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({46, 32, 24, 255}));
    if (Sprite* page = Sprite::createWithSpriteFrameName("ig_page_01.png")) {
        page->setPosition(160 * s, 240 * s);
        page->setOpacity(90);
        scene->addChild(page);
    }

    TextLabel* title = TextLabel::create("Stonewright", "TimesNewRomanPS-BoldMT", 36 * s);
    title->setPosition(160 * s, 440 * s);
    title->setColor({230, 200, 120});
    scene->addChild(title);

    // The stones: from one sheet in one batch when the sheet is there.
    Node* stones = nullptr;
    if (sheet) {
        if (SpriteFrame* f = SpriteFrameCache::shared().spriteFrameByName(kStoneFrames[0])) {
            // The batch is made for the texture of the first stone's frame, since a batch draws
            // its children from one texture.
            stones = SpriteBatchNode::createWithTexture(f->getTexture());
        }
    }
    if (!stones) {
        // A plain node stands in for the batch, so the loop below adds its stones the same way in
        // either case.
        stones = Node::create();
    }
    scene->addChild(stones);
    for (int i = 0; i < 5; ++i) {
        Sprite* stone = frameOrSquare(kStoneFrames[i], kStoneColors[i], 44 * s);
        // At scale 1 the centres are at x = 56, 108, 160, 212 and 264, which puts the middle stone
        // on the centre of the 320 wide view.
        stone->setPosition((52 * i + 56) * s, 350 * s);
        stones->addChild(stone);
        switch (i) {
            case 0:
                stone->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)));
                break;
            case 1:
                // Each half takes 0.5 seconds, and the second returns to scale 1, so every repeat
                // begins from the same size.
                stone->runAction(RepeatForever::create(Sequence::create(EaseExponentialIn::create(ScaleTo::create(0.5f, 1.15f)),
                                                                        ScaleTo::create(0.5f, 1.f))));
                break;
            case 2:
                stone->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.6f, 60), FadeIn::create(0.6f))));
                break;
            case 3:
                // The two moves cancel out, so the stone does not drift however often the pair
                // repeats: at scale 1.5 it goes up 18 and down 18.
                stone->runAction(RepeatForever::create(
                    Sequence::create(MoveBy::create(0.4f, {0, 12 * s}), MoveBy::create(0.4f, {0, -12 * s}))));
                break;
            default:
                if (Animation* burst = stoneBurst()) {
                    stone->runAction(RepeatForever::create(Animate::create(burst, true)));
                } else {
                    stone->runAction(RepeatForever::create(TintTo::create(1.f, 255, 255, 255)));
                }
                break;
        }
    }

    TextLabel* rules = TextLabel::create(
        "Four or more stones of one colour in a line crash, the stones above fall and new ones drop in. "
        "룬 · ルーン · 符文",
        "Arial Rounded MT Bold", 14 * s, Size(260 * s, 80 * s), TextAlignment::Center,
        VerticalTextAlignment::Center);
    rules->setPosition(160 * s, 250 * s);
    scene->addChild(rules);

    // The digits are left out when the bitmap font cannot be made into a label.
    if (BitmapLabel* numbers = BitmapLabel::create("1234567890", "number_y.fnt")) {
        numbers->setPosition(160 * s, 185 * s);
        numbers->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.3f, 1.2f), ScaleTo::create(0.3f, 1.f))));
        scene->addChild(numbers);
    }

    TextLabel* status = TextLabel::create("Touch a button", "Arial", 12 * s);
    status->setPosition(160 * s, 30 * s);
    status->setColor({200, 200, 200});
    scene->addChild(status);

    // Each call makes a separate callback with its own count, which is why the inner lambda is
    // mutable: two presses of Play and one of Options end with "Pressed Options (1)". The callback
    // keeps the label and the name as bare pointers, so the label must live as long as the menu
    // and the name should be a string literal.
    auto answer = [status](const char* name) {
        return [status, name, count = 0](MenuItem*) mutable {
            status->setString(std::string("Pressed ") + name + " (" + std::to_string(++count) + ")");
        };
    };
    MenuItemSprite* play = button("Play", s, answer("Play"));
    MenuItemSprite* options = button("Options", s, answer("Options"));
    play->setPosition(160 * s, 120 * s);
    options->setPosition(160 * s, 75 * s);
    Menu* menu = Menu::create(play, options);
    // With the menu at the origin, the positions given to its buttons are scene positions.
    menu->setPosition(0, 0);
    scene->addChild(menu);
    return scene;
}
