/*
 * Drops touch controls at awkward places and compares where KeepClear lets them rest. A placement
 * is a centre and a size across, so each limit lies half a size from an edge: the screen's sides,
 * the read-outs' lower end, the bar and, in the second test, another control. Results are compared
 * exactly.
 */
#include <gtest/gtest.h>

#include "race/TouchKeepClear.h"

using platform::TouchPlacement;

// A 1920 x 1080 screen whose read-outs end 800 up, with a 1200 x 260 bar mid-screen.
TEST(TouchKeepClearTest, AControlRestsUnderTheHudAndOffTheBar) {
    const glm::vec2 screen(1920, 1080);
    const float hudBottom = 800;
    const glm::vec4 bar(360, 455, 1200, 260);  // x 360-1560, y 455-715
    const struct {
        const char* what;
        TouchPlacement dropped;
        TouchPlacement kept;
    } cases[] = {
        {"clear of both: stays", {{200, 200}, 180}, {{200, 200}, 180}},
        {"under the read-outs: down to them", {{200, 1000}, 180}, {{200, 710}, 180}},
        {"off the screen's side: back on", {{1950, 200}, 180}, {{1830, 200}, 180}},
        {"over the bar's left end: out to the left", {{400, 585}, 180}, {{270, 585}, 180}},
        {"over the bar's lower edge: down under it", {{960, 400}, 180}, {{960, 365}, 180}},
        {"over the bar's top, no room above: down under it", {{960, 700}, 180}, {{960, 365}, 180}},
        {"pinched large over the bar's right end, no room right: down under it", {{1500, 585}, 400}, {{1500, 255}, 400}},
        {"over the bar's right end: out to the right", {{1600, 585}, 180}, {{1650, 585}, 180}},
    };
    // With size 180 the half is 90: 800 - 90 = 710 under the read-outs, 1920 - 90 = 1830 at the
    // side, 455 - 90 = 365 under the bar. Above the bar the centre would be 715 + 90 = 805, its
    // top at 895, past 800, so that way is closed.
    for (const auto& c : cases) {
        const TouchPlacement got = kelkka::KeepClear(c.dropped, screen, hudBottom, bar);
        EXPECT_EQ(got, c.kept) << c.what << ": got " << got.centre.x << ", " << got.centre.y;
    }
}

// The same screen with another control resting at (200, 200), 180 across, kept 12 off.
TEST(TouchKeepClearTest, AControlRestsOffTheOtherControls) {
    const glm::vec2 screen(1920, 1080);
    const glm::vec4 bar(360, 455, 1200, 260);
    // Corner and size: 200 - 90 = 110, so it ends at 290. With the gap of 12 and half of 180, the
    // nearest free centre is 290 + 12 + 90 = 392, to its right or above.
    const glm::vec4 others[] = {{110, 110, 180, 180}};
    const struct {
        const char* what;
        TouchPlacement dropped;
        TouchPlacement kept;
    } cases[] = {
        {"clear of it: stays", {{600, 200}, 180}, {{600, 200}, 180}},
        // Left of it and under it leave the screen; under the bar is on it.
        {"on its right half: out to its right", {{250, 220}, 180}, {{392, 220}, 180}},
        {"near its top edge: up over it", {{200, 360}, 180}, {{200, 392}, 180}},
        {"on it and pushed off the screen's side: back on, then up over it", {{60, 200}, 180}, {{90, 392}, 180}},
    };
    for (const auto& c : cases) {
        const TouchPlacement got = kelkka::KeepClear(c.dropped, screen, 800, bar, others);
        EXPECT_EQ(got, c.kept) << c.what << ": got " << got.centre.x << ", " << got.centre.y;
    }
}
