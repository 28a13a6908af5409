/*
 * Wraps another application and connects key input just before that application's own launch runs.
 */
#include "KeyboardPlay.h"

#include "engine/scene/Director.h"
#include "overlays/MenuLayerOnGame.h"
#include "screen/GameOverlays.h"

namespace {

// Looked up anew on each call, so the cursor's callbacks keep no pointer to a bar; null when the
// global holds none or one of another class.
MenuLayerOnGame* bar() {
    return dynamic_cast<MenuLayerOnGame*>(g_InGameBar);
}

}  // namespace

KeyboardPlay::KeyboardPlay(engine::AppDelegate& app)
    : app_(app),
      cursor_(
          {.hint = [] { return bar() ? static_cast<engine::MenuItem*>(bar()->hintButton()) : nullptr; },
           .pause = [] { return bar() ? static_cast<engine::MenuItem*>(bar()->menuButton()) : nullptr; }}) {}

bool KeyboardPlay::applicationDidFinishLaunching() {
    engine::KeyDispatcher& keys = engine::Director::shared().getKeyDispatcher();
    keys.addDelegate(&cursor_);
    keys.setFallback(&menus_);
    return app_.applicationDidFinishLaunching();
}
