// The keys panel of the settings: one button per race action showing its key; pressing it
// waits for the next key, which becomes the action's key at once (stored as its SDL name
// under "Key" + the action's name). Escape gives up the wait, except for the pause key,
// which it sets. Reset goes back to the shipped keys.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Text;
class VirtualInput;
}  // namespace platform

namespace kelkka {

class KeyRemap : public platform::Component {
public:
    static constexpr const char* WAITING = "Press a key...";

    // One per action, in the order of platform::KEY_ACTIONS.
    std::vector<platform::Handle<platform::Text>> keyLabels;

    void Listen(int action);
    void ResetKeys();
    void Open();
    void Close();
    // Waiting for a key, or took one in this frame: the menu's own keys stay out of it.
    bool busy() const;

    void OnEnable() override;
    void Update() override;
    void Reflect(platform::Reflector& r) override;

private:
    void Refresh();
    std::int64_t Frame() const;

    platform::VirtualInput* input_ = nullptr;
    int listening_ = -1;
    std::int64_t listenFrame_ = -1;
    std::int64_t tookKeyFrame_ = -1;
};

}  // namespace kelkka
