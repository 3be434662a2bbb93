// Which rider and crew names a board holds, one definition for the game and the score
// server: NFC-normalised UTF-8 of 1 to 32 characters, no control, format, private-use,
// unassigned, default-ignorable (fillers) or line- and paragraph-separator characters,
// not blank, and no more than a few combining marks in a row.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace online::protocol {

inline constexpr std::size_t MAX_NAME_CHARACTERS = 32;
// Marks on one letter: Vietnamese needs two, Indic scripts three; 31 stacked marks are
// drawn far outside the row.
inline constexpr std::size_t MAX_COMBINING_RUN = 3;

// The NFC form of `utf8` when that form is a name a board holds; nullopt otherwise
// (invalid UTF-8 included). The game sends names in this form.
std::optional<std::string> NormalisedName(std::string_view utf8);

// A name a board holds, already in NFC: what the server accepts and stores.
bool IsBoardName(std::string_view utf8);

// The UTS #39 confusable skeleton: "tundrаfox" with a Cyrillic а has the skeleton of
// "tundrafox". Empty for text that is not valid UTF-8.
std::string ConfusableSkeleton(std::string_view utf8);

}  // namespace online::protocol
