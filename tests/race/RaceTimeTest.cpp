/*
 * Pins the exact text of three time formatters from race/RaceTime.h, using tables of inputs and
 * expected strings. No game is started, and a failed row prints the input that caused it.
 */
#include <gtest/gtest.h>

#include "race/RaceTime.h"

namespace {

// Minutes are not capped at two digits: 6000.5 s is 100 whole minutes with 0.5 s left.
TEST(MuunnaAikaTest, FormatsMinutesAndSecondsAsTheClockShows) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "00:00.00"},   {5.5f, "00:05.50"},    {9.99f, "00:09.99"},
        {10.0f, "00:10.00"},  {75.25f, "01:15.25"},  {600.0f, "10:00.00"},
        {59.996f, "00:60.00"},  // rounded after the minutes are taken
        {6000.5f, "100:00.50"},
    };
    for (const Case& c : cases) EXPECT_EQ(kelkka::MuunnaAika(c.seconds), c.text) << c.seconds;
}

// Seconds are not padded: 65.25 s leaves 5.25 after one minute, giving "1:5.25:0".
TEST(HudTimeTextTest, StopwatchShowsMinutesShortSecondsAndATrailingZero) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0:0:0"},   {5.25f, "0:5.25:0"},   {59.99f, "0:59.99:0"}, {65.25f, "1:5.25:0"},
        {125.0f, "2:5:0"}, {3600.5f, "60:0.5:0"}, {0.1f, "0:0.1:0"},
    };
    for (const Case& c : cases) EXPECT_EQ(kelkka::StopwatchText(c.seconds), c.text) << c.seconds;
}

// The negative rows tell truncation from flooring: -1.5 must give -1, where a floor gives -2.
TEST(HudTimeTextTest, CountdownTruncatesTowardsZero) {
    struct Case {
        float secondsLeft;
        const char* text;
    };
    const Case cases[] = {
        {40.0f, "Time :40"}, {39.99f, "Time :39"}, {0.5f, "Time :0"},   {0.0f, "Time :0"},
        {-0.5f, "Time :0"},  {-1.0f, "Time :-1"},  {-1.5f, "Time :-1"}, {-61.9f, "Time :-61"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kelkka::CountdownText(c.secondsLeft), c.text) << c.secondsLeft;
}

}  // namespace
