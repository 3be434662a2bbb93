/*
 * Queues pointer, text and key events as they arrive and replays them once a frame in BeginFrame.
 * A press goes to the topmost UI target under it, and to a collider in the world only if no target
 * is there. What each finger holds stays in pointers_ until it lifts, while focused_, selected_
 * and hovered_ track the keyboard and the mouse. The held touch controls are then turned into
 * virtual buttons and axes. References to controls are plain pointers, so BeginFrame must drop the
 * vanished ones before anything else uses them.
 */
#include "platform/pointer/PointerInput.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/pointer/TouchControls.h"
#include "platform/pointer/VirtualButton.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace platform {

namespace {

bool Inside(const Component& c, const glm::vec2& point) {
    const RectTransform* rect = c.GetComponent<RectTransform>();
    return rect && rect->ContainsScreenPoint(point);
}

// The nearest touch control or control on the object or above it.
Component* HandlerOf(const Object& object) {
    // Disabled components are passed over and the search goes on upwards. Whether a control is
    // interactable is not asked here, so one that is not still takes the press instead of letting
    // it through to what lies below.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& c : t->object().components()) {
            if (!c->enabled()) continue;
            if (dynamic_cast<VirtualButton*>(c.get()) || dynamic_cast<Selectable*>(c.get())) {
                return c.get();
            }
        }
    }
    return nullptr;
}

// A slider's value follows the pointer across the area its handle or fill moves in.
void DragSlider(Slider& slider, const glm::vec2& point) {
    const RectTransform* area = slider.GetComponent<RectTransform>();
    // The handle's parent is preferred, then the fill's parent; without either, the slider's own
    // rectangle is used.
    for (const RectTransform* moving : {slider.handleRect, slider.fillRect}) {
        const Transform* up = moving ? moving->transform().parent() : nullptr;
        if (const RectTransform* parent =
                up ? up->object().GetComponent<RectTransform>() : nullptr) {
            area = parent;
            break;
        }
    }
    if (!area) return;
    const glm::vec4 r = area->screenRect();
    if (r.z == 0.0f) return;
    // With the area starting at x = 100 and 200 wide, a pointer at x = 150 gives 0.25. A zero
    // width has returned above, as it would divide by zero.
    slider.SetNormalizedValue((point.x - r.x) / r.z);
}

}  // namespace

void PointerInput::PointerDown(int id, const glm::vec2& point) {
    events_.push_back({Kind::Down, id, point, {}, {}});
}
void PointerInput::PointerMove(int id, const glm::vec2& point) {
    events_.push_back({Kind::Move, id, point, {}, {}});
}
void PointerInput::PointerUp(int id, const glm::vec2& point) {
    events_.push_back({Kind::Up, id, point, {}, {}});
}
void PointerInput::TextInput(std::string_view utf8) {
    // The text is copied because the view may be gone by the time the queue is handled.
    events_.push_back({Kind::Text, 0, {}, std::string(utf8), {}});
}
void PointerInput::Edit(EditKey key) { events_.push_back({Kind::Key, 0, {}, {}, key}); }

// The result points into pointers_ and is valid only until an entry is added or removed.
PointerInput::Pointer* PointerInput::Find(int id) {
    for (Pointer& p : pointers_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// The order matters: vanished controls go first, then the events run, and only then are drags,
// virtual input and the pressed look derived from the state the events left.
void PointerInput::BeginFrame(Engine& engine) {
    DropVanished(engine);
    if (!events_.empty()) {
        CollectTargets(engine);
        std::vector<Event> events;
        // Swapping leaves events_ empty, so an event queued by a callback waits for the next frame
        // and cannot disturb this loop.
        events.swap(events_);
        for (const Event& e : events) Handle(engine, e);
    }
    const glm::vec2 latest = mousePosition_;
    for (const Pointer& p : pointers_) {
        if (!p.collider) continue;
        // Each callback sees the position of the finger that holds its collider; the latest
        // position is put back after the loop. Drags are sent once a frame for as long as the
        // collider is held, even if the finger rests.
        mousePosition_ = p.point;
        for (const auto& c : p.collider->object().components()) c->OnMouseDrag();
    }
    mousePosition_ = latest;
    FeedVirtualInput();
    ShowHeld(engine);
}

void PointerInput::ShowHeld(Engine& engine) {
    const bool any = std::any_of(pointers_.begin(), pointers_.end(),
                                 [](const Pointer& p) { return p.touch || p.dragged; });
    // showedHeld_ allows one more pass after the last hold ends, which is the pass that clears the
    // pressed look. After that the search for buttons is skipped.
    if (!any && !showedHeld_) return;
    for (VirtualButton* button : engine.FindObjectsOfType<VirtualButton>()) {
        button->SetPressed(std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) {
            return p.touch == button || p.dragged == button;
        }));
    }
    showedHeld_ = any;
}

void PointerInput::SceneChanging(Engine& /*engine*/) {
    // The old scene's controls are gone; the fingers must lift before they act again.
    pointers_.clear();
    focused_ = nullptr;
    selected_ = nullptr;
    hovered_ = nullptr;
    events_.clear();
    // With no pointers left, this releases the virtual buttons still held and sets the pushed axes
    // back to 0.
    FeedVirtualInput();
}

void PointerInput::Handle(Engine& engine, const Event& e) {
    switch (e.kind) {
        case Kind::Down:
            // A second Down for an id that is already held is ignored.
            if (!Find(e.id)) Down(engine, e.id, e.point);
            break;
        case Kind::Move:
            if (Pointer* p = Find(e.id)) {
                Move(*p, e.point);
            } else if (e.id == kMouse) {
                Hover(e.point);
            }
            break;
        case Kind::Up:
            if (Pointer* p = Find(e.id)) {
                // The last position is applied before the release, so Up judges where the finger
                // really lifted. The entry is removed afterwards because p points into pointers_.
                Move(*p, e.point);
                Up(*p);
                std::erase_if(pointers_, [&](const Pointer& q) { return q.id == e.id; });
            }
            break;
        case Kind::Text:
            if (focused_) focused_->InsertText(e.text);
            break;
        case Kind::Key:
            Key(engine, e.key);
            break;
    }
}

void PointerInput::Down(Engine& engine, int id, const glm::vec2& point) {
    Pointer pointer;
    pointer.id = id;
    pointer.point = point;
    mousePosition_ = point;
    const Target* target = Hit(point);
    Component* handler = target ? target->handler : nullptr;
    // A press on the field that already has the keyboard keeps it; a press anywhere else ends the
    // editing.
    if (focused_ && handler != focused_) Focus(nullptr);
    // Pointing takes over from the keyboard's selection.
    Select(nullptr);
    if (auto* touch = dynamic_cast<VirtualButton*>(handler)) {
        const auto* controls = touch->object().GetComponentInParent<TouchControls>();
        // While the touch controls are being moved, a press grabs the control for dragging or
        // resizing and does not hold it as input.
        if (touch->IsInteractable() && controls && controls->moving()) {
            GrabForMoving(pointer, *touch);
        } else if (touch->IsInteractable()) {
            pointer.touch = touch;
        }
    } else if (auto* control = dynamic_cast<Selectable*>(handler);
               control && control->IsInteractable()) {
        pointer.pressed = control;
        control->SetPressed(true);
        // The slider jumps to the pressed point at once, without waiting for a move.
        if (auto* slider = dynamic_cast<Slider*>(control)) DragSlider(*slider, point);
    } else if (!target) {
        pointer.collider = ColliderAt(engine, point);
        if (pointer.collider) {
            for (const auto& c : pointer.collider->object().components()) c->OnMouseDown();
        }
    }
    // The pointer is added even if it holds nothing, so its later events are matched to it. It is
    // added last, so GrabForMoving sees only the other fingers.
    pointers_.push_back(pointer);
}

// The first finger on a control drags it and the second resizes it. The caller has already checked
// that the control has a TouchControls above it.
void PointerInput::GrabForMoving(Pointer& pointer, VirtualButton& control) {
    Pointer* holder = nullptr;
    for (Pointer& p : pointers_) {
        if (p.dragged == &control) holder = &p;
        if (p.pinching == &control) return;  // a third finger does nothing
    }
    if (!holder) {
        pointer.dragged = &control;
        return;
    }
    pointer.pinching = &control;
    // Distance and size at the start of the pinch are kept, so later sizes are worked out from
    // them and rounding does not build up from move to move.
    pointer.pinchDistance = glm::distance(holder->point, pointer.point);
    pointer.pinchSize = control.object().GetComponentInParent<TouchControls>()->PlacementOf(control).size;
}

void PointerInput::MoveMoving(Pointer& pointer, const glm::vec2& point) {
    VirtualButton* control = pointer.dragged ? pointer.dragged : pointer.pinching;
    auto* controls = control->object().GetComponentInParent<TouchControls>();
    Pointer* pincher = nullptr;
    Pointer* holder = nullptr;
    for (Pointer& p : pointers_) {
        if (p.pinching == control) pincher = &p;
        if (p.dragged == control) holder = &p;
    }
    // The old point is saved before it is overwritten, since dragging needs the difference.
    const glm::vec2 from = pointer.point;
    pointer.point = point;
    pointer.changed = true;
    // While two fingers hold the control, a move of either one resizes it and neither drags it.
    if (pincher && holder) {
        // Fingers that started almost on the same spot would give a huge or undefined ratio, so
        // the size is left alone.
        if (pincher->pinchDistance < 1.0f) return;
        TouchPlacement placement = controls->PlacementOf(*control);
        // A size of 1 pinched from 100 apart to 150 apart becomes 1.5.
        placement.size = pincher->pinchSize * glm::distance(holder->point, pincher->point) / pincher->pinchDistance;
        controls->Place(*control, placement);
        // The holder is marked too, so that its lift also reports the new placement.
        holder->changed = true;
    } else if (pointer.dragged) {
        controls->DragBy(*control, point - from);
    }
}

void PointerInput::Move(Pointer& pointer, const glm::vec2& point) {
    if (pointer.dragged || pointer.pinching) {
        mousePosition_ = point;
        MoveMoving(pointer, point);
        return;
    }
    pointer.point = point;
    mousePosition_ = point;
    if (auto* slider = dynamic_cast<Slider*>(pointer.pressed)) {
        // A held slider follows the pointer even when it leaves the slider's rectangle.
        DragSlider(*slider, point);
    } else if (pointer.pressed) {
        // Held down but slid off: the control shows released and will not act.
        pointer.pressed->SetPressed(Inside(*pointer.pressed, point));
    }
    // A finger sliding from one touch control to the next moves the hold with it.
    if (pointer.touch) pointer.touch = TouchAt(point);
}

void PointerInput::Hover(const glm::vec2& point) {
    mousePosition_ = point;
    const Target* target = Hit(point);
    auto* control = target ? dynamic_cast<Selectable*>(target->handler) : nullptr;
    // The flags are touched only when the control under the mouse changes.
    if (control == hovered_) return;
    if (hovered_) hovered_->SetHovered(false);
    hovered_ = control;
    if (hovered_) hovered_->SetHovered(true);
}

void PointerInput::Up(Pointer& pointer) {
    mousePosition_ = pointer.point;
    if (VirtualButton* control = pointer.dragged ? pointer.dragged : pointer.pinching) {
        auto* controls = control->object().GetComponentInParent<TouchControls>();
        // onMoved is called only if the finger changed something; a mere tap on the control
        // reports nothing.
        if (pointer.changed && controls && controls->onMoved) controls->onMoved(*control);
        return;
    }
    if (pointer.collider) {
        // The object that received OnMouseDown gets OnMouseUp wherever the finger lifts.
        for (const auto& c : pointer.collider->object().components()) c->OnMouseUp();
    }
    Selectable* control = pointer.pressed;
    if (!control) return;
    // The pressed look ends before the click runs, and also when the lift falls outside and no
    // click follows.
    control->SetPressed(false);
    // A slider has already taken its value while being dragged, and other controls act only if the
    // finger lifts inside them.
    if (dynamic_cast<Slider*>(control) || !Inside(*control, pointer.point)) return;
    if (auto* button = dynamic_cast<Button*>(control)) {
        button->Click();
    } else if (auto* toggle = dynamic_cast<Toggle*>(control)) {
        toggle->Click();
    } else if (auto* field = dynamic_cast<InputField*>(control)) {
        Focus(field);
    }
}

void PointerInput::Focus(InputField* field) {
    if (focused_ == field) return;
    if (focused_) focused_->DeactivateInputField();
    focused_ = nullptr;
    if (!field) return;
    field->ActivateInputField();
    // The field is kept only if it really took the focus; otherwise focused_ stays null and typed
    // text goes nowhere.
    if (field->isFocused()) focused_ = field;
}

void PointerInput::Select(Selectable* control) {
    if (selected_) selected_->SetSelected(false);
    selected_ = control;
    if (selected_) selected_->SetSelected(true);
}

// The next or previous control in drawing order, wrapping round; a field reached this way
// takes the keyboard at once.
void PointerInput::Step(Engine& engine, int direction) {
    // Earlier events of the same frame may have opened or closed panels, so the list is built
    // afresh.
    CollectTargets(engine);
    std::vector<Selectable*> controls;
    for (const Target& t : targets_) {
        auto* c = dynamic_cast<Selectable*>(t.handler);
        // A control can be listed several times, once for itself and again for a label or image on
        // it. The first entry sets its place in the order.
        if (c && !dynamic_cast<VirtualButton*>(c) && c->IsInteractable() && Pressable(*c) &&
            std::find(controls.begin(), controls.end(), c) == controls.end()) {
            controls.push_back(c);
        }
    }
    if (controls.empty()) return;
    const auto at = std::find(controls.begin(), controls.end(), selected_);
    const auto count = static_cast<std::ptrdiff_t>(controls.size());
    // With three controls, going forward from index 2 gives (2 + 1 + 3) % 3 = 0, and back from 0
    // gives (0 - 1 + 3) % 3 = 2. Adding count keeps the sum from going negative. With nothing
    // selected, forward starts at the first control and backward at the last.
    const std::ptrdiff_t index = at == controls.end()
                                     ? (direction > 0 ? 0 : count - 1)
                                     : (at - controls.begin() + direction + count) % count;
    Select(controls[static_cast<size_t>(index)]);
    // For a control that is not a field the cast gives null, which takes the keyboard from the
    // field left behind.
    Focus(dynamic_cast<InputField*>(selected_));
}

bool PointerInput::Pressable(const Selectable& control) const {
    // A control under an open panel (the race's pause button under its menu) is no stop for
    // the keyboard, as a pointer on it would press the panel.
    const RectTransform* rect = control.object().GetComponent<RectTransform>();
    if (!rect) return true;
    const glm::vec4 r = rect->screenRect();
    // Only the centre is tested: a rectangle at (100, 50) sized 200 by 40 is probed at (200, 70).
    // A label on top of the control still passes, because its handler is the control itself.
    const Target* top = Hit({r.x + r.z / 2, r.y + r.w / 2});
    return !top || top->handler == &control;
}

// Does what lifting a pointer inside the selected control would do; a slider has no action here.
void PointerInput::Activate() {
    if (auto* button = dynamic_cast<Button*>(selected_)) {
        button->Click();
    } else if (auto* toggle = dynamic_cast<Toggle*>(selected_)) {
        toggle->Click();
    } else if (auto* field = dynamic_cast<InputField*>(selected_)) {
        Focus(field);
    }
}

void PointerInput::Key(Engine& engine, EditKey key) {
    // These two move the selection whether or not a field is being edited, so they are handled
    // before the split below.
    if (key == EditKey::Next || key == EditKey::Previous) {
        Step(engine, key == EditKey::Next ? 1 : -1);
        return;
    }
    if (!focused_) {
        // A tenth of the range a press, or one step of a whole-number slider.
        auto* slider = dynamic_cast<Slider*>(selected_);
        if (slider && (key == EditKey::Left || key == EditKey::Right)) {
            // A range of 0 to 50 moves by 5 a press. The absolute value keeps Right adding even if
            // the maximum lies below the minimum.
            const float step = slider->wholeNumbers()
                                   ? 1.0f
                                   : std::abs(slider->maxValue() - slider->minValue()) / 10.0f;
            slider->SetValue(slider->value() + (key == EditKey::Right ? step : -step));
        } else if (key == EditKey::Return) {
            Activate();
        } else if (key == EditKey::Escape) {
            Select(nullptr);
        }
        return;
    }
    switch (key) {
        case EditKey::Backspace:
            focused_->Backspace();
            break;
        case EditKey::Delete:
            focused_->Delete();
            break;
        case EditKey::Left:
            focused_->MoveCaret(-1);
            break;
        case EditKey::Right:
            focused_->MoveCaret(1);
            break;
        case EditKey::Home:
            focused_->SetCaretPosition(0);
            break;
        case EditKey::End:
            focused_->SetCaretPosition(std::numeric_limits<int>::max());
            break;
        case EditKey::Return: {
            InputField* field = focused_;
            // The field is let go before Submit runs, so whatever Submit sets off finds no field
            // focused here.
            focused_ = nullptr;
            field->Submit();
            break;
        }
        case EditKey::Escape:
            Focus(nullptr);
            break;
        case EditKey::Next:
        case EditKey::Previous:
            break;
    }
}

void PointerInput::CollectTargets(Engine& engine) {
    targets_.clear();
    std::vector<Canvas*> canvases = engine.FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) { return !c->isActiveAndEnabled(); });
    // Canvases are put in ascending order, so the topmost comes last in targets_. The stable sort
    // keeps canvases of equal order as they were found.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* canvas : canvases) CollectTargets(canvas->object());
}

// Images block what lies under them (a modal panel); a label counts only as part of the
// control it sits on, so loose labels over the screen never swallow a touch.
void PointerInput::CollectTargets(Object& object) {
    // An inactive object ends the walk for everything below it.
    if (!object.activeInHierarchy()) return;
    if (object.GetComponent<RectTransform>()) {
        Component* handler = HandlerOf(object);
        const bool own = handler && &handler->object() == &object;
        const Image* image = object.GetComponent<Image>();
        const Graphic* graphic = object.GetComponent<Graphic>();
        // Three kinds of object count: one that carries a control itself, one with an enabled
        // image even if no control handles it, and one with another enabled graphic that belongs
        // to a control.
        if (own || (image && image->enabled()) || (handler && graphic && graphic->enabled())) {
            targets_.push_back({&object, handler});
        }
    }
    // Children are listed after their parent, so Hit, which searches from the end, finds them
    // first.
    for (Transform* child : object.transform().children()) CollectTargets(child->object());
}

// Returns the topmost target, or null. The pointer leads into targets_ and is valid only until the
// list is collected again.
const PointerInput::Target* PointerInput::Hit(const glm::vec2& point) const {
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        const RectTransform* rect = it->object->GetComponent<RectTransform>();
        if (rect && rect->ContainsScreenPoint(point)) return &*it;
    }
    return nullptr;
}

VirtualButton* PointerInput::TouchAt(const glm::vec2& point) const {
    const Target* target = Hit(point);
    auto* touch = target ? dynamic_cast<VirtualButton*>(target->handler) : nullptr;
    return touch && touch->IsInteractable() ? touch : nullptr;
}

Collider2D* PointerInput::ColliderAt(Engine& engine, const glm::vec2& point) const {
    const PhysicsWorld* world = engine.GetSystem<PhysicsWorld>();
    const Camera* camera = Camera::main(engine);
    // Without a physics world or a main camera nothing in the world can be pressed.
    if (!world || !camera) return nullptr;
    const glm::vec3 at = camera->ScreenToWorldPoint({point.x, point.y, 0.0f});
    return world->OverlapPoint({at.x, at.y});
}

// Controls destroyed or hidden while held let go; nothing is called on them.
void PointerInput::DropVanished(Engine& engine) {
    const bool anyHeld = focused_ || selected_ || hovered_ ||
                         std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) {
                             return p.pressed || p.touch || p.collider || p.dragged || p.pinching;
                         });
    // The scan over all components below is needed only if something is being held.
    if (!anyHeld) return;
    std::unordered_set<const Component*> live;
    // Held pointers are only looked up in this set, never followed, until they are known to be
    // live. The pointer entries themselves stay, so a finger whose control vanished still has to
    // lift before it can press again.
    for (const Component* c : engine.FindObjectsOfType<Component>()) {
        if (c->isActiveAndEnabled()) live.insert(c);
    }
    for (Pointer& p : pointers_) {
        if (p.pressed && !live.count(p.pressed)) p.pressed = nullptr;
        if (p.touch && !live.count(p.touch)) p.touch = nullptr;
        if (p.dragged && !live.count(p.dragged)) p.dragged = nullptr;
        if (p.pinching && !live.count(p.pinching)) p.pinching = nullptr;
        if (p.collider && !live.count(p.collider)) p.collider = nullptr;
    }
    // The lookup must come before isFocused, which would otherwise be called on a field that may
    // be destroyed. A field that gave up the focus by itself is dropped as well.
    if (focused_ && (!live.count(focused_) || !focused_->isFocused())) focused_ = nullptr;
    if (selected_ && !live.count(selected_)) selected_ = nullptr;
    if (hovered_ && !live.count(hovered_)) hovered_ = nullptr;  // its OnDisable cleared its flag
}

// Compares what the fingers hold now with what was sent last time and passes on the changes.
void PointerInput::FeedVirtualInput() {
    std::map<std::string, bool, std::less<>> held;
    std::map<std::string, float, std::less<>> axes;
    // Names from last time start as released, so one that no finger holds any more still appears
    // below and gets its release.
    for (auto& [name, wasHeld] : heldButtons_) held[name] = false;
    for (auto& [name, value] : pushedAxes_) axes[name] = 0.0f;
    for (const Pointer& p : pointers_) {
        if (!p.touch) continue;
        if (!p.touch->buttonName.empty()) held[p.touch->buttonName] = true;
        // Axis values add up: fingers on -1 and +1 cancel to 0, and two fingers on +1 make 2,
        // which is clamped to 1 below.
        if (!p.touch->axisName.empty()) axes[p.touch->axisName] += p.touch->axisValue;
    }
    for (const auto& [name, down] : held) {
        const auto before = heldButtons_.find(name);
        const bool was = before != heldButtons_.end() && before->second;
        // Two fingers on the same button name count as one hold, so the button goes up only when
        // the last of them lets go.
        if (down && !was) input_.SetButtonDown(name);
        if (!down && was) input_.SetButtonUp(name);
    }
    for (auto& [name, value] : axes) {
        value = std::clamp(value, -1.0f, 1.0f);
        const auto before = pushedAxes_.find(name);
        if (before == pushedAxes_.end() || before->second != value) input_.SetAxis(name, value);
    }
    // Released buttons and zero axes have been reported by now; removing them keeps the stored
    // maps to what is still active.
    std::erase_if(held, [](const auto& entry) { return !entry.second; });
    std::erase_if(axes, [](const auto& entry) { return entry.second == 0.0f; });
    heldButtons_ = std::move(held);
    pushedAxes_ = std::move(axes);
}

}  // namespace platform
