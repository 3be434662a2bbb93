// The main menu's sled is the sled the player chose: its image shows the chosen sled's
// picture, and follows a new choice made in the sled carousel over the menu.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Image;
class Sprite;
}  // namespace platform

namespace kelkka {

class ChosenSledPicture : public platform::Component {
public:
    std::vector<std::shared_ptr<platform::Sprite>> pictures;  // one per sled
    platform::Handle<platform::Image> image;

    void Update() override;
    void Reflect(platform::Reflector& r) override;

private:
    int shown_ = -1;
};

}  // namespace kelkka
