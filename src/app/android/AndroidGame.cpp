#include "AndroidGame.h"

#include <memory>

#include "ProductIdentity.h"

namespace {

std::unique_ptr<ActivityHost> makeGame() {
    engine::setAppIdentity(productIdentity());
    return std::make_unique<AndroidGame>();
}

// Installed when the activity loads the library, before its first call.
[[maybe_unused]] const bool g_installed = ActivityHost::installMaker(&makeGame);

}  // namespace

void AndroidGame::surfaceReady(int width, int height) {
    if (host_.surfaceReady(width, height) == engine::EmbeddedHost::Surface::ContextRecreated) {
        // The stored progress is read again and the textures made again; the running view keeps
        // its scale.
        GameApplication::graphicsContextRecreated();
    }
}
