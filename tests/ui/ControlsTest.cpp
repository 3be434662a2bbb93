/*
 * Loads a scene of menu controls and works them through their public calls, checking their state,
 * the visuals they drive and the operations they call. The scene binds its controls to a logging
 * component, which turns each call into a line of text. Tests take the log and empty it, so a
 * check covers just the calls since the previous one. Component types must be registered and the
 * asset directory set before the scene loads. Because the controls keep state within a test, the
 * order of its steps matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/Reflect.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderRegistration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRegistration.h"

using namespace platform;

namespace {

// Writes down every bound call it receives, as a menu component would receive them.
class CallLog : public Component {
public:
    std::vector<std::string> calls;
    // Offers one operation for each kind of argument a control can pass. Writing the argument into
    // the line lets one comparison check the calls, their values and their order.
    void Reflect(Reflector& r) override {
        r.Operation("Ping", [this] { calls.push_back("Ping"); });
        r.Operation("Value", [this](float v) { calls.push_back("Value " + Format(v)); });
        r.Operation("Flag", [this](bool v) { calls.push_back(v ? "Flag on" : "Flag off"); });
        r.Operation("Text", [this](const std::string& v) { calls.push_back("Text " + v); });
        r.Operation("EndEdit", [this](const std::string& v) { calls.push_back("EndEdit " + v); });
    }

private:
    // Six decimals are cut to the shortest form: 0.500000 becomes 0.5, and 1.000000 first becomes
    // "1." and then 1. The decimal point stops the trimming, so the zeros in front of it survive.
    static std::string Format(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
};

using Calls = std::vector<std::string>;

// Gives each test a new engine with the Controls scene loaded, so changes made to the controls do
// not reach the next test.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents();
        RegisterRenderComponents();
        ComponentRegistry::Instance().Add<CallLog>("CallLog");
        SetAssetDir(UI_TEST_DATA);
        engine.LoadSceneNow("Controls");
        log = engine.Find("Log")->GetComponent<CallLog>();
    }
    // The asset directory is set outside the engine and would outlive it, so it is put back for
    // tests that follow.
    void TearDown() override { SetAssetDir({}); }
    template <class T>
    T& Get(const char* path) {
        // The path must name an object in the scene that carries a T, since the result is
        // dereferenced directly.
        return *engine.Find(path)->GetComponent<T>();
    }
    // Hands over the calls and leaves an empty list behind, so a second take right after gives
    // nothing.
    Calls TakeCalls() { return std::exchange(log->calls, {}); }

    Engine engine;
    CallLog* log = nullptr;
};

TEST_F(ControlsTest, SliderClampsAndReportsOnlyRealChanges) {
    auto& volume = Get<Slider>("Canvas/Volume");
    EXPECT_FLOAT_EQ(volume.value(), 0.74f);
    EXPECT_TRUE(TakeCalls().empty());  // loading is not a change

    // The steps build on one another: 7 makes no call only because the step before already left
    // the value at 1.
    const struct {
        float set;
        float value;
        Calls calls;
    } steps[] = {
        {0.5f, 0.5f, {"Value 0.5"}},
        {0.5f, 0.5f, {}},           // the same value: no call
        {3.0f, 1.0f, {"Value 1"}},  // clamped to the range
        {7.0f, 1.0f, {}},           // clamped to where it already is
        {-2.0f, 0.0f, {"Value 0"}},
    };
    for (const auto& s : steps) {
        volume.SetValue(s.set);
        EXPECT_FLOAT_EQ(volume.value(), s.value) << s.set;
        EXPECT_EQ(TakeCalls(), s.calls) << s.set;
    }
    // Skips the call but not the update: the fill and handle below must still move to 0.25.
    volume.SetValueWithoutNotify(0.25f);
    EXPECT_FLOAT_EQ(volume.value(), 0.25f);
    EXPECT_TRUE(TakeCalls().empty());
    // The fill reaches the value, the handle stands on it.
    EXPECT_EQ(Get<RectTransform>("Canvas/Volume/Fill").anchorMax, glm::vec2(0.25f, 1.0f));
    EXPECT_EQ(Get<RectTransform>("Canvas/Volume/Handle").anchorMin, glm::vec2(0.25f, 0.0f));

    // Narrowing the range moves a value that falls outside it, and says so.
    volume.SetMaxValue(0.2f);
    // The value was 0.25, so the new maximum pulls it down to 0.2, which is now the top of the
    // range.
    EXPECT_FLOAT_EQ(volume.value(), 0.2f);
    EXPECT_EQ(TakeCalls(), Calls{"Value 0.2"});
    EXPECT_FLOAT_EQ(volume.normalizedValue(), 1.0f);
}

TEST_F(ControlsTest, WholeNumberSliderRoundsAndCallsOnceForEachNewNumber) {
    auto& level = Get<Slider>("Canvas/Level");
    EXPECT_FLOAT_EQ(level.value(), 3.0f);  // 3.4 in the scene
    // Rounding comes before the comparison with the old value. 3.2 stays 3, 3.6 becomes 4 and
    // calls, 3.9 and 4.4 are 4 again, and 12 is clamped to 10 and calls.
    for (float v : {3.2f, 3.6f, 3.9f, 4.4f, 12.0f}) level.SetValue(v);
    // The outer parentheses keep the macro from taking the comma in the braces as the end of its
    // argument.
    EXPECT_EQ(TakeCalls(), (Calls{"Value 4", "Value 10"}));
    level.SetNormalizedValue(0.26f);
    EXPECT_FLOAT_EQ(level.value(), 3.0f);
    level.SetWholeNumbers(false);
    level.SetValue(3.5f);
    EXPECT_FLOAT_EQ(level.value(), 3.5f);
}

TEST_F(ControlsTest, ButtonCallsItsOperationsOnlyWhileInteractable) {
    auto& button = Get<Button>("Canvas/Start");
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(TakeCalls(), (Calls{"Ping", "Value 2.5"}));  // in order, with the fixed argument

    // Each of the three conditions is restored before the next is broken, so every refused click
    // has a single cause.
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    button.interactable = true;
    button.SetEnabled(false);
    EXPECT_FALSE(button.Click());
    button.SetEnabled(true);
    button.object().SetActive(false);
    EXPECT_FALSE(button.Click());
    EXPECT_TRUE(TakeCalls().empty());
    button.object().SetActive(true);
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(TakeCalls().size(), 2u);
}

TEST_F(ControlsTest, ButtonTintFollowsItsState) {
    auto& button = Get<Button>("Canvas/Start");
    EXPECT_EQ(button.targetGraphic, &Get<Image>("Canvas/Start"));
    EXPECT_EQ(button.currentTint(), glm::vec4(1.0f));
    button.SetPressed(true);
    EXPECT_EQ(button.currentTint(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // The button is still pressed here, so this shows that the disabled colour wins over the
    // pressed one.
    button.interactable = false;
    EXPECT_EQ(button.currentTint(), button.disabledColor);
    // A crew name field shows its verdict through its normal colour.
    auto& field = Get<InputField>("Canvas/Crew");
    field.normalColor = {0.0f, 1.0f, 0.0f, 1.0f};
    EXPECT_EQ(field.currentTint(), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST_F(ControlsTest, ToggleReportsEachFlipAndShowsItsCheckMarkWhileOn) {
    auto& sound = Get<Toggle>("Canvas/Sound");
    auto& check = Get<Image>("Canvas/Sound/Check");
    EXPECT_FALSE(sound.isOn());
    EXPECT_FALSE(check.enabled());
    sound.SetIsOn(true);
    // Setting the state it already has is no flip, so the log holds one "Flag on" for the two
    // calls.
    sound.SetIsOn(true);
    EXPECT_TRUE(check.enabled());
    // Click returns whether the click was taken, not the new state, which is off afterwards.
    EXPECT_TRUE(sound.Click());
    EXPECT_FALSE(sound.isOn());
    EXPECT_EQ(TakeCalls(), (Calls{"Flag on", "Flag off"}));
    sound.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check.enabled());
    sound.interactable = false;
    EXPECT_FALSE(sound.Click());
    EXPECT_TRUE(sound.isOn());
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(ControlsTest, InputFieldEditsAtTheCaretWithinItsLimit) {
    auto& field = Get<InputField>("Canvas/Crew");
    auto& label = Get<Text>("Canvas/Crew/Text");
    auto& hint = Get<Text>("Canvas/Crew/Hint");
    EXPECT_EQ(field.text(), "tundrafo");  // the scene's text cut to 8 characters
    EXPECT_EQ(label.text, "tundrafo");
    EXPECT_EQ(label.alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(hint.enabled());

    field.InsertText("x");  // not focused: no typing
    EXPECT_EQ(field.text(), "tundrafo");
    // Setting the text needs no focus, unlike typing, and is reported: it is the empty "Text " at
    // the head of the log.
    field.SetText("");
    EXPECT_TRUE(hint.enabled());
    field.ActivateInputField();
    EXPECT_TRUE(field.isFocused());
    field.InsertText("jää");
    // The caret goes from 3 to 1, so the k lands after the j. It counts characters, not bytes,
    // since each ä takes two bytes in UTF-8.
    field.MoveCaret(-2);
    field.InsertText("k");
    EXPECT_EQ(field.text(), "jkää");
    EXPECT_EQ(field.caretPosition(), 2);
    // Backspace takes the character before the caret and leaves it at 1; Delete takes the one
    // after it and does not move it.
    field.Backspace();  // the k
    field.Delete();     // the first ä
    EXPECT_EQ(field.text(), "jä");
    // The caret is held at the end of the two-character text rather than moving to 11.
    field.MoveCaret(10);
    EXPECT_EQ(field.caretPosition(), 2);
    field.InsertText("kärpänen");  // only six characters fit
    EXPECT_EQ(field.text(), "jäkärpän");
    EXPECT_EQ(field.caretPosition(), 8);
    field.InsertText("x");  // full
    EXPECT_EQ(label.text, "jäkärpän");
    EXPECT_FALSE(hint.enabled());
    // Ends the edit and reports the final text once. Focus changes, caret moves and refused typing
    // add no lines to the log.
    field.Submit();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(TakeCalls(), (Calls{"Text ", "Text jää", "Text jkää", "Text jää", "Text jä",
                                  "Text jäkärpän", "EndEdit jäkärpän"}));
    field.Submit();  // nothing in progress
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(ControlsTest, InputFieldLetsGoWhenHiddenOrNotInteractable) {
    auto& field = Get<InputField>("Canvas/Crew");
    field.ActivateInputField();
    // Hiding the object drops the focus for good: showing it again does not resume the edit, and
    // no EndEdit is logged.
    field.object().SetActive(false);
    EXPECT_FALSE(field.isFocused());
    field.object().SetActive(true);
    field.interactable = false;
    field.ActivateInputField();
    EXPECT_FALSE(field.isFocused());
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(engine.FindWithTag("ajoporukka"), &field.object());
}

TEST_F(ControlsTest, ImageFillStaysWithinZeroAndOne) {
    auto& gauge = Get<Image>("Canvas/Gauge");
    EXPECT_EQ(gauge.type, ImageType::Filled);
    ASSERT_NE(gauge.sprite, nullptr);
    EXPECT_EQ(gauge.sprite->boundsSize(), glm::vec2(3.0f, 0.4f));
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 1.0f);  // 1.5 in the scene
    gauge.SetFillAmount(0.3f);
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 0.3f);
    gauge.SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 0.0f);
}

TEST_F(ControlsTest, ScreenFadeAnimatesTheImageToFullOpacity) {
    auto& image = Get<Image>("Canvas/Fade");
    Get<Animator>("Canvas/Fade").SetBool("Fade", true);
    // Fifteen frames are a quarter of a second and reach half opacity. With the 30 that follow,
    // 0.75 seconds have passed and the alpha must rest at 1 without overshooting.
    engine.RunFrames(15, 1.0 / 60.0);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);
    EXPECT_EQ(image.color.r, 0.0f);
    engine.RunFrames(30, 1.0 / 60.0);
    EXPECT_EQ(image.color.a, 1.0f);  // exactly: a fade routine waits for 1
    // It covers the whole screen.
    EXPECT_EQ(Get<RectTransform>("Canvas/Fade").screenRect(), glm::vec4(0, 0, 1920, 1080));
}

}  // namespace
