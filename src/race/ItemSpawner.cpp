/*
 * Hands the layout settings to the reflector under fixed names, so a renamed field must keep its
 * string for existing scene data to match.
 */
#include "race/ItemSpawner.h"

#include "platform/core/Reflect.h"

namespace kelkka {

void ItemSpawner::Reflect(platform::Reflector& r) {
    r.Field("Items", Items);
    r.Field("parent", parent);
    r.Field("mover", mover);
    r.Field("distance", distance);
    r.Field("itemName", itemName);
    r.Field("betweenItems", betweenItems);
    r.Field("betweenEachItemSet", betweenEachItemSet);
    r.Field("itemsDurationOnEachSet", itemsDurationOnEachSet);
}

}  // namespace kelkka
