// A course's medal badge: the best medal won on it, hidden while none is. On the course
// carousel it follows the course in the middle; on a course card it shows that card's course.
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
    platform::Handle<ItemSelect> carousel;  // none: the badge shows `course`
    int course = 0;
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
