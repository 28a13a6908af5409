/*
 * Forwards scores and the leaderboard request to static methods of one Java class through JNI. The
 * six score functions differ only in the board name they pass to sendScore, which does the lookup,
 * the string conversion and the cleanup for them. Values go out as given: nothing here compares
 * them with an earlier score. The achievement and message functions have empty bodies and never
 * reach Java.
 */
#include "bridge/MyGameCenter.h"

#include "engine/core/JniHelper.h"

namespace {

constexpr const char* kBoardClass = "com/Quillfen/SWSingle/StaticLeaderBoardClient";

// The signature string has to agree with the call used: it ends in I, hence CallStaticIntMethod
// although the result is dropped. If the lookup fails, the score is dropped without a message.
void sendScore(const char* board, int value) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kBoardClass, "sendMyScore", "(Ljava/lang/String;I)I")) {
        return;
    }
    JNIEnv* env = info.env;
    jstring name = env->NewStringUTF(board);
    if (name) {
        // What the service answers means nothing to the game.
        env->CallStaticIntMethod(info.classID, info.methodID, name, static_cast<jint>(value));
        env->DeleteLocalRef(name);
    }
    // This stands outside the null check because NewStringUTF itself leaves an exception pending
    // when it returns null, and further JNI calls with one pending are not allowed.
    engine::JniHelper::clearException(env);
    // The lookup hands over a local class reference; on a native thread that stays attached,
    // undeleted ones would pile up.
    env->DeleteLocalRef(info.classID);
}

}  // namespace

void MyGameCenter_showLeaderboard() {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kBoardClass, "showBoardList", "()V")) {
        return;
    }
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    engine::JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
}

// Only looks the method up and calls nothing, so asking has no visible effect. It tests the same
// method that showLeaderboard needs; sendMyScore is not checked.
bool MyGameCenter_hasService() {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kBoardClass, "showBoardList", "()V")) {
        return false;
    }
    info.env->DeleteLocalRef(info.classID);
    return true;
}

void MyGameCenter_report_leaderboards_highscore(int value) {
    sendScore("high", value);
}
void MyGameCenter_report_leaderboards_stagecleared(int value) {
    sendScore("stage", value);
}
void MyGameCenter_report_leaderboards_scorebyonemove(int value) {
    sendScore("move", value);
}
void MyGameCenter_report_leaderboards_beststage_easy(int value) {
    sendScore("easy", value);
}
void MyGameCenter_report_leaderboards_beststage_normal(int value) {
    sendScore("normal", value);
}
void MyGameCenter_report_leaderboards_stonewrights(int value) {
    sendScore("master", value);
}

void MyGameCenter_report_achievements_double() {}
void MyGameCenter_report_achievements_triple() {}
void MyGameCenter_report_achievements_quadruple() {}
void MyGameCenter_report_achievements_quintuple() {}
void MyGameCenter_report_achievements_greattuple() {}
void MyGameCenter_report_achievements_combo1() {}
void MyGameCenter_report_achievements_combo3() {}
void MyGameCenter_report_achievements_combo5() {}
void MyGameCenter_report_achievements_combo7() {}
void MyGameCenter_report_achievements_gainspirit50() {}
void MyGameCenter_report_achievements_gainspirit100() {}
void MyGameCenter_report_achievements_gainspirit150() {}
void MyGameCenter_report_achievements_gathermana5000() {}
void MyGameCenter_report_achievements_gathermana10000() {}
void MyGameCenter_report_achievements_gathermana20000() {}
void MyGameCenter_report_achievements_gathermana40000() {}
void MyGameCenter_report_achievements_surviveice1() {}
void MyGameCenter_report_achievements_surviveice2() {}
void MyGameCenter_report_achievements_surviveice3() {}
void MyGameCenter_show_message_new_stonewright() {}
// The parameter is unnamed because the value is dropped.
void MyGameCenter_show_message_new_beststage_easy(int) {}
void MyGameCenter_show_message_new_scorebyonemove(int) {}
void MyGameCenter_show_message_new_highscore(int) {}
void MyGameCenter_showAchievements() {}
