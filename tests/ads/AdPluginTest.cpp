// The advert unit id form, the unit settings, and the event channel every advert service
// delivers through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "ads/AdUnits.h"
#include "ads/plugin/AdChannel.h"
#include "ads/plugin/AdPlugin.h"

namespace ads::test {
namespace {

// The rejected rows bend the accepted form in different places: the digit counts, the separator, a
// non-digit in either number, the prefix, and a space at either end. Printing the text on failure
// tells which row broke.
TEST(AdUnitId, OnlyTheNetworksFormIsAUnitId) {
    const struct {
        const char* text;
        bool unit;
    } cases[] = {
        {"ca-app-pub-0000000000000000/0000000001", true},
        {"ca-app-pub-3940256099942544/6300978111", true},
        {"", false},
        {"ca-app-pub-", false},
        {"ca-app-pub-000000000000000/0000000001", false},    // 15-digit publisher
        {"ca-app-pub-00000000000000000/0000000001", false},  // 17-digit publisher
        {"ca-app-pub-0000000000000000/000000001", false},    // 9-digit unit
        {"ca-app-pub-0000000000000000/00000000012", false},  // 11-digit unit
        {"ca-app-pub-0000000000000000~0000000001", false},   // an app id, not a unit
        {"ca-app-pub-00000000000000a0/0000000001", false},
        {"ca-app-pub-0000000000000000/00000-0001", false},
        {"xx-app-pub-0000000000000000/0000000001", false},
        {" ca-app-pub-0000000000000000/0000000001", false},
        {"ca-app-pub-0000000000000000/0000000001 ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::IsAdUnitId(c.text), c.unit) << c.text;
}

TEST(AdSettings, ShippedUnitsAreDistinctUnitIds) {
    std::set<std::string> units;
    for (const std::string_view setting :
         {BANNER_UNIT, INTERSTITIAL_UNIT, REWARDED_VIDEO_UNIT, LISTENER_REWARDED_VIDEO_UNIT}) {
        std::string error;
        const auto unit = ReadAdUnit(setting, error);
        // Stops the test here, since the next line dereferences the unit.
        ASSERT_TRUE(unit) << error;
        units.insert(*unit);
    }
    // The set drops duplicates, so a size of four proves that no two settings share a unit.
    EXPECT_EQ(units.size(), 4u);
}

TEST(AdSettings, AMissingOrMalformedUnitIsRefusedByNameNeverByValue) {
    std::string error;
    EXPECT_FALSE(ReadAdUnit("ads.no_such_unit", error));
    EXPECT_NE(error.find("ads.no_such_unit"), std::string::npos) << error;

    // Four digits on each side of the slash, where the form needs 16 and 10.
    const char* bad = "ca-app-pub-1234/5678";
    setenv("KELKKA_ADS_BANNER_UNIT_ID", bad, 1);
    // Drops the message of the first refusal, so the checks below see only this one.
    error.clear();
    EXPECT_FALSE(ReadAdUnit(BANNER_UNIT, error));
    // Unset right after the read, so later tests in the same process do not pick up the bad id.
    unsetenv("KELKKA_ADS_BANNER_UNIT_ID");
    EXPECT_NE(error.find("ads.banner_unit_id"), std::string::npos) << error;
    // The message names the setting but must not repeat the rejected value.
    EXPECT_EQ(error.find(bad), std::string::npos) << error;
}

TEST(AdChannel, ListenersMayCancelAndPostWhileEventsAreHandedOut) {
    platform::AdChannel<int> channel;
    std::vector<std::string> heard;
    // Declared before it is assigned, so that the handler can capture it by reference and cancel
    // its own subscription.
    platform::AdSubscription first;
    first = channel.Subscribe([&](const int& e) {
        heard.push_back("first " + std::to_string(e));
        first.Cancel();        // its own handler is running
        channel.Post(e + 10);  // waits for the next delivery
    });
    platform::AdSubscription second =
        channel.Subscribe([&](const int& e) { heard.push_back("second " + std::to_string(e)); });

    channel.Post(1);
    channel.Post(2);
    channel.Deliver();
    // The first listener hears 1, cancels itself and so misses 2, which was already queued. The 11
    // it posts stays out of this delivery, and the next one brings it to the second listener
    // alone.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "second 2"}));

    heard.clear();
    channel.Deliver();
    EXPECT_EQ(heard, (std::vector<std::string>{"second 11"}));

    // A subscription that outlives its channel cancels nothing.
    auto orphan = std::make_unique<platform::AdChannel<int>>();
    platform::AdSubscription late = orphan->Subscribe([](const int&) {});
    orphan.reset();
    // There is no result to compare: the check is that this call gets through with the channel
    // already destroyed.
    late.Cancel();
}

}  // namespace
}  // namespace ads::test
