/*
 * Keeps the finished lessons as bits of one integer setting, checking a lesson number before it is
 * used as a shift.
 */
#include "tutorial/LessonProgress.h"

#include "engine/core/SettingsStore.h"
#include "tutorial/LessonScript.h"

namespace {

constexpr const char* kKey = "lessonsFinished";

bool known(int lesson) {
    return lesson >= 0 && lesson < lesson::kLessonCount;
}

}  // namespace

bool lessonFinished(int lesson) {
    const int bits = engine::SettingsStore::shared().getInt(kKey, 0);
    return known(lesson) && ((bits >> lesson) & 1) != 0;
}

void markLessonFinished(int lesson) {
    if (!known(lesson) || lessonFinished(lesson)) {
        return;
    }
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    // With lessons 0 and 2 finished the value is 5; marking lesson 1 makes it 7.
    settings.setInt(kKey, settings.getInt(kKey, 0) | (1 << lesson));
    settings.flush();
}
