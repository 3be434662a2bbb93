/*
 * Plain functions over text and indices that hold no state: the list parser feeds the ticker and
 * link lookups, and the classifier decides how an entry may be opened.
 */
#include "menus/LinkList.h"

namespace kelkka {

// "a\r\n\r\n#b\nc" gives "a" and "c": the empty pieces between CR and LF are dropped, so every
// line-ending style works.
std::vector<std::string> ParseLinkList(std::string_view text) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        if (!piece.empty() && !piece.starts_with("//") && !piece.starts_with("#")) {
            entries.emplace_back(piece);
        }
        start = end + 1;
    }
    return entries;
}

bool IsStorePackageId(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_';
        if (!ok) return false;
    }
    return true;
}

LinkKind ClassifyLink(std::string_view link) {
    // Web comes first because the ":" and "/" of a full address would fail the package test.
    if (link.find("https") != std::string_view::npos) return LinkKind::Web;
    return IsStorePackageId(link) ? LinkKind::StorePackage : LinkKind::Refused;
}

std::optional<TickerStep> AdvanceTicker(int next, std::size_t lineCount) {
    if (lineCount == 0) return std::nullopt;
    // With three lines, next 2 shows 2 and is followed by 0; next 5 or -1 shows 0 and is followed
    // by 1.
    const int shown = next >= 0 && static_cast<std::size_t>(next) < lineCount ? next : 0;
    const int after = static_cast<std::size_t>(shown + 1) < lineCount ? shown + 1 : 0;
    return TickerStep{shown, after};
}

std::optional<std::string> LinkAt(const std::vector<std::string>& links, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= links.size()) return std::nullopt;
    return links[static_cast<std::size_t>(index)];
}

}  // namespace kelkka
