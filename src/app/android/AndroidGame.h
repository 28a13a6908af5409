#pragma once

#include "Startup.h"
#include "bridge/ActivityHost.h"
#include "engine/host/EmbeddedHost.h"
#include "frontend/GameApplication.h"

// The game the Android activity runs: the application with its menus, launched once its essential
// assets have loaded, on the embedded host that the activity's native entry points drive. This is
// the one place the library chooses what it runs.
class AndroidGame final : public ActivityHost {
public:
    AndroidGame() = default;

    void surfaceReady(int width, int height) override;
    void frame(double seconds) override { host_.frame(seconds); }
    void touchDown(int id, float x, float y) override { host_.touchDown(id, x, y); }
    void touchMove(int id, float x, float y) override { host_.touchMove(id, x, y); }
    void touchUp(int id, float x, float y) override { host_.touchUp(id, x, y); }
    void touchCancel(int id) override { host_.touchCancel(id); }
    void backKey() override { host_.key(engine::Key::Back); }
    void menuKey() override { host_.key(engine::Key::Menu); }
    void enterBackground() override { host_.enterBackground(); }
    void enterForeground() override { host_.enterForeground(); }

private:
    GameApplication game_;
    EssentialAssetsFirst app_{game_};
    engine::EmbeddedHost host_{app_};
};
