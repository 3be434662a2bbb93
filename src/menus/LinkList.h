// The rules of the downloaded news and game lists, with no engine: how an answer becomes
// entries, what kind of address an entry is, which line the ticker shows next, and which
// link a tap or a tile opens.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelkka {

// Split at every CR and LF; empty pieces and pieces starting with "//" or "#" are dropped.
std::vector<std::string> ParseLinkList(std::string_view text);

enum class LinkKind {
    Web,           // contains "https" anywhere: opened in the browser
    StorePackage,  // a store package identifier: opened on the store's page
    Refused,       // neither: a downloaded text that could steer the store address elsewhere
};

// Package identifiers are letters, digits, "." and "_" only, so a downloaded entry appended
// to the store prefix cannot change that address's scheme, host or query.
bool IsStorePackageId(std::string_view text);
LinkKind ClassifyLink(std::string_view link);

// One ticker step: the line shown now and the index of the one after it.
struct TickerStep {
    int shown;
    int next;
};
// nullopt when there are no lines (the ticker stops); an index past the end starts over.
std::optional<TickerStep> AdvanceTicker(int next, std::size_t lineCount);

// The entry at index, or nullopt when the list has none there.
std::optional<std::string> LinkAt(const std::vector<std::string>& links, int index);

}  // namespace kelkka
