#include "screen/BoardGeometry.h"

#include "state/Helpers.h"

engine::Point cellCenter(float col, float row) {
    return fccpx2(52.f * col + 71.f, 480.f - (53.f * row + 83.5f));
}
