// A message digest (SHA-1 for the save store's keys, MD5 for the score server's signatures)
// on OpenSSL 3. The algorithm is fetched once and its context reused: fetching per call
// costs several times the hash itself for the short texts the game hashes.
#pragma once

#include <openssl/types.h>

#include <string>
#include <string_view>

namespace platform {

class Digest {
public:
    // name is an OpenSSL algorithm name such as "SHA1" or "MD5".
    explicit Digest(const char* name);
    ~Digest();
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    // The digest as lower-case hexadecimal, two digits per byte, high nibble first.
    std::string ComputeHex(std::string_view bytes);

private:
    // Writes the digest to out (EVP_MAX_MD_SIZE bytes) and returns its length.
    unsigned int Run(std::string_view bytes, unsigned char* out);

    EVP_MD* md_;
    EVP_MD_CTX* ctx_;
};

std::string ToHexLower(std::string_view bytes);

}  // namespace platform
