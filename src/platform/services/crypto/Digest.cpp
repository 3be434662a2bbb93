/*
 * Hashes bytes with a named OpenSSL algorithm and spells the result as hexadecimal. ComputeHex
 * calls Run and then ToHexLower. Every Run shares ctx_, so one Digest must not be used by two
 * threads at once.
 */
#include "platform/services/crypto/Digest.h"

#include <openssl/evp.h>

#include <string>

#include "platform/services/crypto/CryptoError.h"

namespace platform {

Digest::Digest(const char* name)
    : md_(EVP_MD_fetch(nullptr, name, nullptr)), ctx_(EVP_MD_CTX_new()) {
    if (md_ == nullptr || ctx_ == nullptr) {
        // The destructor does not run when a constructor throws, so both are freed here; the free
        // functions accept null.
        EVP_MD_free(md_);
        EVP_MD_CTX_free(ctx_);
        throw CryptoError(std::string("digest ") + name + " is not available");
    }
}

Digest::~Digest() {
    EVP_MD_CTX_free(ctx_);
    EVP_MD_free(md_);
}

std::string Digest::ComputeHex(std::string_view bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    const unsigned int length = Run(bytes, out);
    return ToHexLower(std::string_view(reinterpret_cast<const char*>(out), length));
}

unsigned int Digest::Run(std::string_view bytes, unsigned char* out) {
    unsigned int length = 0;
    // Initialising again discards whatever an earlier or failed run left in the context.
    if (EVP_DigestInit_ex2(ctx_, md_, nullptr) != 1 ||
        EVP_DigestUpdate(ctx_, bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx_, out, &length) != 1) {
        throw CryptoError("digest failed");
    }
    return length;
}

std::string ToHexLower(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(bytes.size() * 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Unsigned, because a negative char would index before digits; 0xAF gives 10 and 15, "af".
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[2 * i] = digits[b >> 4];
        out[2 * i + 1] = digits[b & 0x0f];
    }
    return out;
}

}  // namespace platform
