// The console stays quiet in normal play: debug messages (the advert plugin's chatter) go
// to a capture or a sink of one's own but not to the console; other levels reach both.
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {

TEST(Log, DebugMessagesStayOffTheConsoleButReachACapture) {
    ASSERT_EQ(std::getenv("KELKKA_DEBUG_LOG"), nullptr) << "the run asks for debug messages";
    testing::internal::CaptureStderr();
    platform::LogDebug("handler onAdmobEvent---onAdLoaded   ");
    platform::Log("There was an error posting the high score: down");
    platform::LogWarning("careful");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "There was an error posting the high score: down\nwarning: careful\n");

    platform::LogCapture capture;
    platform::LogDebug("handler onAdmobEvent---onAdLoaded   ");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, platform::LogLevel::Debug);
}

}  // namespace
