// In a menu scene: fades the screen out, then loads the selected course.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
class Image;
}  // namespace platform

namespace kelkka {

class SceneChanger : public platform::Component {
public:
    platform::Handle<platform::Animator> Anim;  // drives the fade-out
    platform::Handle<platform::Image> Img;      // the full-screen fade image

    void Scene2();

    void Reflect(platform::Reflector& r) override;

private:
    platform::Routine Fade();
};

}  // namespace kelkka
