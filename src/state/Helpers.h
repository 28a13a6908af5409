#pragma once

#include "engine/core/Geometry.h"

// Writes value in the given base (2..36) into buffer and returns it; other bases give "".
// The buffer must hold 34 characters (32 binary digits, the sign and the terminator).
char* itoa(int value, char* buffer, int base);

// Decimal text of value with a comma before every group of three digits ("1,234,567"). The text lives
// in one static buffer that the next call overwrites.
const char* insertComma3Digit(int value);

// Design units (320 x 480) to view pixels, by g_Data's screen scale.
float fvaluex2(float v);
engine::Point fccpx2(float x, float y);
engine::Size fccsizex2(float w, float h);
engine::Rect fccrectx2(float x, float y, float w, float h);
