#include "sled/suspension/TelanPito.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace kelkka {

void TelanPito::Reflect(platform::Reflector& r) {
    r.Field("Telarulla", Telarulla);
    r.Field("TelanKitka", TelanKitka);
    r.Field("rullat", rullat);
    r.Field("MateriaalinNimi", MateriaalinNimi);
}

void TelanPito::Awake() {
    std::vector<platform::CircleCollider2D*> found;
    object().GetComponentsInChildren(found);
    rullat = platform::Handles(found);
    Telarulla = rullat.empty() ? nullptr : rullat.front();
}

void TelanPito::Start() {
    // An unknown name, or a file that is no material, leaves the template's materials.
    const auto material = platform::PhysicsMaterial2D::Load(engine().resources(), MateriaalinNimi);
    if (!material) return;
    // A private copy: the loaded asset is shared with every other user of that file.
    TelanKitka = material->Instantiate();
    for (platform::CircleCollider2D* rulla : rullat) {
        if (rulla) rulla->SetSharedMaterial(TelanKitka);
    }
}

}  // namespace kelkka
