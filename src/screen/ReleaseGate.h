#pragma once

// One release gate of the screen: counts an ended animation of a batch and says whether it was the
// last one running, the one that releases the body's wait. A counter already at zero stays there.
inline bool lastOfBatch(int& counter) {
    if (counter <= 0) {
        return false;
    }
    return --counter == 0;
}
