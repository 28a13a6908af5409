/*
 * Checks the text of the simulator's progress line against a table of cases, and that a
 * SimProgress built with false hands out no counters yet can be started and stopped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SimProgress.h"

TEST(SimProgress, LineShowsGamesRateAndTimeLeft) {
    struct Case {
        int64_t done, total;
        double rate, left;
        const char* line;
    };
    // The bar has 20 cells and rounds down: 999 of 1000 is 19.98 cells, so 19. Minutes do not roll
    // into hours: 3725 seconds shows 62:05.
    const Case cases[] = {
        {0, 1000, 0, NAN, "[....................] 0/1000 games   0 moves/s   -:-- left"},
        {250, 1000, 12345.6, 75.4, "[#####...............] 250/1000 games   12,346 moves/s   1:15 left"},
        {999, 1000, 1234567, 0.4, "[###################.] 999/1000 games   1,234,567 moves/s   0:00 left"},
        {1000, 1000, 999, 0, "[####################] 1000/1000 games   999 moves/s   0:00 left"},
        {7, 3, 10, -5, "[####################] 3/3 games   10 moves/s   0:00 left"},
        {2, 10, 1, 3725, "[####................] 2/10 games   1 moves/s   62:05 left"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgressLine(c.done, c.total, c.rate, c.left), c.line);
    }
}

TEST(SimProgress, NothingIsCountedWhenNotWanted) {
    SimProgress progress(10, false);
    EXPECT_EQ(progress.CountersFor(0), nullptr);
    progress.Start();
    progress.Stop();
}
