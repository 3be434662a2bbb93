/*
 * Exposes the item family ahead of the fields shared by the carousels.
 */
#include "progression/ShopController.h"

#include "platform/core/Reflect.h"

namespace kelkka {

void ShopController::Reflect(platform::Reflector& r) {
    r.Field("ItemTyyppi", ItemTyyppi);
    ItemCarousel::Reflect(r);
}

}  // namespace kelkka
