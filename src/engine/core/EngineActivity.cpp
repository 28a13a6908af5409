#include "engine/core/EngineActivity.h"

#include "engine/core/JniHelper.h"

namespace engine {

namespace {

bool callStaticVoid(const char* method) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, EngineActivity::kClassPath, method, "()V")) {
        return false;
    }
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    JniHelper::clearException(info.env);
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
