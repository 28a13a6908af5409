/*
 * Stores a factory that turns a lesson number into a Tutorial_Ctr, or null.
 */
#include "tutorial/TutorialRegistration.h"

#include "screen/GameOverlays.h"
#include "tutorial/Tutorial_Ctr.h"

void registerTutorial() {
    GameOverlays::shared().makeTutorial = [](int lesson) -> TutorialHooks* {
        return Tutorial_Ctr::create(lesson);
    };
}
