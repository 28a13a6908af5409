/*
 * Calls static Java methods without arguments or result on the class named by the application's
 * identity, which is looked up afresh on each call. True means that the method was found and
 * called, not that it succeeded.
 */
#include "engine/core/EngineActivity.h"

#include "engine/core/AppIdentity.h"
#include "engine/core/JniHelper.h"

namespace engine {

namespace {

bool callStaticVoid(const char* method) {
    const std::string& classPath = appIdentity().activityClassPath;
    JniMethodInfo info;
    if (classPath.empty() || !JniHelper::getStaticMethodInfo(info, classPath.c_str(), method, "()V")) {
        return false;
    }
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    JniHelper::clearException(info.env);
    // Local references otherwise last until native code returns to Java, so repeated calls could
    // fill the table.
    info.env->DeleteLocalRef(info.classID);
    return true;
}

}  // namespace

bool EngineActivity::endLoadingImage() {
    return callStaticVoid("endLoadingImageStatic");
}

bool EngineActivity::quitApplication() {
    return callStaticVoid("quitApplication");
}

}  // namespace engine
