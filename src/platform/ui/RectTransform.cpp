#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace platform {

RectFrame PlaceRect(const RectFrame& parent, const RectLayout& layout,
                    const glm::vec2& localScale) {
    const glm::vec2 parentMin(parent.rect.x, parent.rect.y);
    const glm::vec2 parentSize(parent.rect.z, parent.rect.w);
    const glm::vec2 anchorLow = parentMin + parentSize * layout.anchorMin;
    const glm::vec2 anchorHigh = parentMin + parentSize * layout.anchorMax;
    const glm::vec2 size = (anchorHigh - anchorLow) + layout.sizeDelta * parent.unitScale;
    const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * layout.pivot +
                                 layout.anchoredPosition * parent.unitScale;
    const glm::vec2 scaledSize = size * localScale;
    const glm::vec2 low = pivotPoint - scaledSize * layout.pivot;
    return {{low.x, low.y, scaledSize.x, scaledSize.y}, parent.unitScale * localScale};
}

void RectTransform::Reflect(Reflector& r) {
    r.Field("anchorMin", anchorMin);
    r.Field("anchorMax", anchorMax);
    r.Field("pivot", pivot);
    r.Field("anchoredPosition", anchoredPosition);
    r.Field("sizeDelta", sizeDelta);
}

namespace {

RectFrame PictureAt(Engine& engine, float unitScale) {
    return {ShownPicture(engine), glm::vec2(unitScale)};
}

// The frame the children of `holder` are placed in: its own rectangle, the shown picture for a
// canvas, else whatever holds it (plain objects in between are passed through).
RectFrame FrameFor(const Transform* holder, Engine& engine) {
    for (const Transform* t = holder; t; t = t->parent()) {
        if (const auto* rect = t->object().GetComponent<RectTransform>())
            return rect->ScreenFrame();
        if (const auto* canvas = t->object().GetComponent<Canvas>()) {
            return PictureAt(engine, canvas->scaleFactor());
        }
    }
    return PictureAt(engine, 1.0f);
}

}  // namespace

RectFrame RectTransform::ScreenFrame() const {
    // A canvas fills the shown picture whatever its own numbers say.
    if (const Canvas* canvas = object().GetComponent<Canvas>()) {
        return PictureAt(engine(), canvas->scaleFactor());
    }
    return PlaceRect(FrameFor(transform().parent(), engine()), *this,
                     glm::vec2(transform().localScale()));
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& point) const {
    const glm::vec4 r = screenRect();
    // A shrunk-to-nothing or mirrored rectangle still hit-tests by its corners.
    const glm::vec2 a(r.x, r.y);
    const glm::vec2 b(r.x + r.z, r.y + r.w);
    const glm::vec2 lo = glm::min(a, b);
    const glm::vec2 hi = glm::max(a, b);
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
}

}  // namespace platform
