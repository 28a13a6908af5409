/*
 * Plays one lesson over the game screen as a chain of steps. init builds the nodes, and start
 * schedules lessonLoop, which presents the current step whenever stepPending_ is set. Presenting
 * runs timed action sequences that end in act_stepTextEnd, where the step's buttons appear. A
 * touch on the target cell, an accepted item use or a button then reaches stepNext, which advances
 * step_ and sets stepPending_ again. The step data comes from lesson::get, while board changes go
 * through pBody, which may be absent. Leaving the scene ends the loop in onExit.
 */
#include "tutorial/Tutorial_Ctr.h"

#include <cstring>

#include "engine/render/Utf8.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionFade.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionTransform.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLabel.h"
#include "engine/scene/Touch.h"
#include "menukit/MenuLayerBase.h"
#include "rules/BoardSize.h"
#include "rules/KPuzzleBody_SinglePlay.h"
#include "screen/BoardGeometry.h"
#include "screen/GameScreen.h"
#include "state/Helpers.h"
#include "state/KDataBase.h"
#include "state/KGlobalData.h"
#include "tutorial/LessonProgress.h"

using namespace engine;

namespace {

constexpr const char* kFont = "Arial Rounded MT Bold";
constexpr int kMenuPageTutorial = 6;
constexpr int kFirstInterfaceTag = 300;

// The interface buttons of the last lesson: place, turn, the word and text they explain, and the
// two steps they move by for ever while chosen (unscaled). Each arrow's tip (its anchor) stops at
// the edge of what it explains, so that the arrow does not cover it.
struct InterfaceButton {
    Point place;
    float rotation;
    const char* wordKey;
    const char* textKey;
    Point there;
    Point back;
};
// The two moves of each row cancel out, so an arrow is back at its place after every cycle. The
// row number is also the index into interfaceButtons_ and the offset of the button's tag.
constexpr InterfaceButton kInterface[7] = {
    {{47, 421}, 135, "marker_spirit", "tutorial_interface_spirit", {-5, 5}, {5, -5}},
    {{130, 453}, 180, "marker_score", "tutorial_interface_score", {0, 5}, {0, -5}},
    {{250, 453}, 180, "marker_turn", "tutorial_interface_turn", {0, 3}, {0, -3}},
    {{33, 340}, 90, "marker_life", "tutorial_interface_life", {-5, 0}, {5, 0}},
    {{115, 45}, 0, "marker_items", "tutorial_interface_items", {0, -5}, {0, 5}},
    {{49, 45}, 0, "HINT", "tutorial_interface_hint", {0, -5}, {0, 5}},
    {{272, 45}, 0, "MENU", "tutorial_interface_menu", {0, -5}, {0, 5}},
};

float scale() {
    return g_Data.screenScale;
}

const char* text(const char* key) {
    return KLocalizedString(key);
}

// Falls back to an empty sprite when the frame is missing, so callers can use the result without a
// null check.
Sprite* frameSprite(const char* frame) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : Sprite::create();
}

}  // namespace

Tutorial_Ctr* Tutorial_Ctr::create(int lesson) {
    auto* controller = new Tutorial_Ctr();
    if (!controller->init(lesson)) {
        controller->release();
        return nullptr;
    }
    return controller;
}

bool Tutorial_Ctr::init(int lesson) {
    setTouchEnabled(true);
    // A number outside the lessons becomes 0, the same fallback lesson::get uses, so the later
    // checks of lesson_ agree with the steps played.
    lesson_ = (lesson >= 0 && lesson < lesson::kLessonCount) ? lesson : 0;
    const float s = scale();

    band_ = Sprite::create("ui_bg.png", Rect(0, 0, 320 * s, 120 * s));
    if (!band_) {
        band_ = Sprite::create();
    }
    band_->setPosition(fccpx2(160, 100));
    // Starts folded flat; act_backImageOn unfolds it with the first title.
    band_->setScaleY(0.f);
    band_->setVisible(false);
    addChild(band_);

    // Centred lines: a title with a note runs over two.
    title_ = TextLabel::create("", kFont, 20 * s, fccsizex2(320, 0), TextAlignment::Center);
    title_->setPosition(fccpx2(160, 140));
    title_->setVisible(false);
    title_->setOpacity(0);
    addChild(title_);

    stepText_ = TextLabel::create("", kFont, 12 * s, fccsizex2(270, 100), TextAlignment::Left);
    // Anchored at the top left, so the position set here or by a step's placement is where the
    // text box begins.
    stepText_->setAnchorPoint({0.f, 1.f});
    stepText_->setPosition(fccpx2(25, 150));
    stepText_->setVisible(false);
    stepText_->setOpacity(0);
    addChild(stepText_);

    finger_ = frameSprite("tutorial_finger.png");
    // The anchor is the point of the picture that moveSprite puts on the cell: a fifth in from the
    // left, a fifth down from the top.
    finger_->setAnchorPoint({0.2f, 0.8f});
    arrows_ = frameSprite("tutorial_arrows.png");
    marker_ = frameSprite("hint_point.png");
    // This anchor lies below the picture's lower edge, so the marker floats above its target by
    // 0.3 of its own height.
    marker_->setAnchorPoint({0.5f, -0.3f});
    for (Sprite* pointer : {finger_, arrows_, marker_}) {
        pointer->setVisible(false);
        pointer->setOpacity(0);
        addChild(pointer);
    }
    caption_ = TextLabel::create("", kFont, 14 * s);
    caption_->setAnchorPoint({0.5f, 0.f});
    caption_->setPosition(fccpx2(15, 25));
    caption_->setVisible(false);
    // As a child of the marker the caption follows its movement, and its position is relative to
    // the marker and not to the screen.
    marker_->addChild(caption_);

    // At the left edge, clear of the bar's first item button that the item lesson asks for.
    exit_ = makeButton("tutorial_btn_Exit", &Tutorial_Ctr::callBack, 47, 25);
    exit_->setBackRole(MenuItem::BackRole::Back);  // the lesson's way out, as a back arrow
    ok_ = makeButton("tutorial_btn_Ok", &Tutorial_Ctr::callOk, 160, 25);
    next_ = makeButton("tutorial_btn_Next", &Tutorial_Ctr::callNext, 268, 25);
    buttons_ = Menu::create(exit_, ok_, next_);
    for (int i = 0; i < 7; ++i) {
        Sprite* normal = frameSprite("tutorial_UI_Button.png");
        Sprite* pressed = frameSprite("tutorial_UI_Button.png");
        pressed->setScale(1.1f);
        auto* button =
            MenuItemSprite::create(normal, pressed, [this](MenuItem* item) { callUIbutton(item); });
        // Anchored at the bottom centre, which is the arrow's tip, so the rotation turns the arrow
        // about the point it indicates.
        button->setAnchorPoint({0.5f, 0.f});
        button->setPosition(fccpx2(kInterface[i].place.x, kInterface[i].place.y));
        button->setRotation(kInterface[i].rotation);
        button->setTag(kFirstInterfaceTag + i);
        button->setVisible(false);
        // Stays disabled until act_stepTextEnd, so a press cannot replace the lesson's title and
        // text while they are still appearing.
        button->setEnabled(false);
        buttons_->addChild(button);
        interfaceButtons_[i] = button;
    }
    addChild(buttons_);

    // Only requests the first step; nothing is presented until start schedules the loop.
    stepPending_ = true;
    step_ = 0;
    if (pBody) {
        pBody->tutorialSetStep(0);
    }
    return true;
}

// Builds a hidden button that calls the given member function on this controller, so Exit, OK and
// Next share one construction. setIsVisibleButton decides later which of them show.
MenuItemSprite* Tutorial_Ctr::makeButton(const char* captionKey, void (Tutorial_Ctr::*answer)(MenuItem*),
                                         float x, float y) {
    Sprite* normal = frameSprite("Match_ItemLayer_buttonOn.png");
    Sprite* pressed = frameSprite("Match_ItemLayer_buttonOn.png");
    const Size size = normal->getContentSize();
    TextLabel* caption = TextLabel::create(text(captionKey), kFont, 14 * scale());
    caption->setPosition(size.width / 2, size.height / 2);
    caption->setTag(200);
    normal->addChild(caption);
    pressed->setScale(0.75f);
    pressed->setPosition(size.width / 4, size.height / 4);
    auto* button =
        MenuItemSprite::create(normal, pressed, [this, answer](MenuItem* item) { (this->*answer)(item); });
    button->setPosition(fccpx2(x, y));
    button->setVisible(false);
    return button;
}

void Tutorial_Ctr::onEnter() {
    TutorialHooks::onEnter();
    // A drag armed before the scene was left must not count after it is entered again.
    dragArmed_ = false;
}

// However the lesson ends (Exit, the game scene left, the application closing), nothing of it runs
// on: the frame routine stops, the screen takes touches again and forgets this controller.
void Tutorial_Ctr::onExit() {
    unschedule("lesson");
    if (GameScreen* screen = GameScreen::shared()) {
        screen->takeTouches(true);
        screen->lessonEnded(this);
    }
    if (g_InGameBar) {
        g_InGameBar->setTouchEnabled(false);
    }
    TutorialHooks::onExit();
}

// Asks for the current step to be presented, again if start is called a second time. The layout of
// lesson 5 is applied on the first call only: its band and texts move up the screen and its arrows
// become visible, though not yet enabled.
void Tutorial_Ctr::start() {
    stepPending_ = true;
    schedule("lesson", [this](float dt) { lessonLoop(dt); });
    if (started_ || lesson_ != 5) {
        started_ = true;
        return;
    }
    started_ = true;
    exit_->setPosition(fccpx2(262, 178));  // in the band's lower right, off the board
    band_->setPosition(fccpx2(160, 220));
    title_->setPosition(fccpx2(160, 260));
    stepText_->setPosition(fccpx2(25, 280));
    for (MenuItemSprite* button : interfaceButtons_) {
        button->setVisible(true);
    }
}

// Null once step_ has passed the last step. The negative check comes before the cast, because a
// negative number cast to size_t would become a huge index.
const lesson::Step* Tutorial_Ctr::currentStep() const {
    const auto& steps = lesson::get(lesson_).steps;
    return (step_ >= 0 && static_cast<size_t>(step_) < steps.size()) ? &steps[step_] : nullptr;
}

int Tutorial_Ctr::getStepButton() const {
    const lesson::Step* step = currentStep();
    return step ? step->code : lesson::kExitOnly;
}

void Tutorial_Ctr::lessonLoop(float) {
    if (!stepPending_) {
        return;
    }
    // Cleared before the step is played, so each request presents its step once although the loop
    // keeps being called.
    stepPending_ = false;
    if (GameScreen* screen = GameScreen::shared()) {
        // The screen stops taking touches itself; during a lesson tryTouch passes the accepted
        // cells to pBody instead.
        screen->takeTouches(false);
    }
    const lesson::Lesson& current = lesson::get(lesson_);
    if (g_InGameBar) {
        if (current.barTouchOff) {
            g_InGameBar->setTouchEnabled(false);
        }
        if (current.barButton >= 0) {
            g_InGameBar->setTutorialButtonsOFF(current.barButton);
        }
    }
    if (const lesson::Step* step = currentStep()) {
        playStep(*step);
    }
}

// The order matters: old pointers are cleared first so that their actions do not run into the new
// ones, and the board is changed before any hint is started, so that the hint refers to the new
// board.
void Tutorial_Ctr::playStep(const lesson::Step& step) {
    using lesson::StepForm;
    if (step.clearPointers) {
        spriteInit();
    }
    applyBoard(step);
    if (step.placement.given) {
        title_->setPosition(fccpx2(step.placement.title.x, step.placement.title.y));
        stepText_->setPosition(fccpx2(step.placement.text.x, step.placement.text.y));
    }
    switch (step.form) {
        case StepForm::Title:
            act_TutorialTitle(titleText(step));
            // Returns without starting the step text, because act_TutorialTitleEnd does that once
            // the title has faded in.
            return;
        case StepForm::Explanation:
            break;
        case StepForm::Touch:
        case StepForm::Drag:
        case StepForm::Point:
            showCaption(step.caption);
            // Touch and Drag show the finger together with the marker; Point shows the marker
            // alone.
            actHint(step.target, step.form != StepForm::Point);
            break;
        case StepForm::PointAtItem:
            if (g_InGameBar) {
                g_InGameBar->setTutorialButtonsOFF(0);
            }
            showCaption(step.caption);
            actHintCGPos(115, 23);
            break;
    }
    act_stepText(step_, step.textDelay);
}

// Runs the operations in the order listed, skipping those whose body or screen is absent. Redraw
// is an operation of its own, so several changes to the body can be followed by a single
// updateBoard.
void Tutorial_Ctr::applyBoard(const lesson::Step& step) {
    GameScreen* screen = GameScreen::shared();
    for (const lesson::BoardOp& op : step.board) {
        switch (op.kind) {
            case lesson::BoardOpKind::Regenerate:
                if (pBody) {
                    pBody->tutorialRegenerate_AllRune(op.seed);
                }
                break;
            case lesson::BoardOpKind::Swap:
                if (pBody) {
                    pBody->tutorialRuneChange(op.a.col, op.a.row, op.b.col, op.b.row);
                }
                break;
            case lesson::BoardOpKind::Spirit:
                if (pBody) {
                    pBody->tutorialMakeSpirit(op.a.col, op.a.row);
                }
                break;
            case lesson::BoardOpKind::Redraw:
                if (screen) {
                    screen->updateBoard();
                }
                break;
        }
    }
}

// With title "A", head "B" and note "C" the longest form gives "A: B", a line break and "(C)". A
// step must set head, and note too for the last form, as they are read without a check.
std::string Tutorial_Ctr::titleText(const lesson::Step& step) const {
    std::string title = text(lesson::get(lesson_).titleKey);
    switch (step.title) {
        case lesson::TitleForm::Lesson:
            break;
        case lesson::TitleForm::WithHead:
            title += std::string(": ") + text(step.head);
            break;
        case lesson::TitleForm::WithHeadAndNote:
            title += std::string(": ") + text(step.head) + "\n(" + text(step.note) + ")";
            break;
    }
    return title;
}

void Tutorial_Ctr::act_TutorialTitle(const std::string& titleText) {
    title_->setString(titleText);
    title_->setVisible(true);
    act_backImageOn();
    // Stopping the previous sequence keeps its final callback from firing as well, which would
    // start the step text twice.
    title_->stopAllActions();
    title_->runAction(Sequence::create(FadeIn::create(1.0f), DelayTime::create(0.3f),
                                       CallFunc::create([this] { act_TutorialTitleEnd(); })));
}

void Tutorial_Ctr::act_TutorialTitleEnd() {
    const lesson::Step* step = currentStep();
    const float delay = step ? step->textDelay : 0.3f;
    if (lesson_ == 0) {
        // The first lesson opens with a demonstration: arrows on the middle stone and a finger tapping it.
        const lesson::Cell middle{2, 2};
        arrows_->stopAllActions();
        arrows_->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(1.0f, 1.2f), ScaleTo::create(1.0f, 1.0f))));
        // Runs beside the endless pulse above: the pulse goes on unseen while this sequence waits
        // 3.5 seconds to place the arrows and fade them in.
        arrows_->runAction(Sequence::create(DelayTime::create(3.5f),
                                            CallFunc::create([this, middle] { moveSprite(arrows_, middle); }),
                                            FadeIn::create(0.5f)));
        // The finger waits 1.5 seconds, fades in for 0.5, holds for 1.2 and taps for 0.4, so the
        // tap ends at 3.6 seconds, just as the arrows begin to show.
        fingerAtc(middle, 1.5f, 1.2f);
    }
    act_stepText(step_, delay);
}

// Fades the text of a step in and then calls act_stepTextEnd. With a delay of 0.3 that comes after
// 0.5 + 0.3 + 0.3 = 1.1 seconds, and until then the step's buttons are not shown. A step outside
// the lesson does nothing.
void Tutorial_Ctr::act_stepText(int step, float delay) {
    const auto& steps = lesson::get(lesson_).steps;
    if (step < 0 || static_cast<size_t>(step) >= steps.size()) {
        return;
    }
    stepText_->setVisible(true);
    showStepText(steps[step].textKey);
    stepText_->stopAllActions();
    stepText_->runAction(Sequence::create(DelayTime::create(0.5f), FadeIn::create(0.3f),
                                          DelayTime::create(delay),
                                          CallFunc::create([this] { act_stepTextEnd(); })));
}

// The title stands over the first two lines of the step text's box, so the text begins below it.
void Tutorial_Ctr::showStepText(const char* key) {
    stepText_->setString(std::string("\n\n") + text(key));
}

void Tutorial_Ctr::act_stepTextEnd() {
    if (lesson_ == 5) {
        for (MenuItemSprite* button : interfaceButtons_) {
            button->setEnabled(true);
        }
    }
    // Undoes the switch-off in callNext, so touches count again only when the new step's text is
    // readable.
    setTouchEnabled(true);
    setIsVisibleButton(getStepButton());
    stepShown_ = true;
    // The last step shown: the lesson has been played through.
    if (static_cast<size_t>(step_) + 1 >= lesson::get(lesson_).steps.size()) {
        markLessonFinished(lesson_);
    }
}

// Sets all three buttons each time, so nothing is left over from the previous step; kNone hides
// them all.
void Tutorial_Ctr::setIsVisibleButton(int code) {
    exit_->setVisible(code == lesson::kExitOnly || code == lesson::kExitNext);
    ok_->setVisible(code == lesson::kOkOnly);
    next_->setVisible(code == lesson::kExitNext);
}

// Only moves the counter and asks for the step; lessonLoop presents it on its next run and not
// inside the touch or menu callback. The body is told the same number to stay in line. Past the
// last step currentStep is null and nothing more is presented.
void Tutorial_Ctr::stepNext() {
    stepShown_ = false;
    ++step_;
    if (pBody) {
        pBody->tutorialSetStep(step_);
    }
    stepPending_ = true;
}

// The pointers' actions are stopped as well as hidden, since a sequence still running could move
// them or make them visible again. Opacity goes back to 0 so that the next FadeIn has something to
// fade. The title and the band are left alone and stay through the following steps.
void Tutorial_Ctr::spriteInit() {
    stepText_->setVisible(false);
    stepText_->setOpacity(0);
    for (Sprite* pointer : {arrows_, finger_, marker_}) {
        pointer->stopAllActions();
        pointer->setVisible(false);
        pointer->setOpacity(0);
    }
    caption_->setVisible(false);
}

void Tutorial_Ctr::act_backImageOn() {
    band_->setVisible(true);
    // Once the band is unfolded, a later title scales it to the size it already has, which changes
    // nothing.
    band_->runAction(ScaleTo::create(0.2f, 1.0f));
}

// Without a key the caption stays as it is, which is hidden if spriteInit has just run.
void Tutorial_Ctr::showCaption(const char* key) {
    if (!key) {
        return;
    }
    caption_->setString(text(key));
    caption_->setVisible(true);
}

void Tutorial_Ctr::actHint(lesson::Cell cell, bool withFinger) {
    auto place = [this, cell] { moveSprite(marker_, cell); };
    auto caption = [this] { setSubTextPos(); };
    if (withFinger) {
        fingerAtc(cell, 0.f, 0.3f);
        marker_->runAction(Sequence::create(DelayTime::create(0.3f), FadeIn::create(0.3f),
                                            CallFunc::create(place), CallFunc::create(caption),
                                            CallFunc::create([this] { pointAct(); })));
    } else {
        marker_->runAction(Sequence::create(DelayTime::create(1.3f), FadeIn::create(0.3f),
                                            CallFunc::create(place), CallFunc::create(caption)));
    }
}

// For targets off the board, given in design units. The marker is shown and placed at once, as no
// moveSprite follows to do it.
void Tutorial_Ctr::actHintCGPos(float x, float y) {
    marker_->setVisible(true);
    marker_->setPosition(fccpx2(x, y));
    marker_->runAction(Sequence::create(DelayTime::create(0.3f), FadeIn::create(0.3f),
                                        CallFunc::create([this] { pointAct(); }),
                                        CallFunc::create([this] { setSubTextPos(); })));
}

// Plays one finger gesture at the cell and fades the finger out again; delay is the wait before it
// appears and hold the rest before the tap. The form of the current step picks the gesture, and
// the drag uses its own fixed times instead of hold.
void Tutorial_Ctr::fingerAtc(lesson::Cell cell, float delay, float hold) {
    const float s = scale();
    // Sets the finger 10 right and 5 up of the cell; the later move by -5, -5 is the press itself
    // and ends 5 right of the cell.
    const auto shift = CallFunc::create([this, s] {
        finger_->setPosition(finger_->getPosition() + Point{10 * s, 5 * s});
    });
    finger_->stopAllActions();
    const lesson::Step* step = currentStep();
    if (step && step->form == lesson::StepForm::Drag) {
        // The drag demonstration: the finger lands one row below the target and slides up onto it.
        const lesson::Cell below{cell.col, static_cast<int8_t>(cell.row + 1)};
        finger_->runAction(Sequence::createFromList(
            {DelayTime::create(delay), CallFunc::create([this, below] { moveSprite(finger_, below); }), shift,
             FadeIn::create(0.2f), DelayTime::create(0.2f), MoveBy::create(0.3f, {-5 * s, -5 * s}),
             DelayTime::create(0.3f), MoveBy::create(0.5f, {0, 40 * s}), FadeOut::create(0.5f)}));
        return;
    }
    finger_->runAction(Sequence::createFromList(
        {DelayTime::create(delay), CallFunc::create([this, cell] { moveSprite(finger_, cell); }), shift,
         FadeIn::create(0.5f), DelayTime::create(hold),
         EaseExponentialOut::create(MoveBy::create(0.4f, {-5 * s, -5 * s})), DelayTime::create(0.5f),
         FadeOut::create(0.5f)}));
}

// A board cell takes the position the screen reports for its stone. Other cells use the computed
// centre, which covers the drag's starting cell when it falls one row beyond the board.
void Tutorial_Ctr::moveSprite(Node* node, lesson::Cell cell) {
    node->setVisible(true);
    GameScreen* screen = GameScreen::shared();
    if (screen && IsBoardCell(cell.col, cell.row)) {
        node->setPosition(screen->stonePosition(cell.col, cell.row));
    } else {
        node->setPosition(cellCenter(cell.col, cell.row));
    }
}

void Tutorial_Ctr::pointAct() {
    // Repeats until spriteInit stops it; the two moves cancel out, so the marker does not drift.
    marker_->runAction(
        RepeatForever::create(Sequence::create(MoveBy::create(1.0f, {0, 5}), MoveBy::create(1.0f, {0, -5}))));
}

void Tutorial_Ctr::setSubTextPos() {
    const float s = scale();
    // Near the right edge of the 320 unit wide layout the caption shifts left by 1.5 units per
    // character: 9 characters give 15 - 1.5 * 10 = 0. The text is decoded first so that a
    // character of several bytes, as in Japanese, counts once.
    if (marker_->getPositionX() > 260 * s) {
        const float length = static_cast<float>(decodeUtf8(caption_->getString()).size());
        caption_->setPosition((15 - 1.5f * (length + 1)) * s, 25 * s);
    } else {
        caption_->setPosition(fccpx2(15, 25));
    }
}

void Tutorial_Ctr::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (!touches.empty()) {
        tryTouch(touches.front()->getLocationInView(), false);
    }
}

void Tutorial_Ctr::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (!touches.empty()) {
        tryTouch(touches.front()->getLocationInView(), true);
    }
}

// A touch moves the lesson on only when it lands on the cell the step points at and the body takes
// the selection; a refused selection (the body is still busy) leaves the step waiting.
void Tutorial_Ctr::tryTouch(Point viewPoint, bool moved) {
    const lesson::Step* step = currentStep();
    if (!step || !pBody) {
        return;
    }
    const float s = scale();
    // Tested before the division, because the cast cuts towards zero: at scale 1, x = 20 gives -25
    // / 52, which would become column 0 instead of off the board.
    if (viewPoint.x - 45 * s < 0 || viewPoint.y - 57 * s < 0) {
        return;
    }
    // At scale 1 the point (160, 180) gives 115 / 52 and 123 / 53, which is cell (2, 2). Columns
    // and rows are never negative here, so a step with the default target of -1, -1 cannot be
    // matched by a touch.
    const lesson::Cell cell{static_cast<int8_t>((viewPoint.x - 45 * s) / (52 * s)),
                            static_cast<int8_t>((viewPoint.y - 57 * s) / (53 * s))};
    if (cell != step->target) {
        return;
    }
    const auto& steps = lesson::get(lesson_).steps;
    // True when the next step is a drag: this touch then selects the stone from which the drag
    // starts.
    const bool armsDrag =
        static_cast<size_t>(step_ + 1) < steps.size() && steps[step_ + 1].form == lesson::StepForm::Drag;
    if (!moved && step->form == lesson::StepForm::Touch) {
        if (armsDrag && dragArmed_) {
            return;
        }
        // Called after the other checks because it acts on the body. A refusal returns before
        // dragArmed_ or the step changes, so the player can try the same cell again.
        if (!pBody->CTRL_SelectRune(cell.col, cell.row)) {
            return;
        }
        dragArmed_ = armsDrag;
        callNext(nullptr);
    } else if (moved && step->form == lesson::StepForm::Drag && dragArmed_) {
        if (!pBody->CTRL_SelectRune(cell.col, cell.row)) {
            return;
        }
        dragArmed_ = false;
        callNext(nullptr);
    }
}

// Also called with null when a touch or an item use completes a step. Touches stay off until
// act_stepTextEnd, so the same finger cannot answer the next step before it is shown. The click
// sounds only for steps that have a button.
void Tutorial_Ctr::callNext(MenuItem*) {
    setTouchEnabled(false);
    if (getStepButton() != lesson::kNone) {
        MenuLayerBase::playClick();
    }
    setIsVisibleButton(lesson::kNone);
    stepNext();
}

void Tutorial_Ctr::callOk(MenuItem*) {
    MenuLayerBase::playClick();
    setIsVisibleButton(lesson::kNone);
    stepNext();
}

// The bar reports an item use the screen accepted; only the step that points at the item moves on.
void Tutorial_Ctr::itemUsed() {
    const lesson::Step* step = currentStep();
    if (step && step->form == lesson::StepForm::PointAtItem) {
        callNext(nullptr);
    }
}

// Leaves for the lesson list, but not while the item popup is open.
void Tutorial_Ctr::callBack(MenuItem*) {
    GameScreen* screen = GameScreen::shared();
    if (screen && screen->itemPopupOpen()) {
        return;
    }
    MenuLayerBase::playClick();
    retain();  // the menu scene switch may let go of the game screen's children
    if (const auto& leave = GameOverlays::shared().leaveToMenu) {
        leave(kMenuPageTutorial);
    }
    // The hook may already have detached this node, so the parent is checked again.
    if (getParent()) {
        removeFromParent();
    }
    // Must stay last: this may drop the final reference, after which no member may be used.
    release();
}

// Resets all seven arrows and then highlights the pressed one, whose word and text replace the
// title and the step text.
void Tutorial_Ctr::callUIbutton(MenuItem* item) {
    MenuLayerBase::playClick();
    for (int i = 0; i < 7; ++i) {
        MenuItemSprite* button = interfaceButtons_[i];
        // The cast holds because init gives these buttons plain sprites as their pictures.
        auto* picture = static_cast<Sprite*>(button->getNormalImage());
        button->stopAllActions();
        // The bobbing uses relative moves, so an arrow stopped halfway would keep its offset and
        // wander further with each press if it were not put back.
        button->setPosition(fccpx2(kInterface[i].place.x, kInterface[i].place.y));
        if (button != item) {
            picture->setDisplayFrameName("tutorial_UI_Button.png");
            continue;
        }
        picture->setDisplayFrameName("tutorial_UI_Button_ON.png");
        title_->setString(text(kInterface[i].wordKey));
        showStepText(kInterface[i].textKey);
        button->runAction(RepeatForever::create(
            Sequence::create(EaseExponentialOut::create(MoveBy::create(0.5f, kInterface[i].there)),
                             EaseExponentialOut::create(MoveBy::create(0.5f, kInterface[i].back)))));
    }
}
