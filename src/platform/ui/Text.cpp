/*
 * Adds the label's text, font, size and alignment to the colour that Graphic exposes.
 */
#include "platform/ui/Text.h"

#include "platform/core/Reflect.h"

namespace platform {

void Text::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("text", text);
    r.Field("font", font);
    r.Field("fontSize", fontSize);
    r.Field("alignment", alignment);
}

}  // namespace platform
