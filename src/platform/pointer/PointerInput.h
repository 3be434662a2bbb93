// Pointers (the mouse and every finger) and keyboard focus for the user interface and the
// world. A press hits the top-most element under it (later canvases and later siblings lie
// on top); buttons and toggles act on a release inside, sliders follow the drag, input
// fields take the keyboard, touch controls hold virtual buttons and axes for as long as a
// finger is on them. A press on no element goes to the collider under it (OnMouseDown,
// OnMouseDrag every frame while held, OnMouseUp).
//
// Points are screen pixels from the lower left. The window feeds events; tests feed them
// directly. Events are handled at the start of the next frame, before the virtual input
// takes its edges, so add this system before the virtual input.
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

class Collider2D;
class Component;
class InputField;
class Object;
class Selectable;
class VirtualButton;
class VirtualInput;

// Keys for editing the focused field and walking the controls: Next and Previous select the
// controls in drawing order (Tab, Shift+Tab, a gamepad's pad), Return activates the selected
// one or ends an edit, Left and Right edit or move a selected slider.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Return, Escape, Next, Previous };

class PointerInput : public EngineSystem {
public:
    static constexpr int kMouse = -1;

    explicit PointerInput(VirtualInput& input) : input_(input) {}

    void PointerDown(int id, const glm::vec2& point);
    void PointerMove(int id, const glm::vec2& point);
    void PointerUp(int id, const glm::vec2& point);
    // Typed text (UTF-8) and editing keys, for the focused input field.
    void TextInput(std::string_view utf8);
    void Edit(EditKey key);

    // An input field has the keyboard: the window shows the on-screen keyboard and keeps
    // typing away from the game's keys.
    bool wantsText() const { return focused_ != nullptr; }
    InputField* focusedField() const { return focused_; }
    // The control the keyboard or gamepad points at, or nullptr.
    Selectable* selected() const { return selected_; }

    // The screen point of the pointer whose OnMouseDown, OnMouseDrag or OnMouseUp is being
    // called (a dragged prop follows its own finger); otherwise that of the latest pointer
    // event.
    glm::vec2 mousePosition() const { return mousePosition_; }

    // Whether the device has a touch screen (the window says); touch controls show only then.
    bool touchScreen() const { return touchScreen_; }
    void SetTouchScreen(bool present) { touchScreen_ = present; }

    void BeginFrame(Engine& engine) override;
    void SceneChanging(Engine& engine) override;

private:
    enum class Kind { Down, Move, Up, Text, Key };
    struct Event {
        Kind kind;
        int id = 0;
        glm::vec2 point{0.0f};
        std::string text;
        EditKey key = EditKey::Return;
    };
    struct Pointer {
        int id = 0;
        glm::vec2 point{0.0f};
        Selectable* pressed = nullptr;
        VirtualButton* touch = nullptr;
        Collider2D* collider = nullptr;
        // A touch control being moved (its TouchControls is moving): dragged by the first
        // finger on it, pinched to another size by a second.
        VirtualButton* dragged = nullptr;
        VirtualButton* pinching = nullptr;
        float pinchDistance = 0.0f;
        float pinchSize = 0.0f;
        bool changed = false;
    };
    // An element that takes pointers, in drawing order.
    struct Target {
        Object* object;
        Component* handler;  // Selectable, VirtualButton, or nullptr for a panel that blocks
    };

    void Handle(Engine& engine, const Event& e);
    void Down(Engine& engine, int id, const glm::vec2& point);
    void Move(Pointer& pointer, const glm::vec2& point);
    // The mouse moving with no button held: the control under it shows hovered.
    void Hover(const glm::vec2& point);
    void Up(Pointer& pointer);
    // A finger on a control that is being moved: the first drags it, a second pinches it.
    void GrabForMoving(Pointer& pointer, VirtualButton& control);
    void MoveMoving(Pointer& pointer, const glm::vec2& point);
    void Key(Engine& engine, EditKey key);
    void Focus(InputField* field);
    void Select(Selectable* control);
    void Step(Engine& engine, int direction);
    // Whether a pointer at the control's centre would reach it, not a panel over it.
    bool Pressable(const Selectable& control) const;
    void Activate();
    void CollectTargets(Engine& engine);
    void CollectTargets(Object& object);
    const Target* Hit(const glm::vec2& point) const;
    VirtualButton* TouchAt(const glm::vec2& point) const;
    Collider2D* ColliderAt(Engine& engine, const glm::vec2& point) const;
    void DropVanished(Engine& engine);
    void FeedVirtualInput();
    // Touch controls held by a pointer show pressed, the others released.
    void ShowHeld(Engine& engine);
    Pointer* Find(int id);

    VirtualInput& input_;
    std::vector<Event> events_;
    std::vector<Pointer> pointers_;
    std::vector<Target> targets_;
    InputField* focused_ = nullptr;
    Selectable* selected_ = nullptr;
    Selectable* hovered_ = nullptr;
    glm::vec2 mousePosition_{0.0f};
    bool touchScreen_ = false;
    bool showedHeld_ = false;
    std::map<std::string, bool, std::less<>> heldButtons_;
    std::map<std::string, float, std::less<>> pushedAxes_;
};

}  // namespace platform
