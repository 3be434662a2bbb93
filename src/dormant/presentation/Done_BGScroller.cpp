/*
 * Shifts its object along x from the position that Start stores, so Start must run before Update.
 */
#include "dormant/presentation/Done_BGScroller.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "presentation/Smoothing.h"
#include "racestate/RaceState.h"

namespace kelkka {

void Done_BGScroller::Reflect(platform::Reflector& r) { r.Field("tileSizeX", tileSizeX); }

void Done_BGScroller::Start() { startPosition = transform().position(); }

void Done_BGScroller::Update() {
    Vauhti5 = RaceState::Of(*this).Vauhti < 20.0f ? 0.0f : 20.0f;
    // Derived from total time, not a running sum: at 4 s and speed 20, a tile of 30 turns 80 into
    // 20.
    const float offset = Repeat(static_cast<float>(time().time()) * Vauhti5, tileSizeX);
    transform().SetPosition(startPosition + glm::vec3(offset, 0.0f, 0.0f));
}

}  // namespace kelkka
