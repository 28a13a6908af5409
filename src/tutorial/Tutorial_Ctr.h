#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "screen/GameOverlays.h"
#include "tutorial/LessonScript.h"

namespace engine {
class Action;
class FiniteTimeAction;
class Menu;
class MenuItem;
class MenuItemSprite;
class Node;
class Sprite;
class TextLabel;
class Touch;
}  // namespace engine

// Runs one tutorial lesson above the game screen: plays its steps one by one (title, step text,
// finger and marker), shows Next and Exit where the step puts them, and passes the one touch a
// step expects to the game body as an ordinary selection. Every other touch is ignored.
class Tutorial_Ctr : public TutorialHooks {
public:
    static Tutorial_Ctr* create(int lesson);
    bool init(int lesson);

    void start() override;
    void itemUsed() override;

    void onEnter() override;
    void onExit() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;

    // Button answers.
    void callNext(engine::MenuItem* item);
    void callOk(engine::MenuItem* item);
    void callBack(engine::MenuItem* item);
    void callUIbutton(engine::MenuItem* item);

    int lesson() const { return lesson_; }
    int step() const { return step_; }
    bool stepPending() const { return stepPending_; }
    // The step's text has appeared and the step waits for its input.
    bool stepShown() const { return stepShown_; }
    engine::TextLabel* titleLabel() const { return title_; }
    engine::TextLabel* stepTextLabel() const { return stepText_; }
    engine::Sprite* finger() const { return finger_; }
    engine::Sprite* arrows() const { return arrows_; }
    engine::Sprite* hintMarker() const { return marker_; }
    engine::TextLabel* hintCaption() const { return caption_; }
    engine::MenuItemSprite* exitButton() const { return exit_; }
    engine::MenuItemSprite* okButton() const { return ok_; }
    engine::MenuItemSprite* nextButton() const { return next_; }

private:
    Tutorial_Ctr() = default;

    // The frame routine: plays the pending step once.
    void lessonLoop(float dt);
    void playStep(const lesson::Step& step);
    void applyBoard(const lesson::Step& step);
    const lesson::Step* currentStep() const;

    // Step presentation.
    void act_TutorialTitle(const std::string& text);
    void act_TutorialTitleEnd();
    void act_stepText(int step, float delay);
    void act_stepTextEnd();
    void showStepText(const char* key);
    void setIsVisibleButton(int code);
    int getStepButton() const;
    void stepNext();
    void spriteInit();
    void act_backImageOn();
    std::string titleText(const lesson::Step& step) const;

    // Pointing.
    void actHint(lesson::Cell cell, bool withFinger);
    void actHintCGPos(float x, float y);
    void fingerAtc(lesson::Cell cell, float delay, float hold);
    void moveSprite(engine::Node* node, lesson::Cell cell);
    void pointAct();
    void setSubTextPos();

    // The board touch the current step waits for.
    void tryTouch(engine::Point viewPoint, bool moved);
    void showCaption(const char* key);
    engine::MenuItemSprite* makeButton(const char* captionKey,
                                       void (Tutorial_Ctr::*answer)(engine::MenuItem*), float x, float y);

    int lesson_ = 0;
    int step_ = 0;
    bool stepPending_ = false;
    bool stepShown_ = false;
    bool dragArmed_ = false;
    bool started_ = false;
    engine::Sprite* band_ = nullptr;
    engine::TextLabel* title_ = nullptr;
    engine::TextLabel* stepText_ = nullptr;
    engine::Sprite* finger_ = nullptr;
    engine::Sprite* arrows_ = nullptr;
    engine::Sprite* marker_ = nullptr;
    engine::TextLabel* caption_ = nullptr;
    engine::Menu* buttons_ = nullptr;
    engine::MenuItemSprite* exit_ = nullptr;
    engine::MenuItemSprite* ok_ = nullptr;
    engine::MenuItemSprite* next_ = nullptr;
    engine::MenuItemSprite* interfaceButtons_[7] = {};
};
