#include "platform/ui/Image.h"

#include "platform/core/Reflect.h"

namespace platform {

void Image::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("sprite", sprite);
    r.Field("imageType", type);  // "type" names the component in scene data
    r.Field("fillAmount", fillAmount_);
}

void Image::Awake() { SetFillAmount(fillAmount_); }

void Image::SetFillAmount(float amount) { fillAmount_ = glm::clamp(amount, 0.0f, 1.0f); }

}  // namespace platform
