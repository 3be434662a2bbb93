#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/pointer/PointerInput.h"
#include "platform/pointer/PointerRegistration.h"
#include "platform/pointer/TouchControls.h"
#include "platform/pointer/VirtualButton.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRegistration.h"

using namespace platform;

namespace {

// Counts the calls bound to it.
class Counter : public Component {
public:
    int clicks = 0;
    std::string ended;
    void Reflect(Reflector& r) override {
        r.Operation("Hit", [this] { ++clicks; });
        r.Operation("Ended", [this](const std::string& text) { ended = text; });
    }
};

// Counts the pointer calls on its object's collider.
class Grabbed : public Component {
public:
    int down = 0, drags = 0, up = 0;
    void OnMouseDown() override { ++down; }
    void OnMouseDrag() override { ++drags; }
    void OnMouseUp() override { ++up; }
};

class UiPointer : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Of(engine).SetResolution(800, 600, false);
        pointers = &engine.AddSystem(std::make_unique<PointerInput>(input));
        canvas = &engine.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        counter = engine.CreateObject("Counter").AddComponent<Counter>();
    }

    // An element with its lower-left corner at (x, y) screen pixels.
    template <class T>
    T& Element(const char* name, float x, float y, float w, float h, Object* parent = nullptr) {
        Object& o = engine.CreateObject(name, &(parent ? *parent : *canvas).transform());
        auto* rect = o.AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};
        rect->anchoredPosition = {x, y};
        rect->sizeDelta = {w, h};
        o.AddComponent<Image>();
        return *o.AddComponent<T>();
    }
    Callback Call(const char* op) {
        Callback c;
        c.target = &counter->object();
        c.operation = op;
        return c;
    }
    void Frame() {
        engine.RunFrames(1, 1.0 / 60.0);
        input.BeginFrame(engine);  // the virtual input takes its edges after the pointers
    }

    Engine engine;
    VirtualInput input;
    PointerInput* pointers = nullptr;
    Object* canvas = nullptr;
    Counter* counter = nullptr;
};

TEST_F(UiPointer, ButtonShowsPressedWhileHeldAndClicksOnAReleaseInside) {
    Button& button = Element<Button>("Button", 100, 100, 200, 80);
    button.targetGraphic = button.GetComponent<Image>();
    button.onClick.push_back(Call("Hit"));

    pointers->PointerDown(PointerInput::kMouse, {150, 120});
    Frame();
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(button.currentTint(), button.pressedColor);
    EXPECT_EQ(counter->clicks, 0);
    pointers->PointerUp(PointerInput::kMouse, {160, 130});
    Frame();
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(counter->clicks, 1);

    // Slid off before letting go: no click, and the button looks released once off it.
    pointers->PointerDown(PointerInput::kMouse, {150, 120});
    pointers->PointerMove(PointerInput::kMouse, {500, 500});
    Frame();
    EXPECT_FALSE(button.isPressed());
    pointers->PointerUp(PointerInput::kMouse, {500, 500});
    Frame();
    EXPECT_EQ(counter->clicks, 1);

    // Not interactable: nothing happens.
    button.interactable = false;
    pointers->PointerDown(PointerInput::kMouse, {150, 120});
    pointers->PointerUp(PointerInput::kMouse, {150, 120});
    Frame();
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(UiPointer, MouseOverAButtonShowsItHoveredUntilItLeavesOrTheButtonHides) {
    Button& button = Element<Button>("Button", 100, 100, 200, 80);
    Button& other = Element<Button>("Other", 400, 100, 200, 80);
    EXPECT_EQ(button.currentTint(), button.normalColor);

    pointers->PointerMove(PointerInput::kMouse, {150, 120});
    Frame();
    EXPECT_EQ(button.currentTint(), button.highlightedColor);
    pointers->PointerDown(PointerInput::kMouse, {150, 120});
    Frame();
    EXPECT_EQ(button.currentTint(), button.pressedColor);  // pressed shows over hovered
    pointers->PointerUp(PointerInput::kMouse, {150, 120});
    Frame();
    EXPECT_EQ(button.currentTint(), button.highlightedColor);

    pointers->PointerMove(PointerInput::kMouse, {450, 120});
    Frame();
    EXPECT_EQ(button.currentTint(), button.normalColor);
    EXPECT_TRUE(other.isHovered());

    // Hidden under the mouse and shown again: not hovered until the mouse comes back.
    other.object().SetActive(false);
    Frame();
    other.object().SetActive(true);
    Frame();
    EXPECT_FALSE(other.isHovered());
}

TEST_F(UiPointer, TopMostElementTakesThePressAndPanelsBlockWhatIsUnder) {
    Button& under = Element<Button>("Under", 100, 100, 200, 80);
    under.onClick.push_back(Call("Hit"));
    // A later sibling lies on top; its label (a child) is part of it.
    Toggle& over = Element<Toggle>("Over", 150, 100, 200, 80);
    Object& label = engine.CreateObject("Label", &over.transform());
    label.AddComponent<RectTransform>()->sizeDelta = {50, 20};
    label.AddComponent<Text>()->text = "On";
    ASSERT_TRUE(over.isOn());

    pointers->PointerDown(1, {120, 120});  // only the lower one is here
    pointers->PointerUp(1, {120, 120});
    pointers->PointerDown(2, {250, 140});  // both, and the toggle's label
    pointers->PointerUp(2, {250, 140});
    Frame();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_FALSE(over.isOn());

    // A modal panel's image over everything swallows the touch.
    Object& panel = engine.CreateObject("Panel", &canvas->transform());
    auto* rect = panel.AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    panel.AddComponent<Image>();
    pointers->PointerDown(1, {120, 120});
    pointers->PointerUp(1, {120, 120});
    Frame();
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(UiPointer, DraggingMovesTheSliderAcrossItsArea) {
    Slider& slider = Element<Slider>("Slider", 100, 300, 400, 30);
    slider.onValueChanged.push_back(Call("Hit"));
    pointers->PointerDown(3, {200, 310});
    Frame();
    EXPECT_NEAR(slider.value(), 0.25f, 1e-5f);
    pointers->PointerMove(3, {400, 200});  // off the slider vertically still drags
    Frame();
    EXPECT_NEAR(slider.value(), 0.75f, 1e-5f);
    pointers->PointerMove(3, {900, 310});
    pointers->PointerUp(3, {900, 310});
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(counter->clicks, 3);
    EXPECT_FALSE(slider.isPressed());
}

TEST_F(UiPointer, TappedFieldTakesTheKeyboardUntilReturnOrATapElsewhere) {
    InputField& field = Element<InputField>("Name", 100, 400, 300, 50);
    field.onEndEdit.push_back(Call("Ended"));
    pointers->PointerDown(1, {150, 420});
    pointers->PointerUp(1, {150, 420});
    Frame();
    ASSERT_TRUE(field.isFocused());
    EXPECT_TRUE(pointers->wantsText());
    pointers->TextInput("Jää");
    pointers->Edit(EditKey::Backspace);
    pointers->TextInput("ä!");
    pointers->Edit(EditKey::Left);
    pointers->Edit(EditKey::Delete);
    Frame();
    EXPECT_EQ(field.text(), "Jää");
    pointers->Edit(EditKey::Return);
    Frame();
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(pointers->wantsText());
    EXPECT_EQ(counter->ended, "Jää");

    // Tab gives it the keyboard back; a tap on nothing takes it away and ends the edit.
    pointers->Edit(EditKey::Next);
    Frame();
    EXPECT_TRUE(field.isFocused());
    pointers->TextInput("x");
    pointers->PointerDown(1, {700, 50});
    pointers->PointerUp(1, {700, 50});
    Frame();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(counter->ended, "Jääx");
}

TEST_F(UiPointer, KeyboardSkipsAControlUnderAnOpenPanel) {
    Element<Button>("Under", 0, 500, 100, 50);
    Element<Text>("Panel", 0, 0, 800, 600);  // its image covers the first button
    Button& over = Element<Button>("Over", 0, 100, 100, 50);
    for (int i = 0; i < 2; ++i) {
        pointers->Edit(EditKey::Next);
        Frame();
        EXPECT_EQ(pointers->selected(), &over) << "Tab " << i + 1;
    }
}

TEST_F(UiPointer, KeyboardWalksTheControlsInDrawingOrderAndReturnActivatesThem) {
    Button& button = Element<Button>("Button", 0, 500, 100, 50);
    button.targetGraphic = button.GetComponent<Image>();
    button.onClick.push_back(Call("Hit"));
    Toggle& toggle = Element<Toggle>("Toggle", 0, 400, 100, 50);
    Button& off = Element<Button>("Off", 0, 350, 100, 50);
    off.interactable = false;  // skipped
    Slider& slider = Element<Slider>("Slider", 0, 300, 300, 30);
    InputField& field = Element<InputField>("Field", 0, 200, 300, 50);

    pointers->Edit(EditKey::Next);
    Frame();
    EXPECT_EQ(pointers->selected(), &button);
    EXPECT_EQ(button.currentTint(), button.selectedColor);
    pointers->Edit(EditKey::Return);
    pointers->Edit(EditKey::Next);
    pointers->Edit(EditKey::Return);
    Frame();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(button.isSelected());

    pointers->Edit(EditKey::Next);  // past the disabled button to the slider
    pointers->Edit(EditKey::Right);
    pointers->Edit(EditKey::Right);
    pointers->Edit(EditKey::Left);
    Frame();
    EXPECT_EQ(pointers->selected(), &slider);
    EXPECT_NEAR(slider.value(), 0.1f, 1e-6f);

    // A field reached by the keyboard takes it; Return ends the edit, Previous goes back.
    pointers->Edit(EditKey::Next);
    pointers->TextInput("ok");
    pointers->Edit(EditKey::Return);
    Frame();
    EXPECT_EQ(field.text(), "ok");
    EXPECT_FALSE(field.isFocused());
    pointers->Edit(EditKey::Next);  // wraps round
    Frame();
    EXPECT_EQ(pointers->selected(), &button);
    pointers->Edit(EditKey::Previous);
    Frame();
    EXPECT_EQ(pointers->selected(), &field);
    EXPECT_TRUE(field.isFocused());

    // A press with a pointer takes over from the keyboard.
    pointers->PointerDown(1, {700, 50});
    pointers->PointerUp(1, {700, 50});
    Frame();
    EXPECT_EQ(pointers->selected(), nullptr);
    EXPECT_FALSE(field.isSelected());
}

TEST_F(UiPointer, TwoFingersHoldThrottleAndTiltAtOnce) {
    VirtualButton& throttle = Element<VirtualButton>("Throttle", 600, 0, 200, 200);
    throttle.buttonName = "Accelerator";
    VirtualButton& left = Element<VirtualButton>("Left", 0, 0, 150, 200);
    left.axisName = "Horizontal";
    left.axisValue = -1.0f;
    VirtualButton& right = Element<VirtualButton>("Right", 160, 0, 150, 200);
    right.axisName = "Horizontal";
    right.axisValue = 1.0f;

    pointers->PointerDown(10, {700, 100});
    pointers->PointerDown(11, {50, 100});
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Accelerator"));
    EXPECT_TRUE(input.GetButton("Accelerator"));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);

    // The tilt finger slides over to the right-hand control; the throttle stays held.
    pointers->PointerMove(11, {200, 100});
    Frame();
    EXPECT_TRUE(input.GetButton("Accelerator"));
    EXPECT_FALSE(input.GetButtonDown("Accelerator"));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);

    pointers->PointerUp(10, {700, 100});
    Frame();
    EXPECT_TRUE(input.GetButtonUp("Accelerator"));
    EXPECT_FALSE(input.GetButton("Accelerator"));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);

    // A control hidden under a held finger lets go.
    right.object().SetActive(false);
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
}

// The shipped controls: on a touch screen the corners hold throttle and tilt; elsewhere
// they hide and take nothing.
TEST_F(UiPointer, ShippedTouchControlsHoldTheRaceInputsOnlyOnTouchScreens) {
    RegisterUiComponents();
    RegisterPointerComponents();
    Screen::Of(engine).SetResolution(1920, 1080, true);
    for (const bool touchScreen : {true, false}) {
        SCOPED_TRACE(touchScreen);
        pointers->SetTouchScreen(touchScreen);
        Object& controls = engine.Instantiate("TouchControls", glm::vec3(0.0f),
                                              glm::quat(1, 0, 0, 0), &canvas->transform());
        Frame();
        EXPECT_EQ(controls.activeSelf(), touchScreen);
        pointers->PointerDown(1, {1920 - 170, 170});  // the throttle, bottom right
        pointers->PointerDown(2, {170, 170});         // tilt left, bottom left
        Frame();
        EXPECT_EQ(input.GetButton("Accelerator"), touchScreen);
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), touchScreen ? -1.0f : 0.0f);
        auto* throttle =
            controls.transform().Find("Throttle")->object().GetComponent<VirtualButton>();
        auto* brake = controls.transform().Find("Brake")->object().GetComponent<VirtualButton>();
        EXPECT_EQ(throttle->isPressed(), touchScreen);  // drawn in its pressed colour
        EXPECT_FALSE(brake->isPressed());
        pointers->PointerUp(1, {1920 - 170, 170});
        pointers->PointerUp(2, {170, 170});
        Frame();
        EXPECT_FALSE(throttle->isPressed());
        engine.Destroy(controls);
        Frame();
    }
}

// While the controls are being moved, a finger drags a control and a second one on it
// pinches it to another size; it drives nothing and shows pressed, and a lift reports the
// change once.
TEST_F(UiPointer, MovingTouchControlsDragAndPinchInsteadOfDriving) {
    Object& root = engine.CreateObject("TouchControls", &canvas->transform());
    auto* rootRect = root.AddComponent<RectTransform>();
    rootRect->anchorMin = {0.0f, 0.0f};
    rootRect->anchorMax = {1.0f, 1.0f};
    rootRect->sizeDelta = {0.0f, 0.0f};
    auto* controls = root.AddComponent<TouchControls>();
    controls->onlyOnTouchScreens = false;
    int moved = 0;
    controls->onMoved = [&](VirtualButton&) { ++moved; };
    VirtualButton& throttle = Element<VirtualButton>("Throttle", 500, 100, 200, 200, &root);
    throttle.buttonName = "Accelerator";
    auto* rect = throttle.GetComponent<RectTransform>();
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {600, 200};
    controls->SetMoving(true);
    Frame();

    pointers->PointerDown(1, {600, 200});
    pointers->PointerMove(1, {400, 300});
    Frame();
    EXPECT_EQ(controls->PlacementOf(throttle), (TouchPlacement{{400, 300}, 200}));
    EXPECT_FALSE(input.GetButton("Accelerator"));
    EXPECT_TRUE(throttle.isPressed());

    // Pinched to three quarters of the distance: three quarters of the size. Then dragged
    // off the screen: kept on it.
    pointers->PointerDown(2, {480, 300});
    pointers->PointerMove(2, {460, 300});
    Frame();
    EXPECT_EQ(controls->PlacementOf(throttle).size, 150.0f);
    pointers->PointerUp(2, {460, 300});
    pointers->PointerMove(1, {-400, 300});
    Frame();
    EXPECT_EQ(controls->PlacementOf(throttle), (TouchPlacement{{75, 300}, 150}));
    EXPECT_EQ(moved, 1) << "the pinching finger lifted";
    pointers->PointerUp(1, {-400, 300});
    Frame();
    EXPECT_EQ(moved, 2);
    EXPECT_FALSE(throttle.isPressed());

    // Done moving: the same finger drives again.
    controls->SetMoving(false);
    pointers->PointerDown(3, {75, 300});
    Frame();
    EXPECT_TRUE(input.GetButton("Accelerator"));
    EXPECT_EQ(controls->PlacementOf(throttle).centre, glm::vec2(75, 300));
}

// A press on no interface element goes to the collider under it in the world.
TEST_F(UiPointer, PressOffTheInterfaceGoesToTheColliderUnderIt) {
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    Object& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
    cam.AddComponent<Camera>()->orthographicSize = 5.0f;  // 60 pixels a unit on 800 x 600
    Object& prop = engine.CreateObject("Prop");
    prop.transform().SetPosition({2.0f, 1.0f, 0.0f});
    prop.AddComponent<BoxCollider2D>();
    auto* grabbed = prop.AddComponent<Grabbed>();
    Button& button = Element<Button>("Button", 0, 0, 100, 100);  // over the lower left only
    button.onClick.push_back(Call("Hit"));
    Frame();

    const glm::vec2 onProp(400 + 2 * 60, 300 + 1 * 60);
    pointers->PointerDown(1, onProp);
    Frame();
    Frame();
    pointers->PointerUp(1, onProp);
    Frame();
    EXPECT_EQ(grabbed->down, 1);
    EXPECT_GE(grabbed->drags, 2);  // every frame while held
    EXPECT_EQ(grabbed->up, 1);

    // Beside the prop, or on the button: the prop hears nothing.
    pointers->PointerDown(1, {400, 300});
    pointers->PointerUp(1, {400, 300});
    pointers->PointerDown(2, {50, 50});
    pointers->PointerUp(2, {50, 50});
    Frame();
    EXPECT_EQ(grabbed->down, 1);
    EXPECT_EQ(counter->clicks, 1);
}

}  // namespace
