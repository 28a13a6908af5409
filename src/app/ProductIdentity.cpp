/*
 * Fills the identity by field name; a field not named here keeps its default.
 */
#include "ProductIdentity.h"

engine::AppIdentity productIdentity() {
    return {.name = "stonewright",
            .title = "Stonewright",
            .activityClassPath = "com/Quillfen/SWSingle/engine/EngineActivity",
            .loadingPicture = "loading.png",
            .windowIcon = "icon.png"};
}
