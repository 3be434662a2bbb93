/*
 * Puts the player's stored places back on the touch controls when a race starts, and stores new
 * ones as they are moved. Start notes each control's template placement, lays the stored one over
 * it, and hooks onMoved, which corrects the placements and then saves them. Move and Done switch
 * moving on and off and swap the pause menu for the move bar, while Reset works from the
 * placements Start noted. In the store a centre is a share of the canvas; in memory it is in
 * canvas units.
 */
#include "race/TouchLayout.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/pointer/TouchControls.h"
#include "platform/pointer/VirtualButton.h"
#include "platform/ui/RectTransform.h"
#include "race/TouchKeepClear.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

// Matches the whole name, case included. A name outside the table gives an empty view, which the
// callers take as a control to leave out of the store.
std::string_view TouchPlacementKey(std::string_view control) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kKeys = {{
        {"Throttle", keys::TouchThrottle},
        {"Brake", keys::TouchBrake},
        {"TiltLeft", keys::TouchTiltLeft},
        {"TiltRight", keys::TouchTiltRight},
    }};
    for (const auto& [name, key] : kKeys) {
        if (name == control) return key;
    }
    return {};
}

void TouchLayout::Reflect(platform::Reflector& r) {
    r.Field("controls", controls);
    r.Field("pauseMenu", pauseMenu);
    r.Field("moveButton", moveButton);
    r.Field("moveBar", moveBar);
    r.Field("hud", hud);
    r.Operation("Move", [this] { Move(); });
    r.Operation("Done", [this] { Done(); });
    r.Operation("Reset", [this] { Reset(); });
}

void TouchLayout::Start() {
    // The controls hide themselves on a screen with no touch; so does the way to move them.
    const bool shown = controls && controls->Shown();
    if (moveButton) moveButton->SetActive(shown);
    if (moveBar) moveBar->SetActive(false);
    if (!shown) return;
    // Clearing comes before saving, so that the store gets the corrected places and not the spot
    // where the finger let go.
    controls->onMoved = [this](platform::VirtualButton& moved) {
        KeepControlsClear(moved);
        Save();
    };
    for (platform::VirtualButton* control : controls->Controls()) {
        // Noted before the stored placement goes on: the other way round, Reset would bring back
        // the player's own placement.
        defaults_.push_back({control, controls->PlacementOf(*control)});
        const std::string_view key = TouchPlacementKey(control->object().name);
        if (key.empty()) continue;
        if (auto saved = SPrefs::FindString(key)) {
            if (auto placement = platform::DecodePlacement(*saved)) {
                // Undoes the division in Save: a stored share of 0.25 on a canvas 2000 units wide
                // gives x = 500. The size is not scaled by the canvas.
                placement->centre *= controls->CanvasSize();
                controls->Place(*control, *placement);
            }
        }
    }
}

void TouchLayout::Update() {
    // Moving lasts while time stands still. Once it runs again moving ends here, without bringing
    // the pause menu back as Done does.
    if (!controls || !controls->moving() || engine().time().timeScale() == 0.0f) return;
    controls->SetMoving(false);
    if (moveBar) moveBar->SetActive(false);
}

void TouchLayout::Move() {
    if (!controls) return;
    controls->SetMoving(true);
    if (pauseMenu) pauseMenu->SetActive(false);
    if (moveBar) moveBar->SetActive(true);
}

void TouchLayout::Done() {
    if (!controls) return;
    controls->SetMoving(false);
    if (moveBar) moveBar->SetActive(false);
    if (pauseMenu) pauseMenu->SetActive(true);
}

void TouchLayout::Reset() {
    for (const Default& d : defaults_) {
        platform::VirtualButton* control = d.control;
        if (!control || !controls) continue;
        controls->Place(*control, d.placement);
        const std::string_view key = TouchPlacementKey(control->object().name);
        if (!key.empty()) SPrefs::DeleteKey(key);
    }
    SPrefs::Save();
}

void TouchLayout::KeepControlsClear(platform::VirtualButton& moved) {
    // Screen pixels into the controls' canvas units, from the lower left.
    const platform::RectFrame frame = controls->GetComponent<platform::RectTransform>()->ScreenFrame();
    // Takes x, y, width and height. The corner is shifted and scaled, the size just scaled: with
    // the frame at (100, 0) and 2 pixels to a unit, (300, 40, 200, 80) becomes (100, 20, 100, 40).
    auto toCanvas = [&](const glm::vec4& r) {
        return glm::vec4((glm::vec2(r.x, r.y) - glm::vec2(frame.rect.x, frame.rect.y)) / frame.unitScale,
                         glm::vec2(r.z, r.w) / frame.unitScale);
    };
    const glm::vec2 screen = controls->CanvasSize();
    // Starts at the top of the canvas, which stays the limit when there are no read-outs.
    float hudBottom = screen.y;
    for (const auto& part : hud) {
        if (part) hudBottom = std::min(hudBottom, toCanvas(part->screenRect()).y);
    }
    const auto* barRect = moveBar ? moveBar->GetComponent<platform::RectTransform>() : nullptr;
    const glm::vec4 bar = barRect ? toCanvas(barRect->screenRect()) : glm::vec4(0.0f);
    for (platform::VirtualButton* control : controls->Controls()) {
        controls->Place(*control, KeepClear(controls->PlacementOf(*control), screen, hudBottom, bar));
    }
    // The control the finger moved also keeps off the others, which stay where they are.
    std::vector<glm::vec4> others;
    for (platform::VirtualButton* control : controls->Controls()) {
        if (control == &moved) continue;
        const platform::TouchPlacement at = controls->PlacementOf(*control);
        // A square given by its lower left corner: centre (200, 150) and size 100 make (150, 100,
        // 100, 100).
        others.emplace_back(at.centre - at.size / 2.0f, at.size, at.size);
    }
    controls->Place(moved, KeepClear(controls->PlacementOf(moved), screen, hudBottom, bar, others));
}

void TouchLayout::Save() {
    for (platform::VirtualButton* control : controls->Controls()) {
        const std::string_view key = TouchPlacementKey(control->object().name);
        if (key.empty()) continue;
        // The centre as shares of the screen, so a control by an edge stays there on
        // another screen shape.
        platform::TouchPlacement placement = controls->PlacementOf(*control);
        placement.centre /= controls->CanvasSize();
        SPrefs::SetString(key, platform::EncodePlacement(placement));
    }
    SPrefs::Save();
}

}  // namespace kelkka
