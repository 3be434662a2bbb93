// MD5 through OpenSSL 3's EVP interface; fetching the algorithm once keeps a digest of a
// short text well under a microsecond.
#include "online/protocol/Summailee.h"

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace online::protocol {
namespace {

const EVP_MD* Md5() {
    // Never freed: it lives for the whole program and is shared by every thread.
    static const EVP_MD* md5 = [] {
        EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
        if (md == nullptr) {
            throw std::runtime_error("OpenSSL offers no MD5");
        }
        return md;
    }();
    return md5;
}

}  // namespace

std::string Summailee(std::string_view pokkura) {
    // One context per thread, reused: allocating one per digest costs more than the digest.
    thread_local const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(
        EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), Md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), pokkura.data(), pokkura.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) {
        throw std::runtime_error("MD5 digest failed");
    }
    static constexpr char HEX[] = "0123456789abcdef";
    std::string hex(2 * length, '0');
    for (unsigned int i = 0; i < length; ++i) {
        hex[2 * i] = HEX[digest[i] >> 4];
        hex[2 * i + 1] = HEX[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace online::protocol
