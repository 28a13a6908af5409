#pragma once

#include "menukit/MenuLayerBase.h"
#include "tutorial/LessonScript.h"

// Menu page of the six tutorial lessons: choosing one starts it on the game screen.
class LayerTutorial : public MenuLayerBase {
public:
    static LayerTutorial* node();
    bool init();
    void onEnter() override;

    void go_move(engine::MenuItem* item);
    void go_match(engine::MenuItem* item);
    void go_tuple(engine::MenuItem* item);
    void go_combo(engine::MenuItem* item);
    void go_item(engine::MenuItem* item);
    void go_interface(engine::MenuItem* item);
    void callBack(engine::MenuItem* item);

    // The "finished" mark beside lesson i's button.
    engine::Node* finishedMark(int lesson) const { return finishedMarks_[lesson]; }

private:
    LayerTutorial() = default;
    void startLesson(int lesson);

    engine::Node* finishedMarks_[lesson::kLessonCount] = {};
};
