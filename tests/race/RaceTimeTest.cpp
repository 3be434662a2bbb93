#include <gtest/gtest.h>

#include "race/RaceTime.h"

namespace {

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

}  // namespace
