/*
 * Rebinds race actions from the keyboard through a small wait state. Listen records the action and
 * the current frame, Update takes the first suitable key of a later frame and hands it to
 * ChoosePlayerKey, and Refresh redraws labels and pictures from the live key map. listening_ is -1
 * when nothing waits; every change to it is followed by Refresh so the panel matches it.
 */
#include "menus/KeyRemap.h"

#include "menus/PlayerKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "savedstate/SPrefs.h"

namespace kelkka {

using savedstate::SPrefs;

void KeyRemap::Reflect(platform::Reflector& r) {
    r.Field("keyLabels", keyLabels);
    r.Field("keyImages", keyImages);
    r.Field("waitingSprite", waitingSprite);
    r.Operation("Listen", [this](int action) { Listen(action); });
    r.Operation("ResetKeys", [this] { ResetKeys(); });
    r.Operation("Open", [this] { Open(); });
    r.Operation("Close", [this] { Close(); });
}

void KeyRemap::OnEnable() {
    input_ = engine().GetSystem<platform::VirtualInput>();
    // Taken once, before Refresh can put the waiting picture on a button. An unset image still
    // gets an entry, so positions keep matching keyImages.
    if (restingSprites_.empty()) {
        for (const auto& image : keyImages) restingSprites_.push_back(image ? image->sprite : nullptr);
    }
    listening_ = -1;
    Refresh();
}

void KeyRemap::Open() { object().SetActive(true); }

void KeyRemap::Close() {
    // The wait ends before the panel is hidden, so its button goes back to its own picture.
    listening_ = -1;
    Refresh();
    object().SetActive(false);
}

bool KeyRemap::busy() const {
    // Update clears listening_ as it takes a key, so the frame number keeps this true for the rest
    // of that frame and the same press cannot also work the menu.
    return isActiveAndEnabled() && (listening_ >= 0 || tookKeyFrame_ == Frame());
}

void KeyRemap::Listen(int action) {
    // Update indexes KEY_ACTIONS with listening_ unchecked, so a bad action must be turned away
    // here.
    if (action < 0 || action >= static_cast<int>(platform::KEY_ACTIONS.size())) return;
    listening_ = action;
    listenFrame_ = Frame();
    Refresh();
}

void KeyRemap::ResetKeys() {
    for (const auto& action : platform::KEY_ACTIONS) SPrefs::DeleteKey(action.storeKey);
    listening_ = -1;
    ApplyPlayerKeys(engine());
    Refresh();
}

std::int64_t KeyRemap::Frame() const { return static_cast<std::int64_t>(engine().time().frameCount()); }

void KeyRemap::Update() {
    // The Return that pressed the button (a control selected with Tab) comes in the same
    // frame: the key is the next one.
    if (listening_ < 0 || !input_ || Frame() == listenFrame_) return;
    for (const std::string& key : input_->KeysPressedThisFrame()) {
        if (platform::IsPadKey(key)) continue;  // a pad keeps its own buttons
        const auto& action = platform::KEY_ACTIONS[static_cast<size_t>(listening_)];
        tookKeyFrame_ = Frame();
        // For the pause action Escape falls through to the other branch and is stored like any
        // other key.
        if (key == "escape" && action.input != "Pause") {
            listening_ = -1;  // given up
        } else {
            listening_ = -1;
            ChoosePlayerKey(engine(), action.storeKey, key);
        }
        Refresh();
        // One press settles the wait: listening_ is now -1, so going on to a second key of this
        // frame would index out of range.
        return;
    }
}

void KeyRemap::Refresh() {
    if (!input_) return;
    // The cast turns -1 into the largest size_t, which no row index below reaches.
    const size_t waiting = static_cast<size_t>(listening_);  // past every row when none waits
    for (size_t i = 0; i < platform::KEY_ACTIONS.size() && i < keyLabels.size(); ++i) {
        if (!keyLabels[i]) continue;
        const auto keys = platform::KeyboardKeys(input_->map(), platform::KEY_ACTIONS[i]);
        std::string text;
        // Two keys on one action read as "A / B"; an action with none shows "-".
        for (const auto& k : keys) text += (text.empty() ? "" : " / ") + platform::SdlKeyName(k);
        keyLabels[i]->text = i == waiting ? WAITING : text.empty() ? "-" : text;
    }
    for (size_t i = 0; i < keyImages.size() && i < restingSprites_.size(); ++i) {
        if (keyImages[i]) keyImages[i]->sprite = i == waiting && waitingSprite ? waitingSprite : restingSprites_[i];
    }
}

}  // namespace kelkka
