/*
 * Awake finds the main camera, Start records its position and a scale for each layer, and Update
 * moves the layers by the camera's step along x since the last frame. Without a camera, Start and
 * Update do nothing.
 */
#include "presentation/Parallaxing.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"

namespace kelkka {

void Parallaxing::Reflect(platform::Reflector& r) {
    r.Field("backgrounds", backgrounds);
    r.Field("smoothing", smoothing);
}

void Parallaxing::Awake() {
    if (platform::Camera* main = platform::Camera::main(engine())) cam = &main->transform();
}

void Parallaxing::Start() {
    if (!cam) return;
    previousCamPos = cam->position();
    parallaxScales.clear();
    for (platform::Transform* layer : backgrounds) {
        // An empty handle still gets an entry, because Update uses one index for both lists;
        // `backgrounds` must not grow after Start.
        parallaxScales.push_back(layer ? -layer->position().z : 0.0f);
    }
}

void Parallaxing::Update() {
    if (!cam) return;
    const glm::vec3 camPos = cam->position();
    for (size_t i = 0; i < backgrounds.size(); ++i) {
        platform::Transform* layer = backgrounds[i];
        if (!layer) continue;
        const glm::vec3 pos = layer->position();
        // A camera step of 2 to the right with a layer at z = 5 gives -2 * -5 = 10, also to the
        // right.
        const float shift = (previousCamPos.x - camPos.x) * parallaxScales[i];
        const glm::vec3 goal(pos.x + shift, pos.y, pos.z);
        layer->SetPosition(glm::mix(pos, goal, std::clamp(smoothing * time().deltaTime(), 0.0f, 1.0f)));
    }
    previousCamPos = camPos;
}

}  // namespace kelkka
