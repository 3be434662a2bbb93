/*
 * Moves each layer along its local x by speed, share and frame time, then wraps it by its tile
 * width. Positions are local, so the camera above the layers can move without disturbing the wrap.
 */
#include "presentation/ParallaxLayers.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "presentation/Smoothing.h"

namespace kelkka {

void ParallaxLayers::Reflect(platform::Reflector& r) {
    r.Field("Speed", Speed);
    r.Field("layers", layers);
    r.Field("speedRatios", speedRatios);
    r.Field("tileWidths", tileWidths);
}

void ParallaxLayers::Update() {
    const float dt = time().deltaTime();
    for (size_t i = 0; i < layers.size(); ++i) {
        platform::Transform* layer = layers[i];
        if (!layer) continue;
        // The two lists may be shorter than `layers`: a missing width counts as 0, which switches
        // wrapping off. With width 10, an x of 5.5 wraps to -4.5.
        const float ratio = i < speedRatios.size() ? speedRatios[i] : 1.0f;
        const float width = i < tileWidths.size() ? tileWidths[i] : 0.0f;
        glm::vec3 p = layer->localPosition();
        p.x += Speed * ratio * dt;
        // Keep the layer within one tile of its rest place: the next copy takes over.
        if (width > 0.0f) p.x = Repeat(p.x + width * 0.5f, width) - width * 0.5f;
        layer->SetLocalPosition(p);
    }
}

}  // namespace kelkka
