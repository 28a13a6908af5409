/*
 * Saves and loads byte blocks by key through two static methods of the activity's Java class. Both
 * functions look the method up on each call, copy between native memory and a Java array, clear
 * any Java exception and release their local references before returning.
 */
#include "bridge/ActivityStore.h"

#include <cstring>

#include "engine/core/JniHelper.h"

namespace {

constexpr const char* kStoreClass = "com/Quillfen/SWSingle/StonewrightPuzzle";

}  // namespace

// The Java method takes array, key and length, an order different from this function's own
// parameters.
bool J_saveGameData(const void* bytes, int length, const char* key) {
    engine::JniMethodInfo info;
    if (length < 0 || !engine::JniHelper::getStaticMethodInfo(info, kStoreClass, "saveGameData",
                                                              "([BLjava/lang/String;I)V")) {
        return false;
    }
    JNIEnv* env = info.env;
    jbyteArray array = env->NewByteArray(length);
    jstring jkey = env->NewStringUTF(key);
    if (array && jkey) {
        env->SetByteArrayRegion(array, 0, length, static_cast<const jbyte*>(bytes));
        env->CallStaticVoidMethod(info.classID, info.methodID, array, jkey, static_cast<jint>(length));
    }
    // An out-of-memory or a Java exception in the store must not stay pending in the game thread.
    engine::JniHelper::clearException(env);
    // Local references otherwise last until the native call returns to Java, so they are released
    // by hand.
    if (jkey) {
        env->DeleteLocalRef(jkey);
    }
    if (array) {
        env->DeleteLocalRef(array);
    }
    env->DeleteLocalRef(info.classID);
    return true;
}

bool J_loadGameData(void* buffer, size_t size, const char* key, size_t* storedLength) {
    if (storedLength) {
        *storedLength = 0;
    }
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kStoreClass, "loadGameData",
                                                "(Ljava/lang/String;)[B")) {
        return false;
    }
    JNIEnv* env = info.env;
    bool loaded = false;
    jstring jkey = env->NewStringUTF(key);
    if (jkey) {
        auto array = static_cast<jbyteArray>(env->CallStaticObjectMethod(info.classID, info.methodID, jkey));
        // After an exception the returned reference means nothing, so the load counts as finding
        // no data.
        if (engine::JniHelper::clearException(env)) {
            array = nullptr;
        }
        if (array) {
            const size_t length = static_cast<size_t>(env->GetArrayLength(array));
            // With size 16, a stored array of 40 bytes copies 16 and reports 40, so the caller can
            // see the cut; one of 4 bytes leaves the other 12 untouched.
            const size_t copied = length < size ? length : size;
            env->GetByteArrayRegion(array, 0, static_cast<jsize>(copied), static_cast<jbyte*>(buffer));
            if (storedLength) {
                *storedLength = length;
            }
            env->DeleteLocalRef(array);
            loaded = true;
        }
        env->DeleteLocalRef(jkey);
    }
    engine::JniHelper::clearException(env);
    env->DeleteLocalRef(info.classID);
    return loaded;
}
