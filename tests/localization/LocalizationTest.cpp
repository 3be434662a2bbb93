/*
 * Loads phrase tables from a temporary folder and checks lookups and a label that follows the
 * language. The tables go into the one Localization instance, whose chosen language outlives a
 * test, so each test ends by setting English again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/localization/Localization.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path& dir = tables.Path();
        std::ofstream(dir / "English.json") << R"({"Level": "Level", "Coins Awarded": "coins"})";
        std::ofstream(dir / "Finnish.json") << R"({"Level": "Taso"})";
        std::ofstream(dir / "Broken.json") << R"({"Level": )";
        // The capture lives only inside SetUp, so what it saw of the unfinished Broken.json is
        // kept in a flag for the test to check.
        LogCapture log;
        Localization::Instance().LoadTables(dir);
        brokenLogged = log.Contains("Broken.json");
    }
    void TearDown() override { Localization::Instance().SetLanguage("English"); }
    testsupport::TempDir tables;
    bool brokenLogged = false;
};

TEST_F(LocalizationTest, FallsBackToEnglishThenToThePhraseName) {
    Localization& l = Localization::Instance();
    EXPECT_TRUE(brokenLogged);
    ASSERT_TRUE(l.SetLanguage("Finnish"));
    EXPECT_EQ(l.Get("Level"), "Taso");
    // Finnish.json has no such phrase, so the English text answers; a phrase in neither table
    // comes back as its own name.
    EXPECT_EQ(l.Get("Coins Awarded"), "coins");
    EXPECT_EQ(l.Get("No Such Phrase"), "No Such Phrase");
    EXPECT_FALSE(l.SetLanguage("Klingon"));
    EXPECT_EQ(l.language(), "Finnish");
}

TEST_F(LocalizationTest, LabelFollowsTheLanguage) {
    Engine engine;
    Object& o = engine.CreateObject("Label");
    auto* text = o.AddComponent<Text>();
    auto* localized = o.AddComponent<LocalizedText>();
    localized->phrase = "Level";
    engine.Frame(1.0 / 60);
    EXPECT_EQ(text->text, "Level");
    // Only the language changes here; the label has to pick up the new text by itself in the next
    // frame.
    Localization::Instance().SetLanguage("Finnish");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(text->text, "Taso");
}

}  // namespace
