/*
 * Hooks the desktop keys to the director's dispatcher before the wrapped application launches.
 */
#include "KeyboardPlay.h"

#include "engine/scene/Director.h"

bool KeyboardPlay::applicationDidFinishLaunching() {
    keys_.install(engine::Director::shared().getKeyDispatcher());
    return AppDelegateDecorator::applicationDidFinishLaunching();
}
