// A replay file as text for the wire: unpadded base64url (RFC 4648 §5), whose letters
// pass URL escaping unchanged, so the text is sent, signed and stored as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace online::protocol {

std::string EncodeReplayText(std::span<const std::uint8_t> bytes);
// Only the canonical text of some bytes reads: no padding, no other letters, no stray bits.
std::optional<std::vector<std::uint8_t>> DecodeReplayText(std::string_view text);

}  // namespace online::protocol
