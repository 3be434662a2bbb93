// The new-record name dialog, played through the pointer and the keyboard as a player does:
// one action stores, posts and pays the record and closes the dialog, once per run; an empty
// name says why nothing happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RaceRig.h"
#include "online/HSController.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "race/RecordNameDialog.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "support/Tap.h"

using racetest::RaceRig;
using savedstate::SPrefs;
namespace keys = savedstate::keys;

namespace {

constexpr int kCourse = 2;
constexpr int kSecondPlaceCoins = 75000;

class RecordNameDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig_.reset();  // one game at a time: a rig closes the save store as it goes
        rig_ = std::make_unique<RaceRig>([] {
            SPrefs::SetInt(keys::SelectedLevel, kCourse);
            SPrefs::SetFloat(keys::BestTime(1, kCourse), 10.0f);
            SPrefs::SetString(keys::BestNimi(1, kCourse), "Aino");
            SPrefs::SetString(keys::Tiimi, "tundrafox");
            SPrefs::SetInt(keys::AllCoins, 0);
        });
        online::HSController::SetKantaOK(true);  // a crew list came in: placings pay
        rig_->StartClock();
        rig_->Step(60 * 12);
        rig_->MoveSledTo(rig_->gm().levelLength);
        rig_->Step(1);
        ASSERT_TRUE(rig_->StepUntil([&] { return rig_->ui("Canvas/NameMenu").activeSelf(); }, 200));
        coinsBefore_ = SPrefs::GetInt(keys::AllCoins);
        postsBefore_ = Posts();
    }
    void TearDown() override { online::HSController::SetKantaOK(false); }

    // A press and release on the centre of a control, as a tap or a click.
    void Tap(const std::string& path) { testsupport::Tap(rig_->game(), rig_->ui(path)); }
    void Type(const std::string& text) {
        rig_->game().pointers().TextInput(text);
        rig_->Step(1);
    }
    void PressReturn() {
        rig_->game().pointers().Edit(platform::EditKey::Return);
        rig_->Step(1);
    }
    // Posts the race controller sent: the rig has no server secret, so each ends at once
    // with the post error (and its exchange is removed when done).
    size_t Posts() {
        return static_cast<size_t>(std::count_if(log_.Entries().begin(), log_.Entries().end(), [](const auto& e) {
            return e.text.find("There was an error posting the high score") != std::string::npos;
        }));
    }
    bool DialogUp() { return rig_->ui("Canvas/NameMenu").activeSelf(); }
    std::string Hint() { return rig_->Label("Canvas/NameMenu/Hint"); }

    platform::LogCapture log_;
    std::unique_ptr<RaceRig> rig_;
    int coinsBefore_ = 0;
    size_t postsBefore_ = 0;
};

TEST_F(RecordNameDialogTest, OneButtonWithNoDoneThatLosesTheRecord) {
    EXPECT_TRUE(rig_->ui("Canvas/NameMenu/Save").activeSelf());
    EXPECT_EQ(rig_->ui("Canvas/NameMenu").transform().Find("Close"), nullptr);
    EXPECT_EQ(Hint(), "");
}

TEST_F(RecordNameDialogTest, EmptyNameSaysWhyAndKeepsTheDialog) {
    for (const std::string typed : {"", "   "}) {
        Tap("Canvas/NameMenu/NameField");
        Type(typed);
        PressReturn();
        Tap("Canvas/NameMenu/Save");
        EXPECT_TRUE(DialogUp()) << '"' << typed << '"';
        EXPECT_EQ(Hint(), kelkka::RecordNameDialog::EMPTY_NAME_HINT);
        EXPECT_EQ(Posts(), postsBefore_);
        EXPECT_EQ(SPrefs::GetString(keys::BestNimi(2, kCourse)), "");
        EXPECT_EQ(rig_->engine().time().timeScale(), 0.0f) << "the finish stays frozen";
        rig_->ui("Canvas/NameMenu/NameField").GetComponent<platform::InputField>()->SetText("");
    }
}

TEST_F(RecordNameDialogTest, SaveStoresPostsPaysAndClosesOnce) {
    struct Case {
        const char* how;
        bool byReturn;
    };
    for (const Case c : {Case{"the Save button", false}, Case{"Return in the field", true}}) {
        SCOPED_TRACE(c.how);
        SetUp();
        Tap("Canvas/NameMenu/Save");  // an empty try first: the hint goes once a name is saved
        Tap("Canvas/NameMenu/NameField");
        Type("Lumi");
        if (c.byReturn) {
            PressReturn();
        } else {
            Tap("Canvas/NameMenu/Save");
        }
        EXPECT_FALSE(DialogUp());
        EXPECT_EQ(Hint(), "");
        EXPECT_EQ(SPrefs::GetString(keys::BestNimi(2, kCourse)), "Lumi");
        EXPECT_EQ(SPrefs::GetString(keys::BestNimi(1, kCourse)), "Aino");
        EXPECT_EQ(Posts(), postsBefore_ + 1);
        EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), coinsBefore_ + kSecondPlaceCoins);

        // A second press in the same run (a double tap, Return and the button together).
        rig_->ui("Canvas/NameMenu").GetComponent<kelkka::RecordNameDialog>()->SaveAndClose();
        EXPECT_EQ(Posts(), postsBefore_ + 1);
        EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), coinsBefore_ + kSecondPlaceCoins);
        EXPECT_EQ(SPrefs::GetString(keys::BestNimi(3, kCourse)), "") << "names moved down once";
        rig_->Step(1);
        EXPECT_TRUE(rig_->gm().object().GetComponents<online::HSController>().empty())
            << "the exchanges' helpers are gone once they are over";

        ASSERT_TRUE(rig_->StepUntil([&] { return rig_->ui("Canvas/WinMenu").activeSelf(); }, 400));
        EXPECT_EQ(rig_->Label("Canvas/WinMenu/Table/Nimi2"), "Lumi");
    }
}

// The contrast of two colours as the web's readability guidelines measure it (1 to 21).
double Contrast(const glm::vec4& a, const glm::vec4& b) {
    auto luminance = [](const glm::vec4& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The new record's row is red, as the rules ask, on a light band of its own that makes it
// readable on the dark panel; no other row has a band.
TEST_F(RecordNameDialogTest, NewRecordRowIsRedOnALightBand) {
    Tap("Canvas/NameMenu/NameField");
    Type("Lumi");
    Tap("Canvas/NameMenu/Save");
    ASSERT_TRUE(rig_->StepUntil([&] { return rig_->ui("Canvas/WinMenu").activeSelf(); }, 400));
    const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
    for (const char* label : {"Canvas/WinMenu/Table/Nimi2", "Canvas/WinMenu/Table/Aika2"}) {
        EXPECT_EQ(rig_->ui(label).GetComponent<platform::Text>()->color, red) << label;
    }
    for (int row = 1; row <= 10; ++row) {
        const platform::Object& band = rig_->ui("Canvas/WinMenu/Table/Band" + std::to_string(row));
        EXPECT_EQ(band.activeInHierarchy(), row == 2) << "row " << row;
    }
    const glm::vec4 behind = rig_->ui("Canvas/WinMenu/Table/Band2").GetComponent<platform::Image>()->color;
    EXPECT_GE(Contrast(red, behind), 3.0) << "red on the band reads as large text";
}

}  // namespace
