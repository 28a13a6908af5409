#include <gtest/gtest.h>

#include "bridge/ActivityStore.h"
#include "bridge/MyGameCenter.h"
#include "engine/core/EngineActivity.h"
#include "engine/core/JniHelper.h"

namespace {

// The desktop game and these tests run without a Java VM: every call into the activity does nothing.
TEST(ActivityWithoutVm, EveryCallIsANoOp) {
    ASSERT_EQ(engine::JniHelper::javaVM(), nullptr);
    EXPECT_EQ(engine::JniHelper::env(), nullptr);
    engine::JniMethodInfo info;
    EXPECT_FALSE(engine::JniHelper::getStaticMethodInfo(info, "java/lang/System", "gc", "()V"));
    EXPECT_EQ(info.env, nullptr);
    EXPECT_FALSE(J_saveGameData("abc", 3, "body"));
    char buffer[3] = {'x', 'y', 'z'};
    size_t length = 99;
    EXPECT_FALSE(J_loadGameData(buffer, sizeof buffer, "body", &length));
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_FALSE(engine::EngineActivity::endLoadingImage());
    EXPECT_FALSE(engine::EngineActivity::quitApplication());
    MyGameCenter_showLeaderboard();
    MyGameCenter_report_leaderboards_beststage_normal(53);
}

}  // namespace
