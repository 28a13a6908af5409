#pragma once

namespace engine {

// The static methods of the engine's activity base class that the game calls. The class is the one
// the application names (AppIdentity::activityClassPath); no name, a missing class or a missing
// method makes each call a no-op.
class EngineActivity {
public:
    // Takes the activity's loading picture away ("endLoadingImageStatic", "()V").
    static bool endLoadingImage();
    // Ends the application ("quitApplication", "()V").
    static bool quitApplication();
};

}  // namespace engine
