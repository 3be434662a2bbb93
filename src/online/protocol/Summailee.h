// The request signature of the score server: MD5 of a text, written as lower-case hex.
#pragma once

#include <string>
#include <string_view>

namespace online::protocol {

// The 32-character lower-case hexadecimal MD5 digest of the UTF-8 bytes of `pokkura`.
// Thread-safe; the algorithm is fetched once per program.
std::string Summailee(std::string_view pokkura);

}  // namespace online::protocol
