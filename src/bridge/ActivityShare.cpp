#include "bridge/ActivityShare.h"

#include "engine/core/JniHelper.h"

namespace {

constexpr const char* kShareClass = "com/Quillfen/SWSingle/StonewrightPuzzle";

}  // namespace

bool J_shareText(const char* text) {
    engine::JniMethodInfo info;
    if (!text ||
        !engine::JniHelper::getStaticMethodInfo(info, kShareClass, "shareText", "(Ljava/lang/String;)V")) {
        return false;
    }
    JNIEnv* env = info.env;
    if (jstring jtext = env->NewStringUTF(text)) {
        env->CallStaticVoidMethod(info.classID, info.methodID, jtext);
        env->DeleteLocalRef(jtext);
    }
    // A Java exception in the activity must not stay pending in the game thread.
    engine::JniHelper::clearException(env);
    env->DeleteLocalRef(info.classID);
    return true;
}
