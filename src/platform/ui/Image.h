// A picture in the user interface, tinted by its colour. A filled image shows only the
// fillAmount share of its width (gauges).
#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class ImageType { Simple = 0, Filled = 1 };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;

    void Awake() override;
    void Reflect(Reflector& r) override;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to [0, 1]

private:
    float fillAmount_ = 1.0f;
};

}  // namespace platform
