#pragma once

#include <jni.h>

namespace engine {

// A static Java method found by JniHelper, with the environment of the calling thread.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;  // a local reference: release it with env->DeleteLocalRef
    jmethodID methodID = nullptr;
};

// Holds the process's Java VM and finds static Java methods for the calls into the activity. With
// no VM every look-up fails, so every activity call becomes a no-op.
class JniHelper {
public:
    // Set by JNI_OnLoad when the activity loads the library, or by a host that created a VM.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();
    // The calling thread's environment, attaching the thread to the VM when needed (and detaching it
    // again when the thread ends); null without VM.
    static JNIEnv* env();
    // Looks up the class (path with slashes) and its static method. On failure any pending Java
    // exception is cleared, nothing is held, and the answer is false.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature);
    // Clears a pending Java exception; true when there was one.
    static bool clearException(JNIEnv* env);
};

}  // namespace engine
