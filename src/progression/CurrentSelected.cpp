#include "progression/CurrentSelected.h"

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/CarSelect.h"
#include "progression/GearSelect.h"
#include "progression/LevelSelect.h"
#include "progression/SelectionRules.h"
#include "savedstate/SPrefs.h"
#include "savedstate/Wallet.h"

namespace kelkka {

namespace {
// Where a point of the row is: a user-interface element by the centre of its laid-out
// rectangle in canvas units, so the reach is the same at every screen size; anything
// else by its world position.
glm::vec2 RowPoint(const platform::Transform& t) {
    const auto* rect = t.object().GetComponent<platform::RectTransform>();
    if (!rect) return glm::vec2(t.position());
    const glm::vec4 r = rect->screenRect();
    const glm::vec2 centre(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
    for (const platform::Transform* p = &t; p; p = p->parent()) {
        const auto* canvas = p->object().GetComponent<platform::Canvas>();
        if (canvas && canvas->scaleFactor() > 0.0f) return centre / canvas->scaleFactor();
    }
    return centre;
}
}  // namespace

void CurrentSelected::Reflect(platform::Reflector& r) {
    r.Field("id", id);
    r.Field("centerPoint", centerPoint);
    r.Field("Dist", Dist);
    r.Field("carSelect", carSelect);
    r.Field("levelSelect", levelSelect);
    r.Field("gearSelect", gearSelect);
    r.Field("CoinsTXT", CoinsTXT);
}

void CurrentSelected::Update() {
    if (centerPoint) {
        Dist = glm::distance(RowPoint(transform()), RowPoint(*centerPoint));
        if (selection::AtCentre(Dist)) {
            if (carSelect) carSelect->SetCarID(id);
            if (levelSelect) levelSelect->SetLevelID(id);
            if (gearSelect) gearSelect->SetGearID(id);
        }
    }
    if (CoinsTXT) CoinsTXT->text = std::to_string(savedstate::Wallet::Balance());
}

}  // namespace kelkka
