#pragma once

// Which lessons the player has played to their last step, kept in the settings store ("lessonsFinished",
// one bit per lesson) so that the lesson list marks them in later runs too.
bool lessonFinished(int lesson);
// Marks the lesson and stores the settings at once; a lesson outside 0..5 changes nothing.
void markLessonFinished(int lesson);
