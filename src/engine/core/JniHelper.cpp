#include "engine/core/JniHelper.h"

namespace engine {

namespace {

JavaVM* g_vm = nullptr;

// Detaches the calling thread from the VM when the thread ends, if env() attached it: a thread
// that ends attached stays behind in the VM as a live Java thread.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) {
            vm->DetachCurrentThread();
        }
    }
};
thread_local AttachedThread t_attached;

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    g_vm = vm;
}

JavaVM* JniHelper::javaVM() {
    return g_vm;
}

JNIEnv* JniHelper::env() {
    if (!g_vm) {
        return nullptr;
    }
    void* env = nullptr;
    const jint state = g_vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    if (state == JNI_EDETACHED && g_vm->AttachCurrentThread(&env, nullptr) == JNI_OK) {
        t_attached.vm = g_vm;
        return static_cast<JNIEnv*>(env);
    }
    return nullptr;
}

bool JniHelper::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature) {
    info = JniMethodInfo{};
    JNIEnv* env = JniHelper::env();
    if (!env) {
        return false;
    }
    jclass cls = env->FindClass(classPath);
    if (!cls) {
        clearException(env);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        clearException(env);
        env->DeleteLocalRef(cls);
        return false;
    }
    info = JniMethodInfo{env, cls, method};
    return true;
}

}  // namespace engine

// Called by the VM when the activity loads the native library.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}
