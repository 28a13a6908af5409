/*
 * Turns test gestures into JNI calls on static Java methods, from a JVM that start() creates
 * inside the test process. start() must succeed first, since it fills the environment pointer and
 * the three class references the other methods use, and that pointer is valid only on the thread
 * that called it. Gestures convert view positions to surface pixels, pack them as jvalue arguments
 * and go through call(), which looks the method up by name and signature. Failures on the Java
 * side do not interrupt a session; noException() records them in a flag that the session can check
 * at its end.
 */
#include "ActivityDriver.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr const char* kRendererClass = "com/Quillfen/SWSingle/engine/EngineRenderer";
constexpr const char* kByteStoreClass = "com/Quillfen/SWSingle/StonewrightPuzzle";
constexpr const char* kActivityClass = "com/Quillfen/SWSingle/engine/EngineActivity";

// The view of the high-resolution sheet, fitted into the surface: 2.25 surface pixels per view
// pixel, with bars of 150 pixels above and below.
constexpr float kViewWidth = 480.f;
constexpr float kViewHeight = 720.f;
constexpr float kScale = ActivityDriver::kSurfaceWidth / kViewWidth;
constexpr float kTop = (ActivityDriver::kSurfaceHeight - kViewHeight * kScale) / 2.f;

// FindClass gives a local reference, so it is exchanged for a global one that stays valid across
// later calls until it is deleted. A class that cannot be found gives nullptr.
jclass globalClass(JNIEnv* env, const char* path) {
    jclass local = env->FindClass(path);
    if (!local) {
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// A jvalue is a union and the JNI "A" calls read it by the method's signature without converting,
// so the member set must match the letter there: i for I, f for F, l for objects and arrays.
jvalue intValue(jint i) {
    jvalue v;
    v.i = i;
    return v;
}

jvalue floatValue(jfloat f) {
    jvalue v;
    v.f = f;
    return v;
}

jvalue objectValue(jobject o) {
    jvalue v;
    v.l = o;
    return v;
}

}  // namespace

bool ActivityDriver::start(std::string& error) {
    // Both strings must outlive JNI_CreateJavaVM, because the option table holds pointers into
    // their buffers.
    std::string classPath = "-Djava.class.path=" SW_TEST_JAVA_CLASSES;
    std::string libraryPath = "-Djava.library.path=" SW_TEST_LIBRARY_DIR;
    JavaVMOption options[] = {
        {classPath.data(), nullptr},
        {libraryPath.data(), nullptr},
        // Checked JNI holds the library's entry points to the rules of the interface.
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-Xmx256m"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    // With JNI_FALSE an option the JVM does not know makes its creation fail instead of being
    // skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) {
        error = "cannot create the JVM";
        return false;
    }
    env_ = static_cast<JNIEnv*>(env);
    // Loading the renderer class loads the library.
    renderer_ = globalClass(env_, kRendererClass);
    byteStore_ = globalClass(env_, kByteStoreClass);
    activity_ = globalClass(env_, kActivityClass);
    if (!renderer_ || !byteStore_ || !activity_ || !noException()) {
        error = "the activity's classes or the library did not load";
        return false;
    }
    return true;
}

// The flag is never reset: after one exception every later call returns false, even though that
// exception has been cleared. A check at the end of a session thus still sees a failure from its
// beginning.
bool ActivityDriver::noException() {
    if (env_->ExceptionCheck()) {
        env_->ExceptionDescribe();  // also clears it
        exception_ = true;
    }
    return !exception_;
}

// A missing class or method leaves a Java exception pending, which noException() then records, so
// a failed lookup does not pass for a finished run.
void ActivityDriver::fromThreads(int threads, int rounds) {
    jclass many = env_->FindClass("com/Quillfen/SWSingle/engine/ManyThreads");
    jmethodID run = many ? env_->GetStaticMethodID(many, "run", "(II)V") : nullptr;
    if (run) {
        env_->CallStaticVoidMethod(many, run, static_cast<jint>(threads), static_cast<jint>(rounds));
    }
    noException();
    if (many) {
        env_->DeleteLocalRef(many);
    }
}

void ActivityDriver::call(const char* name, const char* signature, const jvalue* args) {
    jmethodID method = env_->GetStaticMethodID(renderer_, name, signature);
    // A wrong name or signature leaves NoSuchMethodError pending; recording it is the only sign
    // the caller gets, as nothing is returned.
    if (!method) {
        noException();
        return;
    }
    env_->CallStaticVoidMethodA(renderer_, method, args);
    noException();
}

void ActivityDriver::launch(const std::string& filesDir) {
    jstring language = env_->NewStringUTF("en");
    jstring files = env_->NewStringUTF(filesDir.c_str());
    jstring assets = env_->NewStringUTF(SW_TEST_ASSET_DIR);
    const jvalue languageArg = objectValue(language), filesArg = objectValue(files),
                 assetsArg = objectValue(assets);
    call("nativeSetLanguage", "(Ljava/lang/String;)V", &languageArg);
    call("nativeSetFilesDir", "(Ljava/lang/String;)V", &filesArg);
    call("nativeSetAssetRoot", "(Ljava/lang/String;)V", &assetsArg);
    // This thread runs native code outside any Java call, so local references are not released by
    // a return to Java and have to be deleted by hand.
    env_->DeleteLocalRef(language);
    env_->DeleteLocalRef(files);
    env_->DeleteLocalRef(assets);
    surface();
}

void ActivityDriver::surface(int width, int height) {
    const jvalue size[] = {intValue(width), intValue(height)};
    call("nativeInit", "(II)V", size);
}

// Game time comes from the count, not from the clock: 240 frames pass 240 steps of 1/60, four
// seconds, however fast they run.
void ActivityDriver::frames(int count) {
    const jvalue step = floatValue(kFrame);
    for (int i = 0; i < count; ++i) {
        call("nativeRender", "(F)V", &step);
    }
}

float ActivityDriver::surfaceX(float viewX) const {
    return viewX * kScale;
}

// The y axis is flipped and the top bar added: view y 432 gives 150 + (720 - 432) * 2.25 = 798,
// and view y 720 gives 150, the lower edge of the top bar.
float ActivityDriver::surfaceY(float viewY) const {
    return kTop + (kViewHeight - viewY) * kScale;
}

void ActivityDriver::touch(const char* name, int id, float viewX, float viewY) {
    const jvalue args[] = {intValue(id), floatValue(surfaceX(viewX)), floatValue(surfaceY(viewY))};
    call(name, "(IFF)V", args);
}

// Moves and cancels take parallel arrays of ids, x and y, unlike the plain values of touch(); here
// each array holds one pointer.
void ActivityDriver::pointers(const char* name, int id, float viewX, float viewY) {
    jintArray ids = env_->NewIntArray(1);
    jfloatArray xs = env_->NewFloatArray(1);
    jfloatArray ys = env_->NewFloatArray(1);
    const jfloat x = surfaceX(viewX), y = surfaceY(viewY);
    env_->SetIntArrayRegion(ids, 0, 1, &id);
    env_->SetFloatArrayRegion(xs, 0, 1, &x);
    env_->SetFloatArrayRegion(ys, 0, 1, &y);
    const jvalue args[] = {objectValue(ids), objectValue(xs), objectValue(ys)};
    call(name, "([I[F[F)V", args);
    env_->DeleteLocalRef(ids);
    env_->DeleteLocalRef(xs);
    env_->DeleteLocalRef(ys);
}

void ActivityDriver::tap(float viewX, float viewY) {
    touch("nativeTouchesBegin", 0, viewX, viewY);
    frames(1);
    touch("nativeTouchesEnd", 0, viewX, viewY);
    frames(1);
}

void ActivityDriver::drag(float fromX, float fromY, float toX, float toY) {
    touch("nativeTouchesBegin", 0, fromX, fromY);
    frames(1);
    // The four moves end exactly on the target: from x 100 to 180 they send 120, 140, 160 and 180,
    // with a frame after each, before the pointer goes up there.
    for (int step = 1; step <= 4; ++step) {
        const float t = static_cast<float>(step) / 4.f;
        pointers("nativeTouchesMove", 0, fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
        frames(1);
    }
    touch("nativeTouchesEnd", 0, toX, toY);
    frames(1);
}

void ActivityDriver::pressAndCancel(float viewX, float viewY) {
    touch("nativeTouchesBegin", 0, viewX, viewY);
    frames(1);
    pointers("nativeTouchesCancel", 0, viewX, viewY);
    frames(1);
}

// Needs its own call because it returns a value. False means either that the key was not taken or
// that the method was missing; only the latter is recorded as an exception.
bool ActivityDriver::keyDown(int keyCode) {
    jmethodID method = env_->GetStaticMethodID(renderer_, "nativeKeyDown", "(I)Z");
    if (!method) {
        noException();
        return false;
    }
    const jvalue code = intValue(keyCode);
    const bool taken = env_->CallStaticBooleanMethodA(renderer_, method, &code) == JNI_TRUE;
    noException();
    frames(1);
    return taken;
}

void ActivityDriver::sendText(const char* method, const char* text) {
    // A null text stays a null reference, while "" becomes a real, empty Java string.
    jstring value = text ? env_->NewStringUTF(text) : nullptr;
    const jvalue arg = objectValue(value);
    call(method, "(Ljava/lang/String;)V", &arg);
    if (value) {
        env_->DeleteLocalRef(value);
    }
}

// Each array takes its length from its own vector, so the three may disagree, and an empty vector
// gives an array of length zero rather than null. The coordinates go out as given, without the
// conversion from view to surface pixels.
void ActivityDriver::sendPointers(const char* method, const std::vector<jint>* ids,
                                  const std::vector<jfloat>* xs, const std::vector<jfloat>* ys) {
    jintArray idArray = nullptr;
    if (ids) {
        idArray = env_->NewIntArray(static_cast<jsize>(ids->size()));
        env_->SetIntArrayRegion(idArray, 0, static_cast<jsize>(ids->size()), ids->data());
    }
    jfloatArray arrays[2] = {nullptr, nullptr};
    const std::vector<jfloat>* values[2] = {xs, ys};
    for (int i = 0; i < 2; ++i) {
        if (values[i]) {
            arrays[i] = env_->NewFloatArray(static_cast<jsize>(values[i]->size()));
            env_->SetFloatArrayRegion(arrays[i], 0, static_cast<jsize>(values[i]->size()), values[i]->data());
        }
    }
    const jvalue args[] = {objectValue(idArray), objectValue(arrays[0]), objectValue(arrays[1])};
    call(method, "([I[F[F)V", args);
    // The casts give the braced list one element type, as the array reference types differ in C++.
    for (jobject array :
         {static_cast<jobject>(idArray), static_cast<jobject>(arrays[0]), static_cast<jobject>(arrays[1])}) {
        if (array) {
            env_->DeleteLocalRef(array);
        }
    }
}

void ActivityDriver::pause() {
    call("nativeOnPause", "()V");
}

void ActivityDriver::resume() {
    call("nativeOnResume", "()V");
}

// A missing field gives -1, which keeps it apart from a counter still at 0.
int ActivityDriver::engineActivityCount(const char* field) {
    jfieldID id = env_->GetStaticFieldID(activity_, field, "I");
    if (!id) {
        noException();
        return -1;
    }
    return env_->GetStaticIntField(activity_, id);
}

std::optional<std::string> ActivityDriver::stored(const char* key) {
    jmethodID load = env_->GetStaticMethodID(byteStore_, "loadGameData", "(Ljava/lang/String;)[B");
    jstring name = env_->NewStringUTF(key);
    auto bytes = static_cast<jbyteArray>(env_->CallStaticObjectMethod(byteStore_, load, name));
    env_->DeleteLocalRef(name);
    if (!noException() || !bytes) {
        return std::nullopt;
    }
    // The length comes from the Java array, so zero bytes inside the data survive, and an empty
    // array gives an empty string, not nullopt.
    std::string out(static_cast<size_t>(env_->GetArrayLength(bytes)), '\0');
    env_->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    env_->DeleteLocalRef(bytes);
    return out;
}

// Writes straight into the Java store without going through the library, so a session can put
// saved bytes back before launch().
void ActivityDriver::store(const char* key, const std::string& bytes) {
    jmethodID put = env_->GetStaticMethodID(byteStore_, "put", "(Ljava/lang/String;[B)V");
    jstring name = env_->NewStringUTF(key);
    jbyteArray array = env_->NewByteArray(static_cast<jsize>(bytes.size()));
    env_->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                             reinterpret_cast<const jbyte*>(bytes.data()));
    env_->CallStaticVoidMethod(byteStore_, put, name, array);
    noException();
    env_->DeleteLocalRef(name);
    env_->DeleteLocalRef(array);
}
