// The course carousel's medal badge: the best medal won on the course in the middle, or the
// empty place of one, following the carousel as it moves.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Image;
class Sprite;
}  // namespace platform

namespace kelkka {

class ItemSelect;

class CourseMedalBadge : public platform::Component {
public:
    platform::Handle<ItemSelect> carousel;
    platform::Handle<platform::Image> image;
    // None, bronze, silver, gold.
    std::vector<std::shared_ptr<platform::Sprite>> medalSprites;

    void OnEnable() override;
    void LateUpdate() override;
    void Reflect(platform::Reflector& r) override;

private:
    void Show();
    int shown_ = -1;  // the course whose medal is up; the store is read only when it changes
};

}  // namespace kelkka
