/*
 * Checks that a window of three frame times drops the oldest ones, leaving the order of the values
 * open.
 */
#include "app/FrameTimeWindow.h"

#include <gmock/gmock.h>

using ::testing::UnorderedElementsAre;

TEST(FrameTimeWindow, KeepsOnlyTheLatestFramesOnceFull) {
    app::FrameTimeWindow window(3);
    window.Add(1.0);
    window.Add(2.0);
    EXPECT_THAT(window.Milliseconds(), UnorderedElementsAre(1.0, 2.0));
    // Seven values in all, so the window is overwritten more than once and 5, 6 and 7 remain.
    for (double ms : {3.0, 4.0, 5.0, 6.0, 7.0}) {
        window.Add(ms);
    }
    EXPECT_THAT(window.Milliseconds(), UnorderedElementsAre(5.0, 6.0, 7.0));
    EXPECT_LE(window.Milliseconds().capacity(), 3u) << "no growth past the window";
}
