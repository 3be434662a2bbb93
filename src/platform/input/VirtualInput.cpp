/*
 * Gathers what is fed between frames and turns it into state that game code reads by name. Buttons
 * and keys record their changes through Feed, and BeginFrame publishes them, settling keys first
 * because mapped buttons and axes are worked out from them. Entries are created on first use and
 * stay in their lists, while mapIndex ties them to the current map. Reading an unknown name gives
 * false or 0.
 */
#include "platform/input/VirtualInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace platform {

VirtualInput::VirtualInput() : VirtualInput(InputMap{}) {}

VirtualInput::VirtualInput(InputMap map) { SetMap(std::move(map)); }

void VirtualInput::SetMap(InputMap map) {
    map_ = std::move(map);
    // Every name the map knows exists from now on, so reading never allocates; what is held
    // stays held.
    for (auto& b : buttons_) b.mapIndex = -1;
    // Old indices are cleared first, so an entry the new map lacks is left at -1 and BeginFrame
    // does not look it up in map_.
    for (auto& a : axes_) a.mapIndex = -1;
    for (size_t i = 0; i < map_.buttons.size(); ++i) {
        Entry(buttons_, map_.buttons[i].name).mapIndex = static_cast<int>(i);
        // BeginFrame uses a mapped key's entry without a null test, so every key of every button
        // must get one here.
        for (const auto& k : map_.buttons[i].keys) Entry(keys_, k);
    }
    for (size_t i = 0; i < map_.axes.size(); ++i) {
        Axis* axis = FindAxis(map_.axes[i].name);
        if (!axis) axis = &axes_.emplace_back(Axis{map_.axes[i].name});
        axis->mapIndex = static_cast<int>(i);
        for (const auto& k : map_.axes[i].negative) Entry(keys_, k);
        for (const auto& k : map_.axes[i].positive) Entry(keys_, k);
    }
}

// Goes by the edge and not by held, so a key tapped and let go between two frames is listed too.
std::vector<std::string> VirtualInput::KeysPressedThisFrame() const {
    std::vector<std::string> pressed;
    for (const auto& k : keys_) {
        if (k.down) pressed.push_back(k.name);
    }
    return pressed;
}

VirtualInput::Edge* VirtualInput::FindEdge(std::vector<Edge>& list, std::string_view name) {
    for (auto& e : list) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

const VirtualInput::Edge* VirtualInput::FindEdge(const std::vector<Edge>& list,
                                                 std::string_view name) {
    for (const auto& e : list) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

// The reference is good only until another name is added, since push_back may move the whole list.
VirtualInput::Edge& VirtualInput::Entry(std::vector<Edge>& list, std::string_view name) {
    if (Edge* e = FindEdge(list, name)) return *e;
    list.push_back(Edge{std::string(name)});
    return list.back();
}

VirtualInput::Axis* VirtualInput::FindAxis(std::string_view name) {
    for (auto& a : axes_) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

const VirtualInput::Axis* VirtualInput::FindAxis(std::string_view name) const {
    for (const auto& a : axes_) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

// Compares with the last fed state, so repeated downs from a key kept pressed add no edge. The
// flags pile up until the next frame takes them: a down then an up leaves both set and fed false.
void VirtualInput::Feed(Edge& e, bool down) {
    if (down && !e.fed) e.pressedSinceFrame = true;
    if (!down && e.fed) e.releasedSinceFrame = true;
    e.fed = down;
}

// A tap between frames comes out as down and up both true with held false. Clearing the flags here
// is what limits each edge to one frame.
void VirtualInput::TakeEdges(Edge& e) {
    e.down = e.pressedSinceFrame;
    e.up = e.releasedSinceFrame;
    e.pressedSinceFrame = e.releasedSinceFrame = false;
    e.held = e.fed;
}

bool VirtualInput::AnyKeyHeld(const std::vector<std::string>& keys) const {
    for (const auto& k : keys) {
        if (GetKey(k)) return true;
    }
    return false;
}

void VirtualInput::SetButtonDown(std::string_view name) { Feed(Entry(buttons_, name), true); }
void VirtualInput::SetButtonUp(std::string_view name) { Feed(Entry(buttons_, name), false); }

void VirtualInput::SetAxis(std::string_view name, float value) {
    Axis* a = FindAxis(name);
    if (!a) {
        axes_.push_back(Axis{std::string(name)});
        a = &axes_.back();
    }
    a->fed = std::clamp(value, -1.0f, 1.0f);
    // Game code sets an axis and reads it back in the same step (the autoplay rider).
    a->raw = a->fed;
}

void VirtualInput::SetKey(std::string_view key, bool down) { Feed(Entry(keys_, key), down); }

// Goes through Feed, so whatever was fed as down gives an up edge at the next BeginFrame, unless a
// button is still held by another source. The smoothed axis values are left to fall back at their
// gravity.
void VirtualInput::ReleaseAll() {
    for (auto& k : keys_) Feed(k, false);
    for (auto& b : buttons_) Feed(b, false);
    for (auto& a : axes_) a.fed = a.raw = 0.0f;
}

// Keys are not touched, and a button's held stays until the next BeginFrame. There it serves as
// wasHeld, so a key kept down across the change holds its button without a new press.
void VirtualInput::SceneChanging(Engine& /*engine*/) {
    for (auto& b : buttons_) {
        b.fed = false;
        b.pressedSinceFrame = b.releasedSinceFrame = false;
    }
    for (auto& a : axes_) a.fed = a.raw = a.smoothed = 0.0f;
}

void VirtualInput::BeginFrame(Engine& engine) {
    for (auto& k : keys_) TakeEdges(k);
    for (auto& b : buttons_) {
        // A button is held while any source holds it: a touch, a bot, or a mapped key.
        bool keyHeld = false, keyDown = false, keyUp = false;
        if (b.mapIndex >= 0) {
            for (const auto& k : map_.buttons[static_cast<size_t>(b.mapIndex)].keys) {
                const Edge* ke = FindEdge(keys_, k);
                keyHeld |= ke->held;
                keyDown |= ke->down;
                keyUp |= ke->up;
            }
        }
        // Last frame's state has to be read before the next line overwrites it.
        const bool wasHeld = b.held;
        b.held = b.fed || keyHeld;
        // Edges belong to the button as a whole, not to each source. If a touch holds it and a
        // mapped key goes down and up, neither edge shows. A tap from rest gives both in one
        // frame, while a release and new press between two frames gives none.
        b.down = (b.pressedSinceFrame || keyDown) && !wasHeld;
        b.up = (b.releasedSinceFrame || keyUp) && !b.held;
        b.pressedSinceFrame = b.releasedSinceFrame = false;
    }

    const float dt = engine.time().unscaledDeltaTime();
    for (auto& a : axes_) {
        float keys = 0.0f;
        float sensitivity = 3.0f, gravity = 3.0f;
        bool snap = true;
        if (a.mapIndex >= 0) {
            const InputMap::Axis& m = map_.axes[static_cast<size_t>(a.mapIndex)];
            // Opposite keys held together cancel to 0, and the axis then falls back at its
            // gravity.
            if (AnyKeyHeld(m.positive)) keys += 1.0f;
            if (AnyKeyHeld(m.negative)) keys -= 1.0f;
            sensitivity = m.sensitivity;
            gravity = m.gravity;
            snap = m.snap;
        }
        a.raw = std::clamp(a.fed + keys, -1.0f, 1.0f);
        // Only a true reversal snaps, and the step below still runs in the same frame. With
        // smoothed 0.6, raw -1, sensitivity 3 and dt 0.02, the value goes to 0 and then to -0.06.
        if (snap && a.raw != 0.0f && a.smoothed != 0.0f && (a.raw > 0) != (a.smoothed > 0)) {
            a.smoothed = 0.0f;
        }
        const float step = (a.raw == 0.0f ? gravity : sensitivity) * dt;
        // Within one step of the target the value lands on it exactly, so it neither overshoots
        // nor trembles around it: 0.97 with a step of 0.06 becomes 1.
        if (std::fabs(a.raw - a.smoothed) <= step) {
            a.smoothed = a.raw;
        } else {
            a.smoothed += a.raw > a.smoothed ? step : -step;
        }
    }
}

bool VirtualInput::GetButton(std::string_view name) const {
    const Edge* e = FindEdge(buttons_, name);
    return e && e->held;
}
bool VirtualInput::GetButtonDown(std::string_view name) const {
    const Edge* e = FindEdge(buttons_, name);
    return e && e->down;
}
bool VirtualInput::GetButtonUp(std::string_view name) const {
    const Edge* e = FindEdge(buttons_, name);
    return e && e->up;
}
bool VirtualInput::GetKey(std::string_view key) const {
    const Edge* e = FindEdge(keys_, key);
    return e && e->held;
}
bool VirtualInput::GetKeyDown(std::string_view key) const {
    const Edge* e = FindEdge(keys_, key);
    return e && e->down;
}
bool VirtualInput::GetKeyUp(std::string_view key) const {
    const Edge* e = FindEdge(keys_, key);
    return e && e->up;
}
std::vector<std::string> VirtualInput::ButtonNames() const {
    std::vector<std::string> names;
    for (const auto& b : buttons_) names.push_back(b.name);
    return names;
}

std::vector<std::string> VirtualInput::AxisNames() const {
    std::vector<std::string> names;
    for (const auto& a : axes_) names.push_back(a.name);
    return names;
}

float VirtualInput::GetAxisRaw(std::string_view name) const {
    const Axis* a = FindAxis(name);
    return a ? a->raw : 0.0f;
}
// SetAxis changes the raw value at once, but this one follows only from the next BeginFrame.
float VirtualInput::GetAxis(std::string_view name) const {
    const Axis* a = FindAxis(name);
    return a ? a->smoothed : 0.0f;
}

}  // namespace platform
