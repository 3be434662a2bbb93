// Where each character of a label goes: lines broken at "\n" and, when a word would run past
// the rectangle's width, at the last space before it; each line placed by the label's
// alignment. Works on measurements alone, so it needs no font library.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Text.h"

namespace platform {

struct FontMetrics {
    float ascent = 0.0f;    // baseline below the line's top
    float lineSkip = 0.0f;  // from one baseline to the next
};

// `previous` is 0 at the start of a line, so kerning applies only inside it.
using AdvanceFunction = std::function<float(char32_t previous, char32_t code)>;

struct TextLayoutResult {
    std::u32string codes;
    // Per character, where its pen starts on its baseline, in pixels from the rectangle's
    // upper left corner with y growing downwards; one more entry for the end of the text
    // (where a caret after the last character sits).
    std::vector<glm::vec2> pens;
    int lineCount = 0;
};

std::u32string DecodeUtf8(std::string_view text);

TextLayoutResult LayoutText(std::string_view utf8, const glm::vec2& box, TextAnchor alignment,
                            const FontMetrics& font, const AdvanceFunction& advance);

}  // namespace platform
