// Prints what the name rules make of a table of names: the normalised form, whether a board
// holds it, and its confusable skeleton, all as hex. The desktop and browser builds run it and
// their outputs must be identical, since the browser's ICU carries only part of ICU's data.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "online/protocol/NameRules.h"

namespace {

std::string Hex(std::string_view bytes) {
    std::string text;
    char pair[3];
    for (unsigned char c : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", c);
        text += pair;
    }
    return text;
}

}  // namespace

int main() {
    namespace protocol = online::protocol;
    std::string longest;
    for (int i = 0; i < 32; ++i) longest += "\xc3\xa4";
    const std::string names[] = {
        "Ville", "Matti M\xc3\xa4kel\xc3\xa4", "Matti Ma\xcc\x88kela\xcc\x88",  // NFC and NFD
        "Nguy\xe1\xbb\x85n", "Nguye\xcc\x82\xcc\x83n", "\xe6\x97\xa5\xe6\x9c\xac",
        "\xed\x95\x9c\xea\xb8\x80", "\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab",  // Hangul, jamo
        "\xef\xac\x81nn", "\xe2\x84\xab", "\xef\xbc\xa1\xef\xbc\xa2",  // ligature, Angstrom, wide
        "tundrafox", "tundr\xd0\xb0" "fox", "t\xce\xbfndrafox", "paypa1", "rn", "m",
        "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7",
        "\xe0\xa4\xa8\xe0\xa4\xae\xe0\xa4\xb8\xe0\xa5\x8d\xe0\xa4\xa4\xe0\xa5\x87",
        "\xf0\x9f\x8f\x82\xf0\x9f\x8f\xbd", longest, longest + "a", "", "   ",
        "\xc2\xa0\xc2\xa0", "tundrafox\xe2\x80\x8b", "abc\xe2\x80\xae", "a\xe2\x80\xa8" "b",
        "a\xef\xbf\xbf", "a\xee\x80\x80", "a\xcd\xb8", "a\xf3\xa0\x80\x81", "\xe3\x85\xa4",
        "a\tb", std::string("a\0b", 3), "a\xc2\x85", "a\xff", "a\xc0\xaf", "a\xed\xa0\x80",
        "x\xcc\x81\xcc\x82\xcc\x83", "x\xcc\x81\xcc\x82\xcc\x83\xcc\x84"};
    for (const std::string& name : names) {
        const std::optional<std::string> normalised = protocol::NormalisedName(name);
        std::printf("%s | %s | %s | %s\n", Hex(name).c_str(),
                    normalised ? Hex(*normalised).c_str() : "none",
                    protocol::IsBoardName(name) ? "board" : "not",
                    Hex(protocol::ConfusableSkeleton(name)).c_str());
    }
    return 0;
}
