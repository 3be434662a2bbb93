// The keys panel of the settings: one button per race action showing its key; pressing it
// waits for the next key, which becomes the action's key at once (stored as its SDL name
// under "Key" + the action's name). The waiting button wears its own picture until a key
// comes. Escape gives up the wait, except for the pause key, which it sets. Reset goes back
// to the shipped keys.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Image;
class Sprite;
class Text;
class VirtualInput;
}  // namespace platform

namespace kelkka {

class KeyRemap : public platform::Component {
public:
    static constexpr const char* WAITING = "Press a key...";

    // One per action, in the order of platform::KEY_ACTIONS.
    std::vector<platform::Handle<platform::Text>> keyLabels;
    // The buttons' pictures, in the same order, and the one the waiting button shows.
    std::vector<platform::Handle<platform::Image>> keyImages;
    std::shared_ptr<platform::Sprite> waitingSprite;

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
    std::vector<std::shared_ptr<platform::Sprite>> restingSprites_;  // keyImages' own pictures
};

}  // namespace kelkka
