#include "platform/ui/Utf8.h"

namespace platform {

namespace {
// Continuation bytes (10xxxxxx) never start a character.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

size_t Utf8Length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A continuation byte with nothing before it to continue is its own character.
        if (StartsCharacter(text[i]) || i == 0) ++count;
    }
    return count;
}

size_t Utf8Offset(std::string_view text, size_t index) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (StartsCharacter(text[i]) || i == 0) {
            if (count == index) return i;
            ++count;
        }
    }
    return text.size();
}

}  // namespace platform
