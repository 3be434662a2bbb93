/*
 * Start decides from the stored flag whether the hint shows and writes its text once, for touch or
 * keyboard. Update then hides the panel while the controls are being moved, and for good once the
 * race clock reaches the limit.
 */
#include "race/ControlsHint.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/input/VirtualInput.h"
#include "platform/pointer/TouchControls.h"
#include "platform/pointer/PointerInput.h"
#include "platform/ui/Text.h"
#include "race/ControlsText.h"
#include "race/GameManager.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

namespace {
// Compared for equality, so a player with a different stored value sees the hint again.
constexpr int SHOWN = 3;
}  // namespace

void ControlsHint::Reflect(platform::Reflector& r) {
    r.Field("panel", panel);
    r.Field("label", label);
    r.Field("gameManager", gameManager);
    r.Field("controls", controls);
}

void ControlsHint::Start() {
    showing_ = SPrefs::GetInt(keys::ControlsShown) != SHOWN;
    if (panel) panel->SetActive(showing_);
    if (!showing_ || !label) return;
    const auto* pointers = engine().GetSystem<platform::PointerInput>();
    if (pointers && pointers->touchScreen()) {
        label->text = std::string(TouchControlsText());
    } else if (const auto* input = engine().GetSystem<platform::VirtualInput>()) {
        label->text = KeyboardControlsText(input->map());
    }
}

void ControlsHint::Update() {
    if (!showing_) return;
    // Without a game manager the hint does not time out.
    if (gameManager && gameManager->lahtoTapahtui && gameManager->TotalEndTime >= SHOWN_AFTER_START) {
        showing_ = false;
        SPrefs::SetInt(keys::ControlsShown, SHOWN);
    }
    // Still reached in the frame that clears showing_, and that is what hides the panel; later
    // frames return at the top.
    const bool shown = showing_ && !(controls && controls->moving());
    if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

}  // namespace kelkka
