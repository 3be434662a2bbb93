// The rules for a moved touch control: whole on the screen, within the sizes a thumb uses,
// and kept as text that reads back the same or not at all.
#include "platform/pointer/TouchPlacement.h"

#include <gtest/gtest.h>

namespace {

using platform::TouchPlacement;

TEST(TouchPlacement, ClampKeepsTheControlWholeOnTheScreenAndItsSizeBounded) {
    const glm::vec2 screen(1920, 1080);
    struct Case {
        const char* what;
        TouchPlacement in;
        TouchPlacement out;
    };
    const Case cases[] = {
        {"inside, untouched", {{500, 400}, 240}, {{500, 400}, 240}},
        {"past the left and bottom edges", {{-50, 10}, 240}, {{120, 120}, 240}},
        {"past the right and top edges", {{1900, 2000}, 200}, {{1820, 980}, 200}},
        {"too small", {{500, 400}, 20}, {{500, 400}, platform::kMinTouchSize}},
        {"too large, then kept inside", {{100, 100}, 5000}, {{210, 210}, platform::kMaxTouchSize}},
        {"a negative size", {{500, 400}, -300}, {{500, 400}, platform::kMinTouchSize}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::ClampPlacement(c.in, screen), c.out);
    }
    // A screen smaller than the largest size: the control fits it and lies on it.
    const TouchPlacement tiny = platform::ClampPlacement({{0, 0}, 400}, {300, 200});
    EXPECT_EQ(tiny, (TouchPlacement{{100, 100}, 200}));
}

TEST(TouchPlacement, StoredTextReadsBackOrNotAtAll) {
    const TouchPlacement p{{0.25f, 0.8125f}, 180.5f};
    EXPECT_EQ(platform::DecodePlacement(platform::EncodePlacement(p)), p);
    for (const char* bad : {"", "1 2", "1 2 x", "1 2 3 4", "nan 2 3", "1 inf 3", "abc"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(platform::DecodePlacement(bad).has_value());
    }
}

}  // namespace
