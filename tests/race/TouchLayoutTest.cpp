// The player's own touch control places on the real race screen: a drag while moving is
// stored, the next race puts the control there, a stored place off the screen or unreadable
// is kept on it or ignored, and Reset brings back the shipped layout and forgets the rest.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/pointer/PointerInput.h"
#include "platform/pointer/TouchControls.h"
#include "platform/pointer/VirtualButton.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/ui/RectTransform.h"
#include "race/TouchLayout.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "support/TempDir.h"

namespace {

using platform::TouchPlacement;
using savedstate::SPrefs;
namespace keys = savedstate::keys;

// Stored centres are shares of the screen to four places: back in canvas units, within a unit.
void ExpectNear(const TouchPlacement& a, const TouchPlacement& b) {
    EXPECT_NEAR(a.centre.x, b.centre.x, 0.5f);
    EXPECT_NEAR(a.centre.y, b.centre.y, 0.5f);
    EXPECT_NEAR(a.size, b.size, 0.1f);
}

class TouchLayoutTest : public ::testing::Test {
protected:
    void TearDown() override {
        game_.reset();
        platform::SetActivePrefsStore(nullptr);
    }
    void Ride() {
        game_.reset();
        game_ = std::make_unique<kelkka::Game>(kelkka::GameOptions{.headless = true, .dataDir = dir_.Path()});
        game_->pointers().SetTouchScreen(true);
        SPrefs::SetInt(keys::SelectedLevel, 0);
        game_->LoadScene("Level0");
        game_->Step(3);
    }
    kelkka::TouchLayout& Layout() { return *game_->engine().FindObjectOfType<kelkka::TouchLayout>(); }
    platform::TouchControls& Controls() { return *Layout().controls; }
    platform::VirtualButton& Control(const char* name) {
        for (platform::VirtualButton* b : Controls().Controls()) {
            if (b->object().name == name) return *b;
        }
        throw std::runtime_error(name);
    }
    TouchPlacement Placement(const char* name) { return Controls().PlacementOf(Control(name)); }

    testsupport::TempDir dir_;
    std::unique_ptr<kelkka::Game> game_;
};

TEST_F(TouchLayoutTest, ADragIsStoredAndTheNextRacePutsTheControlThere) {
    Ride();
    const TouchPlacement shipped = Placement("Throttle");
    const TouchPlacement brake = Placement("Brake");
    Layout().Move();
    const glm::vec4 r = Control("Throttle").GetComponent<platform::RectTransform>()->screenRect();
    const glm::vec2 at(r.x + r.z / 2, r.y + r.w / 2);
    // Up and to the left, clear of the brake beside it (a drop on it is moved off it).
    game_->pointers().PointerDown(1, at);
    game_->pointers().PointerMove(1, at + glm::vec2(-100, 200));
    game_->pointers().PointerUp(1, at + glm::vec2(-100, 200));
    game_->Step(2);
    const TouchPlacement moved = Placement("Throttle");
    EXPECT_LT(moved.centre.x, shipped.centre.x - 50);
    EXPECT_GT(moved.centre.y, shipped.centre.y + 40);
    ASSERT_TRUE(SPrefs::HasKey(keys::TouchThrottle));
    Layout().Done();

    Ride();
    ExpectNear(Placement("Throttle"), moved);
    ExpectNear(Placement("Brake"), brake);

    Layout().Reset();
    EXPECT_EQ(Placement("Throttle"), shipped);
    EXPECT_FALSE(SPrefs::HasKey(keys::TouchThrottle));
    Ride();
    EXPECT_EQ(Placement("Throttle"), shipped);
}

TEST_F(TouchLayoutTest, StoredPlacesOffTheScreenAreKeptOnItAndUnreadableOnesIgnored) {
    Ride();
    const TouchPlacement brake = Placement("Brake");
    const glm::vec2 screen = Controls().CanvasSize();
    SPrefs::SetString(keys::TouchThrottle, "1.5 -0.2 9000");
    SPrefs::SetString(keys::TouchBrake, "left bottom");
    Ride();
    const float size = platform::kMaxTouchSize;
    ExpectNear(Placement("Throttle"), TouchPlacement{{screen.x - size / 2, size / 2}, size});
    EXPECT_EQ(Placement("Brake"), brake);
}

}  // namespace
