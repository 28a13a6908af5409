#pragma once

namespace engine {

// The static methods of the engine's activity base class that the game calls; a missing class or
// method makes each call a no-op.
class EngineActivity {
public:
    static constexpr const char* kClassPath = "com/Quillfen/SWSingle/engine/EngineActivity";

    // Takes the activity's loading picture away ("endLoadingImageStatic", "()V").
    static bool endLoadingImage();
    // Ends the application ("quitApplication", "()V").
    static bool quitApplication();
};

}  // namespace engine
