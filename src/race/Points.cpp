/*
 * Copies the shared points into its own field each frame, then into the label if Awake found one.
 */
#include "race/Points.h"

#include <string>

#include "platform/core/Reflect.h"

namespace kelkka {

void Points::Reflect(platform::Reflector& r) { r.Field("points", points); }

void Points::Awake() { text = GetComponent<platform::Text>(); }

void Points::Update() {
    points = Pointsit();
    if (text) text->text = "Points :" + std::to_string(points);
}

}  // namespace kelkka
