/*
 * Turns a label's UTF-8 text into one pen position per character. The bytes become code points,
 * BreakLines cuts those into index ranges, and LayoutText shifts each range sideways and down by
 * the alignment. All the ranges index the same code array, so a caller can match a pen to its
 * character by position alone. Breaking and placing both take their widths from the same advance
 * callback, so they agree on kerning.
 */
#include "platform/render_sdl/TextLayout.h"

#include <cstdint>

namespace platform {

namespace {

struct Line {
    size_t begin;
    size_t end;  // past the last character shown; a breaking space or "\n" is left out
};

float Measure(const std::u32string& codes, size_t begin, size_t end,
              const AdvanceFunction& advance) {
    float x = 0.0f;
    char32_t previous = 0;
    for (size_t i = begin; i < end; ++i) {
        x += advance(previous, codes[i]);
        previous = codes[i];
    }
    return x;
}

// Greedy breaking that goes back to the last space once a character would pass the width. With
// every advance 10 and width 50, "aaa bbb" reaches 50 after the first b; the second b would make
// 60, so {0, 3} is stored and the new line starts at index 4 with x = 10. A width of 0 or less
// turns wrapping off, a word with no space before it on its line runs past the edge, and empty
// text still gives one line.
std::vector<Line> BreakLines(const std::u32string& codes, float width,
                             const AdvanceFunction& advance) {
    std::vector<Line> lines;
    size_t begin = 0;
    size_t lastSpace = std::u32string::npos;
    float x = 0.0f;
    char32_t previous = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        const char32_t c = codes[i];
        if (c == U'\n') {
            lines.push_back({begin, i});
            begin = i + 1;
            x = 0.0f;
            previous = 0;
            lastSpace = std::u32string::npos;
            continue;
        }
        float a = advance(previous, c);
        // A space cannot start a break, so spaces at a line's end may hang past the width.
        if (c != U' ' && width > 0.0f && x + a > width && lastSpace != std::u32string::npos) {
            lines.push_back({begin, lastSpace});
            begin = lastSpace + 1;
            lastSpace = std::u32string::npos;
            x = Measure(codes, begin, i, advance);
            previous = i > begin ? codes[i - 1] : 0;
            // Measured again because c may now be first on its line, where it must not be kerned
            // against the space left behind.
            a = advance(previous, c);
        }
        if (c == U' ') lastSpace = i;
        x += a;
        previous = c;
    }
    lines.push_back({begin, codes.size()});
    return lines;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        size_t extra = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : 0;
        // A sequence cut off by the end of the text is taken as one stray byte, so the loop below
        // cannot read past the view.
        if (i + extra >= text.size()) extra = 0;
        char32_t code = extra == 3   ? b & 0x07u
                        : extra == 2 ? b & 0x0fu
                        : extra == 1 ? b & 0x1fu
                                     : b;
        // Each further byte adds its low six bits: e2 82 ac starts as 2, becomes 0x82, then
        // 0x20ac.
        for (size_t k = 1; k <= extra; ++k) {
            code = (code << 6) | (static_cast<std::uint8_t>(text[i + k]) & 0x3fu);
        }
        // A stray or cut-off byte shows as the replacement character rather than vanishing.
        out.push_back(extra == 0 && b >= 0x80 ? U'\ufffd' : code);
        i += extra + 1;
    }
    return out;
}

TextLayoutResult LayoutText(std::string_view utf8, const glm::vec2& box, TextAnchor alignment,
                            const FontMetrics& font, const AdvanceFunction& advance) {
    TextLayoutResult result;
    result.codes = DecodeUtf8(utf8);
    const std::u32string& codes = result.codes;
    const std::vector<Line> lines = BreakLines(codes, box.x, advance);
    result.lineCount = static_cast<int>(lines.size());
    result.pens.assign(codes.size() + 1, glm::vec2(0.0f));

    // The anchor's value is read as three rows of three: 5 gives row 1 and column 2, centred in
    // height and flush right.
    const int row = static_cast<int>(alignment) / 3;
    const int column = static_cast<int>(alignment) % 3;
    const float blockHeight = font.lineSkip * static_cast<float>(lines.size());
    const float top = row == 0   ? 0.0f
                      : row == 1 ? (box.y - blockHeight) * 0.5f
                                 : box.y - blockHeight;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        // Trailing spaces are left out of the width used for alignment, yet the loop below still
        // gives them pens.
        size_t shownEnd = line.end;
        while (shownEnd > line.begin && codes[shownEnd - 1] == U' ') --shownEnd;
        const float width = Measure(codes, line.begin, shownEnd, advance);
        float x = column == 0 ? 0.0f : column == 1 ? (box.x - width) * 0.5f : box.x - width;
        const float baseline = top + font.ascent + font.lineSkip * static_cast<float>(l);
        char32_t previous = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const float a = advance(previous, codes[i]);
            result.pens[i] = {x, baseline};
            x += a;
            previous = codes[i];
        }
        // The breaking space or "\n" ends the line: a caret after it sits at the line's end.
        const size_t after = line.end < codes.size() ? line.end : codes.size();
        result.pens[after] = {x, baseline};
    }
    return result;
}

}  // namespace platform
