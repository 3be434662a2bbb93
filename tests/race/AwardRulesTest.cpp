#include <gtest/gtest.h>

#include "race/AwardBox.h"

using namespace kelkka;

namespace {

// Held tricks (wheelie, flight) stop paying once the rider let go and while the pause menu
// is up; flips pay through both, as the riderless sled can still turn over in a crash's
// slow motion. Nothing pays at the finish or without its trick, and the general box never.
TEST(AwardRulesTest, WhenEachAwardFires) {
    struct Case {
        AwardKind kind;
        bool trick, released, finished, paused;
        bool fires;
    };
    const Case cases[] = {
        {AwardKind::Wheelie, true, false, false, false, true},
        {AwardKind::Wheelie, false, false, false, false, false},
        {AwardKind::Wheelie, true, true, false, false, false},
        {AwardKind::Wheelie, true, false, false, true, false},
        {AwardKind::Wheelie, true, false, true, false, false},
        {AwardKind::Air, true, false, false, false, true},
        {AwardKind::Air, true, true, false, false, false},
        {AwardKind::Air, true, false, false, true, false},
        {AwardKind::BackFlip, true, true, false, true, true},
        {AwardKind::BackFlip, true, false, true, false, false},
        {AwardKind::FrontFlip, true, true, false, true, true},
        {AwardKind::FrontFlip, false, false, false, false, false},
        {AwardKind::FrontFlip, true, false, true, false, false},
        {AwardKind::Coin, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AwardFires(c.kind, c.trick, c.released, c.finished, c.paused), c.fires)
            << "kind " << static_cast<int>(c.kind) << " trick " << c.trick << " released "
            << c.released << " finished " << c.finished << " paused " << c.paused;
    }
}

}  // namespace
