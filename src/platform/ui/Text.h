// A text label: the text, the font and its size in canvas units, the colour, and where in
// its rectangle the text sits.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

// Rows top to bottom, columns left to right, as the numbers scene data uses.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    void Reflect(Reflector& r) override;
};

}  // namespace platform
