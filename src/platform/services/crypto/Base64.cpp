/*
 * Converts between raw bytes and Base64 text over OpenSSL's block functions, which work on whole
 * groups of 3 bytes and 4 characters. Both directions size the output first and then trim it to
 * the real length.
 */
#include "platform/services/crypto/Base64.h"

#include <openssl/evp.h>

namespace platform {
namespace {

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    // Rounds up to whole groups: 4 bytes give 4 * ((4 + 2) / 3) = 8 characters. EVP_EncodeBlock
    // also writes a closing NUL, which lands on the string's own terminator and is not counted in
    // its result.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // Stops at two, so in "====" the second "=" counts as text and is refused below.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Char(text[i])) return std::nullopt;
    }
    // EVP_DecodeBlock skips white space and counts padding as zero bytes; the checks above
    // leave it only well-formed input, and the padding is cut off here.
    std::string out(3 * (text.size() / 4), '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    // "TQ==" decodes to 3 bytes, and 3 - 2 leaves the single real one.
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

}  // namespace platform
