/*
 * Starts one JVM inside the test process on first use and wraps the Java test classes in plain C++
 * helpers. The helpers share one path: take the environment from TestJvmEnv, look up a class, call
 * a static method or touch a static field, and drop the local references. That environment belongs
 * to the thread that first asked for it, so the helpers must be called from that thread. What the
 * JVM prints is gathered in one string, which the tests search for warnings of checked JNI.
 */
#include "TestJvm.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/core/AppIdentity.h"
#include "engine/core/JniHelper.h"

namespace {

constexpr const char* kEngineActivityClass = "com/Quillfen/SWSingle/engine/EngineActivity";

// Grows for the life of the process and is never emptied, so a warning raised in one test is still
// found by a later one.
std::string g_messages;

// Takes the place of the JVM's own vfprintf. The stream is ignored, and a message longer than 1023
// characters is cut in the log, though the full length is returned as vfprintf would.
jint CaptureMessage(FILE*, const char* format, va_list args) {
    char buffer[1024];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    g_messages += buffer;
    return n;
}

JNIEnv* CreateJvm() {
    // The path must be final before the options are built: they keep a pointer into this string,
    // and a later assignment could leave it dangling.
    std::string classPath = "-Djava.class.path=" SW_TEST_JAVA_CLASSES;
    if (std::getenv("SW_BRIDGE_WITHOUT_CLASSES")) {
        // A class path that leads nowhere: the JVM runs, the activity's classes are not there.
        classPath = "-Djava.class.path=" SW_TEST_JAVA_CLASSES "/absent";
    }
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        // Checked JNI reports, among others, local references that pile up in a frame.
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        // Keep the JVM's hands off the signals the tests and the sanitizer-free build rely on.
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-Xmx256m"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureMessage)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    // An option this JVM does not know makes creation fail instead of being dropped silently,
    // which matters for -Xcheck:jni as the tests rely on its warnings.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) {
        std::fprintf(stderr, "cannot create the JVM\n");
        std::abort();
    }
    // The bridge code reaches Java through this VM, so it is registered before TestJvmEnv returns
    // to a test.
    engine::JniHelper::setJavaVM(vm);
    // As the application does at start-up: it names the activity class the engine calls.
    engine::AppIdentity identity;
    identity.activityClassPath = kEngineActivityClass;
    engine::setAppIdentity(identity);
    return static_cast<JNIEnv*>(env);
}

// Test helpers check for exceptions after each call, as checked JNI asks of every native caller.
void Check(JNIEnv* env) {
    // An exception in a helper means the test set-up itself is broken, so the process stops with
    // the Java trace instead of going on with a wrong state.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        std::abort();
    }
}

// Returns a local reference that the caller must delete. A class that cannot be found ends the
// process.
jclass Class(JNIEnv* env, const char* path) {
    jclass cls = env->FindClass(path);
    if (!cls) {
        env->ExceptionDescribe();
        std::abort();
    }
    return cls;
}

}  // namespace

JNIEnv* TestJvmEnv() {
    // The static makes the JVM start once, at the first call; later calls return the same pointer.
    static JNIEnv* env = CreateJvm();
    return env;
}

std::string TestJvmMessages() {
    return g_messages;
}

namespace {

// What a static method of a test class without arguments returns as a string.
std::string StaticString(const char* classPath, const char* method) {
    JNIEnv* env = TestJvmEnv();
    jclass cls = Class(env, classPath);
    auto text = static_cast<jstring>(
        env->CallStaticObjectMethod(cls, env->GetStaticMethodID(cls, method, "()Ljava/lang/String;")));
    Check(env);
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // Copied before the characters are released. A zero character inside the text would not cut it
    // short, since JNI encodes it as two non-zero bytes.
    std::string result = chars;
    env->ReleaseStringUTFChars(text, chars);
    // Native code that is not called from Java has no return that would free its local references,
    // so they are deleted by hand; otherwise they pile up and checked JNI warns.
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
    return result;
}

}  // namespace

std::string TakeLeaderboardCalls() {
    return StaticString("com/Quillfen/SWSingle/StaticLeaderBoardClient", "takeCalls");
}

std::string TakeSharedTexts() {
    return StaticString("com/Quillfen/SWSingle/StonewrightPuzzle", "takeShared");
}

void ClearActivityStore() {
    JNIEnv* env = TestJvmEnv();
    jclass cls = Class(env, "com/Quillfen/SWSingle/StonewrightPuzzle");
    env->CallStaticVoidMethod(cls, env->GetStaticMethodID(cls, "clear", "()V"));
    Check(env);
    env->DeleteLocalRef(cls);
}

// Writes to the store directly, past the bridge, so a test can plant entries of a length or
// content that a normal save would not produce.
void PutActivityBytes(const char* key, const std::string& bytes) {
    JNIEnv* env = TestJvmEnv();
    jclass cls = Class(env, "com/Quillfen/SWSingle/StonewrightPuzzle");
    jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                            reinterpret_cast<const jbyte*>(bytes.data()));
    jstring jkey = env->NewStringUTF(key);
    env->CallStaticVoidMethod(cls, env->GetStaticMethodID(cls, "put", "(Ljava/lang/String;[B)V"), jkey,
                              array);
    Check(env);
    env->DeleteLocalRef(jkey);
    env->DeleteLocalRef(array);
    env->DeleteLocalRef(cls);
}

int EngineActivityCount(const char* field) {
    JNIEnv* env = TestJvmEnv();
    jclass cls = Class(env, kEngineActivityClass);
    const int count = env->GetStaticIntField(cls, env->GetStaticFieldID(cls, field, "I"));
    env->DeleteLocalRef(cls);
    return count;
}

// The switch stays as set until the next call, so a test that turns it on has to turn it off
// again.
void SetJavaThrowing(const char* classPath, bool throwing) {
    JNIEnv* env = TestJvmEnv();
    jclass cls = Class(env, classPath);
    env->SetStaticBooleanField(cls, env->GetStaticFieldID(cls, "throwing", "Z"),
                               throwing ? JNI_TRUE : JNI_FALSE);
    Check(env);
    env->DeleteLocalRef(cls);
}

int JavaThreadCount() {
    JNIEnv* env = TestJvmEnv();
    jclass cls = Class(env, "java/lang/Thread");
    // Counts the live threads in the caller's thread group and its subgroups. A native thread
    // attached without a group of its own joins the main group, so one that was never detached
    // would raise the number.
    const int count = env->CallStaticIntMethod(cls, env->GetStaticMethodID(cls, "activeCount", "()I"));
    Check(env);
    env->DeleteLocalRef(cls);
    return count;
}

long JavaHeapInUse() {
    JNIEnv* env = TestJvmEnv();
    jclass systemClass = Class(env, "java/lang/System");
    // Asks for a collection first, so that garbage is not counted as growth. What remains is total
    // minus free: 64 MB with 60 MB free gives 4 MB in use.
    env->CallStaticVoidMethod(systemClass, env->GetStaticMethodID(systemClass, "gc", "()V"));
    Check(env);
    jclass runtimeClass = Class(env, "java/lang/Runtime");
    jobject runtime = env->CallStaticObjectMethod(
        runtimeClass, env->GetStaticMethodID(runtimeClass, "getRuntime", "()Ljava/lang/Runtime;"));
    Check(env);
    const jlong total = env->CallLongMethod(runtime, env->GetMethodID(runtimeClass, "totalMemory", "()J"));
    Check(env);
    const jlong free = env->CallLongMethod(runtime, env->GetMethodID(runtimeClass, "freeMemory", "()J"));
    Check(env);
    env->DeleteLocalRef(runtime);
    env->DeleteLocalRef(runtimeClass);
    env->DeleteLocalRef(systemClass);
    return static_cast<long>(total - free);
}
