// AES-256 in ECB mode with PKCS#7 padding on OpenSSL 3, the cipher of the save store's
// values. The cipher is fetched and the key set once; each call only resets a context.
#pragma once

#include <openssl/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class AesEcbCipher {
public:
    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr std::size_t BLOCK_SIZE = 16;

    // key must be KEY_SIZE bytes.
    explicit AesEcbCipher(std::string_view key);
    ~AesEcbCipher();
    AesEcbCipher(const AesEcbCipher&) = delete;
    AesEcbCipher& operator=(const AesEcbCipher&) = delete;

    // n bytes become 16 * (n / 16 + 1) bytes.
    std::string Encrypt(std::string_view plain);
    // Raises CryptoError for a length that is not a whole number of blocks or bad padding.
    std::string Decrypt(std::string_view cipherText);

private:
    std::string Run(EVP_CIPHER_CTX* ctx, std::string_view in, std::size_t outCapacity);

    EVP_CIPHER* cipher_;
    EVP_CIPHER_CTX* encryptCtx_;
    EVP_CIPHER_CTX* decryptCtx_;
};

}  // namespace platform
