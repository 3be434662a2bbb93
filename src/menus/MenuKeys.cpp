/*
 * Turns Escape, Enter and their pad buttons into clicks on the menu's own buttons. Update first
 * yields to a busy KeyRemap, then tries Escape, and tries Enter only if no control was selected
 * when the frame began. Both actions ask TopPanel for the open panel and fall back to the menu's
 * own handles when there is none.
 */
#include "menus/MenuKeys.h"

#include "menus/KeyRemap.h"
#include "menus/MenuPanelKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/VirtualInput.h"
#include "platform/pointer/PointerInput.h"
#include "platform/services/windowed/WindowedServices.h"
#include "platform/ui/Button.h"

namespace kelkka {

void MenuKeys::Reflect(platform::Reflector& r) {
    r.Field("quitPanel", quitPanel);
    r.Field("quitButton", quitButton);
    r.Field("escapeButton", escapeButton);
    r.Field("enterButton", enterButton);
    r.Field("raceKeysFirst", raceKeysFirst);
}

void MenuKeys::Start() {
    input_ = engine().GetSystem<platform::VirtualInput>();
    pointers_ = engine().GetSystem<platform::PointerInput>();
    if (!platform::CanQuitFromGame()) {
        if (quitButton) quitButton->SetActive(false);
        // Without a quit panel, Escape goes on to escapeButton, if one is set.
        quitPanel = nullptr;
    }
}

void MenuKeys::Update() {
    if (!input_) return;
    // A key the keys panel waits for, or took this frame, is the player's new key.
    for (const KeyRemap* remap : engine().FindObjectsOfType<KeyRemap>()) {
        if (remap->busy()) return;
    }
    if (input_->GetKeyDown("escape") || input_->GetKeyDown("pad_b")) {
        Escape();
    } else if (!selectedBefore_ && EnterPressed()) {
        Enter();
    }
}

bool MenuKeys::EnterPressed() const {
    for (const char* key : {"return", "keypad enter", "pad_a"}) {
        // Only the bound key is skipped: if Enter is a race key but the keypad's Enter is not, the
        // latter still counts.
        if (raceKeysFirst && platform::IsBound(input_->map(), key)) continue;
        if (input_->GetKeyDown(key)) return true;
    }
    return false;
}

// Recorded after Update, so the next Update sees the selection as it stood before its own keys,
// even if those keys change it.
void MenuKeys::LateUpdate() { selectedBefore_ = pointers_ && pointers_->selected(); }

MenuPanelKeys* MenuKeys::TopPanel() const {
    for (platform::Transform* child : transform().children()) {
        auto* keys = child->object().GetComponent<MenuPanelKeys>();
        if (keys && keys->isOpen()) return keys;
    }
    return nullptr;
}

void MenuKeys::Escape() {
    if (MenuPanelKeys* top = TopPanel()) {
        // An open panel without a close button still uses up Escape, so nothing behind it reacts.
        if (top->closeButton) top->closeButton->Click();
    } else if (quitPanel) {
        quitPanel->SetActive(true);
    } else if (escapeButton) {
        escapeButton->Click();
    }
}

void MenuKeys::Enter() {
    MenuPanelKeys* top = TopPanel();
    // The menu's button is no fallback for a panel that lacks one; Enter then does nothing.
    platform::Button* button = top ? top->enterButton : enterButton;
    if (button) button->Click();
}

}  // namespace kelkka
