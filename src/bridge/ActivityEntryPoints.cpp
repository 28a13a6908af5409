#include "bridge/ActivityEntryPoints.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "bridge/ActivityHost.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/core/FileUtils.h"

namespace {

// The activity's key codes for the two keys the game answers.
constexpr jint kKeyCodeBack = 4;
constexpr jint kKeyCodeMenu = 82;

// Initialised with a constant, which happens before any dynamic initialiser runs. A maker
// installed from another file's static initialiser is therefore not overwritten by this null.
ActivityHost::Maker g_maker = nullptr;

// The activity calls in from its rendering thread; a call from any other thread at the same time
// waits for the running one, so the game only ever runs on one thread at a time. Recursive, for a
// call that reaches the activity and comes back in.
std::unique_lock<std::recursive_mutex> oneCallAtATime() {
    static std::recursive_mutex entry;
    return std::unique_lock<std::recursive_mutex>(entry);
}

// Copies a Java string into a std::string in JNI's modified UTF-8. A null string gives nullopt,
// which callers can tell from an empty one.
std::optional<std::string> textOf(JNIEnv* env, jstring text) {
    if (!text) {
        return std::nullopt;
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        return std::nullopt;  // out of memory: an exception is pending for the caller's Java side
    }
    std::string value = chars;
    // The characters are borrowed from the JVM and must be given back; value holds its own copy by
    // now.
    env->ReleaseStringUTFChars(text, chars);
    return value;
}

// The pointers of one move or cancel event, as far as all three arrays reach.
struct Pointers {
    std::vector<jint> ids;
    std::vector<jfloat> xs;
    std::vector<jfloat> ys;
};

// Copies the three parallel arrays up to the shortest of them, so that one index is valid in all
// three: lengths 3, 2 and 2 give two pointers. A null or empty array gives none. The null test
// comes first because GetArrayLength may not be called on null.
Pointers pointersOf(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    Pointers pointers;
    if (!ids || !xs || !ys) {
        return pointers;
    }
    const jsize count =
        std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    if (count <= 0) {
        return pointers;
    }
    const auto n = static_cast<size_t>(count);
    pointers.ids.resize(n);
    pointers.xs.resize(n);
    pointers.ys.resize(n);
    env->GetIntArrayRegion(ids, 0, count, pointers.ids.data());
    env->GetFloatArrayRegion(xs, 0, count, pointers.xs.data());
    env->GetFloatArrayRegion(ys, 0, count, pointers.ys.data());
    return pointers;
}

}  // namespace

// Has to run before the first call of shared(), which reads the maker once; a maker installed
// later has no effect.
bool ActivityHost::installMaker(Maker maker) {
    g_maker = maker;
    return true;
}

// The static's initialiser runs at the first call only. Its result is kept even when it is null,
// so a process that asked before a maker was installed stays without a host.
ActivityHost* ActivityHost::shared() {
    // Made once and never destroyed: the process ends with the activity, and the order in which
    // the engine's singletons would go at exit is not one the game can be taken down in.
    static ActivityHost* host = g_maker ? g_maker().release() : nullptr;
    return host;
}

extern "C" {

JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeSetLanguage(JNIEnv* env, jclass,
                                                                                          jstring code) {
    const auto serialised = oneCallAtATime();
    if (const auto value = textOf(env, code)) {
        engine::setDeviceLanguage(*value);
    }
}

JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeSetFilesDir(JNIEnv* env, jclass,
                                                                                          jstring path) {
    const auto serialised = oneCallAtATime();
    const auto value = textOf(env, path);
    if (!value || value->empty()) {
        return;
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setWritablePath(*value);
    // Only this process writes into the application's files directory: what a write cut short by
    // a crash left there can go.
    files.removeLeftoverTemporaries(files.writablePath());
}

JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeSetAssetRoot(JNIEnv* env,
                                                                                           jclass,
                                                                                           jstring path) {
    const auto serialised = oneCallAtATime();
    const auto value = textOf(env, path);
    if (value && !value->empty()) {
        engine::FileUtils::shared().setAssetRoot(*value);
    }
}

JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeInit(JNIEnv*, jclass,
                                                                                   jint width, jint height) {
    const auto serialised = oneCallAtATime();
    if (ActivityHost* host = ActivityHost::shared()) {
        host->surfaceReady(width, height);
    }
}

JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeRender(JNIEnv*, jclass,
                                                                                     jfloat seconds) {
    const auto serialised = oneCallAtATime();
    if (ActivityHost* host = ActivityHost::shared()) {
        host->frame(seconds);
    }
}

JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass,
                                                                                           jint id, jfloat x,
                                                                                           jfloat y) {
    const auto serialised = oneCallAtATime();
    if (ActivityHost* host = ActivityHost::shared()) {
        host->touchDown(id, x, y);
    }
}

JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass,
                                                                                         jint id, jfloat x,
                                                                                         jfloat y) {
    const auto serialised = oneCallAtATime();
    if (ActivityHost* host = ActivityHost::shared()) {
        host->touchUp(id, x, y);
    }
}

JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeTouchesMove(JNIEnv* env, jclass,
                                                                                          jintArray ids,
                                                                                          jfloatArray xs,
                                                                                          jfloatArray ys) {
    const auto serialised = oneCallAtATime();
    ActivityHost* host = ActivityHost::shared();
    if (!host) {
        return;
    }
    const Pointers pointers = pointersOf(env, ids, xs, ys);
    for (size_t i = 0; i < pointers.ids.size(); ++i) {
        host->touchMove(pointers.ids[i], pointers.xs[i], pointers.ys[i]);
    }
}

JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeTouchesCancel(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    const auto serialised = oneCallAtATime();
    ActivityHost* host = ActivityHost::shared();
    if (!host) {
        return;
    }
    for (const jint id : pointersOf(env, ids, xs, ys).ids) {
        host->touchCancel(id);
    }
}

JNIEXPORT jboolean JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeKeyDown(JNIEnv*, jclass,
                                                                                          jint keyCode) {
    const auto serialised = oneCallAtATime();
    if (keyCode != kKeyCodeBack && keyCode != kKeyCodeMenu) {
        return JNI_FALSE;  // the activity handles the key itself
    }
    if (ActivityHost* host = ActivityHost::shared()) {
        if (keyCode == kKeyCodeBack) {
            host->backKey();
        } else {
            host->menuKey();
        }
    }
    return JNI_TRUE;
}

JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    const auto serialised = oneCallAtATime();
    if (ActivityHost* host = ActivityHost::shared()) {
        host->enterBackground();
    }
}

JNIEXPORT void JNICALL Java_com_Quillfen_SWSingle_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    const auto serialised = oneCallAtATime();
    if (ActivityHost* host = ActivityHost::shared()) {
        host->enterForeground();
    }
}

}  // extern "C"
