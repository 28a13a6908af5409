#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

// Plays the Android activity towards libstonewright.so in a JVM of this process: it calls the native
// methods of our EngineRenderer class (which loads the library) and reads the activity's side, the
// byte store and the engine activity's counters. Positions are given in view pixels of the game's
// 480 x 720 view (origin bottom left, as the game's design places its buttons) and sent as the
// activity would, in pixels of a taller surface with the origin at the top left.
//
// One driver per process: a JVM cannot be started twice in one process.
class ActivityDriver {
public:
    static constexpr int kSurfaceWidth = 1080;
    static constexpr int kSurfaceHeight = 1920;
    static constexpr float kFrame = 1.f / 60.f;

    // Starts the JVM with the test classes and the library's folder; false with the reason.
    bool start(std::string& error);

    // The activity's start: language, files directory, asset root, then the surface.
    void launch(const std::string& filesDir);
    void surface(int width = kSurfaceWidth, int height = kSurfaceHeight);
    void frames(int count);

    void tap(float viewX, float viewY);
    // Down at one point, moved to the other over a few frames, up there.
    void drag(float fromX, float fromY, float toX, float toY);
    // Down, then the system takes the pointer away.
    void pressAndCancel(float viewX, float viewY);
    bool keyDown(int keyCode);
    // What a careless activity might send: a text method given null (nullptr) or any text, and a
    // move or cancel whose arrays are null (nullptr) or of different lengths.
    void sendText(const char* method, const char* text);
    void sendPointers(const char* method, const std::vector<jint>* ids, const std::vector<jfloat>* xs,
                      const std::vector<jfloat>* ys);
    void pause();
    void resume();
    // Frames, touches, keys and the life cycle from several threads at once, rounds each.
    void fromThreads(int threads, int rounds);

    int engineActivityCount(const char* field);
    // What the byte store holds under a key (loadGameData), or nothing for null.
    std::optional<std::string> stored(const char* key);
    void store(const char* key, const std::string& bytes);
    // True once no Java exception is pending; one that is gets described on stderr.
    bool noException();

private:
    // A static void method of the renderer class with these arguments.
    void call(const char* name, const char* signature, const jvalue* args = nullptr);
    void touch(const char* name, int id, float viewX, float viewY);
    void pointers(const char* name, int id, float viewX, float viewY);
    float surfaceX(float viewX) const;
    float surfaceY(float viewY) const;

    JNIEnv* env_ = nullptr;
    jclass renderer_ = nullptr;  // global references
    jclass byteStore_ = nullptr;
    jclass activity_ = nullptr;
    bool exception_ = false;
};
