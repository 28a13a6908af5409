/*
 * Builds the page that lists the lessons and starts the chosen one. init lays out the strips, the
 * title and a button with a hidden mark for each lesson, and onEnter then sets the marks from the
 * stored progress. The lesson buttons lead through their handlers to startLesson, which prepares
 * the item slots and hands over to the enterGame hook of GameOverlays; the back button uses the
 * leaveToMenu hook in the same way.
 */
#include "tutorial/LayerTutorial.h"

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "screen/GameOverlays.h"
#include "sound/SoundManager.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"
#include "tutorial/LessonProgress.h"
#include "tutorial/LessonScript.h"

using namespace engine;

namespace {

constexpr int kPageTag = 18;
constexpr int kBackButtonTag = 401;
constexpr int kMainMenuPage = 0;

}  // namespace

LayerTutorial* LayerTutorial::node() {
    auto* page = new LayerTutorial();
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    return page;
}

bool LayerTutorial::init() {
    setTag(kPageTag);
    makeSlidingStrips({0, 0}, {0, 0}, {0, 0});
    makeDimBackground(255);

    // A missing frame only leaves the picture out; the heading is added to the strip either way.
    if (Sprite* strip = Sprite::createWithSpriteFrameName("ui_up.png")) {
        strip->setPosition(fccpx2(160, 467));
        topStrip_->addChild(strip);
    }
    TextLabel* heading = TextLabel::create(KLocalizedString("tutorial_heading"), "Arial", fvaluex2(12));
    heading->setColor({10, 20, 30});
    heading->setPosition(fccpx2(160, 469));
    topStrip_->addChild(heading);

    AppendUIBox(centerPanel_, fccpx2(160, 385), fccrectx2(0, 0, 200, 70));
    TextLabel* title = TextLabel::create(KLocalizedString("tutorial_text"), "Arial-BoldMT", fvaluex2(30));
    title->setAnchorPoint({0.5f, 1.f});
    title->setPosition(fccpx2(160, 400));
    // A long word (the Japanese one) shrinks to stay inside its frame.
    const float room = fvaluex2(184);
    // A title 230 units wide in the room of 184 is scaled by 0.8 in both directions, and the top
    // anchor keeps its upper edge in place.
    if (title->getContentSize().width > room) {
        title->setScale(room / title->getContentSize().width);
    }
    centerPanel_->addChild(title);

    using Handler = void (LayerTutorial::*)(MenuItem*);
    struct LessonButton {
        const char* captionKey;
        Handler handler;
    };
    // The position in this table is the lesson number: it indexes finishedMarks_ and must agree
    // with the number each handler passes to startLesson. It needs kLessonCount rows, because
    // onEnter uses every mark.
    const LessonButton lessons[] = {
        {"tutorial_swap_head", &LayerTutorial::go_move},
        {"tutorial_match_head", &LayerTutorial::go_match},
        {"tutorial_tuple_head", &LayerTutorial::go_tuple},
        {"tutorial_combo_head", &LayerTutorial::go_combo},
        {"tutorial_itemUse_head", &LayerTutorial::go_item},
        {"tutorial_interface", &LayerTutorial::go_interface},
    };
    Menu* menu = Menu::create();
    float y = 300;
    for (const LessonButton& lesson : lessons) {
        // Copied so that the lambda holds its own value; the table is local to init and is gone
        // when the button is pressed.
        const Handler handler = lesson.handler;
        MenuItemSprite* button = CreateMenuItem(KLocalizedString(lesson.captionKey),
                                                [this, handler](MenuItem* item) { (this->*handler)(item); });
        button->setPosition(fccpx2(160, y));
        menu->addChild(button);
        TextLabel* mark =
            TextLabel::create(KLocalizedString("tutorial_finished"), "Arial Rounded MT Bold", fvaluex2(10));
        mark->setColor({120, 230, 90});
        mark->setOutline({20, 14, 8}, fvaluex2(0.7f));
        mark->setAnchorPoint({0.f, 0.5f});
        mark->setPosition(fccpx2(236, y));
        mark->setVisible(false);
        centerPanel_->addChild(mark, 1);
        finishedMarks_[&lesson - lessons] = mark;
        // The six rows stand at 300, 263, 226, 189, 152 and 115.
        y -= 37;
    }
    centerPanel_->addChild(menu);

    if (Sprite* strip = Sprite::createWithSpriteFrameName("menu_ui_down.png")) {
        strip->setPosition(fccpx2(160, -30));
        bottomStrip_->addChild(strip);
    }
    MenuItemSprite* back = CreateBackButton([this](MenuItem* item) { callBack(item); });
    back->setPosition(fccpx2(33, 23));
    back->setTag(kBackButtonTag);
    bottomStrip_->addChild(Menu::create(back));
    return true;
}

void LayerTutorial::onEnter() {
    MenuLayerBase::onEnter();
    // Read on each entry and not in init, so a page that is entered again shows lessons finished
    // in between.
    for (int lesson = 0; lesson < lesson::kLessonCount; ++lesson) {
        finishedMarks_[lesson]->setVisible(lessonFinished(lesson));
    }
    SoundManager::sharedSoundManager()->playMusic(Sound::MusicMenu, 0);
}

// The slots are filled before the hook runs, so the game screen starts with the lesson's items in
// place. With no hook set the page simply stays.
void LayerTutorial::startLesson(int lesson) {
    playClick();
    lesson::prepareSlots(lesson);
    if (const auto& enter = GameOverlays::shared().enterGame) {
        enter(LaunchMode::Lesson, lesson);
    }
}

void LayerTutorial::go_move(MenuItem*) {
    startLesson(0);
}
void LayerTutorial::go_match(MenuItem*) {
    startLesson(1);
}
void LayerTutorial::go_tuple(MenuItem*) {
    startLesson(2);
}
void LayerTutorial::go_combo(MenuItem*) {
    startLesson(3);
}

void LayerTutorial::go_item(MenuItem*) {
    startLesson(4);
}
void LayerTutorial::go_interface(MenuItem*) {
    startLesson(5);
}

void LayerTutorial::callBack(MenuItem*) {
    playClick();
    if (const auto& leave = GameOverlays::shared().leaveToMenu) {
        leave(kMainMenuPage);
    }
}
