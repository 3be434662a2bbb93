/*
 * Encrypts and decrypts whole strings with AES-256 in ECB mode through OpenSSL. The constructor
 * loads the key into one context per direction, and Run reuses that context for each message, so
 * the key is set up only once. A run changes its context, so two threads must not use the same
 * direction of one object at once.
 */
#include "platform/services/crypto/AesEcbCipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include "platform/services/crypto/CryptoError.h"

namespace platform {

AesEcbCipher::AesEcbCipher(std::string_view key)
    : cipher_(EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr)),
      encryptCtx_(EVP_CIPHER_CTX_new()),
      decryptCtx_(EVP_CIPHER_CTX_new()) {
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    // The order matters: the key length is checked before OpenSSL reads 32 bytes from the pointer.
    // The 1 and 0 choose encryption and decryption, and ECB takes no IV.
    const bool ready =
        cipher_ != nullptr && encryptCtx_ != nullptr && decryptCtx_ != nullptr &&
        key.size() == KEY_SIZE &&
        EVP_CipherInit_ex2(encryptCtx_, cipher_, keyBytes, nullptr, 1, nullptr) == 1 &&
        EVP_CipherInit_ex2(decryptCtx_, cipher_, keyBytes, nullptr, 0, nullptr) == 1;
    if (!ready) {
        // The destructor does not run after a throw here; the free functions accept null, so
        // whichever part failed can be passed.
        EVP_CIPHER_CTX_free(decryptCtx_);
        EVP_CIPHER_CTX_free(encryptCtx_);
        EVP_CIPHER_free(cipher_);
        throw CryptoError(key.size() == KEY_SIZE ? "AES-256-ECB is not available"
                                                 : "an AES-256 key must be 32 bytes");
    }
}

AesEcbCipher::~AesEcbCipher() {
    EVP_CIPHER_CTX_free(decryptCtx_);
    EVP_CIPHER_CTX_free(encryptCtx_);
    EVP_CIPHER_free(cipher_);
}

std::string AesEcbCipher::Encrypt(std::string_view plain) {
    // Padding adds 1 to 16 bytes, a full block when the text already fills its blocks: 0 and 15
    // bytes give 16, 16 bytes give 32.
    return Run(encryptCtx_, plain, (plain.size() / BLOCK_SIZE + 1) * BLOCK_SIZE);
}

std::string AesEcbCipher::Decrypt(std::string_view cipherText) {
    // Padded output has at least one block, so empty input cannot be a valid message.
    if (cipherText.empty() || cipherText.size() % BLOCK_SIZE != 0) {
        throw CryptoError("cipher text is not a whole number of AES blocks");
    }
    // OpenSSL asks for up to a block more room than the input while decrypting, though the result
    // is shorter.
    return Run(decryptCtx_, cipherText, cipherText.size() + BLOCK_SIZE);
}

std::string AesEcbCipher::Run(EVP_CIPHER_CTX* ctx, std::string_view in, std::size_t outCapacity) {
    std::string out(outCapacity, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int length = 0;
    int finalLength = 0;
    // A null cipher and key keep the ones set in the constructor and only reset the state.
    const bool ok =
        EVP_CipherInit_ex2(ctx, nullptr, nullptr, nullptr, -1, nullptr) == 1 &&
        EVP_CipherUpdate(ctx, outBytes, &length, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) == 1 &&
        EVP_CipherFinal_ex(ctx, outBytes + length, &finalLength) == 1;
    if (!ok) {
        // Foreign data fails here routinely; keep OpenSSL's error queue from filling up.
        ERR_clear_error();
        throw CryptoError("AES data does not decrypt (bad padding or wrong key)");
    }
    // Cuts the buffer to what was written. Decrypting one block that holds 5 bytes, the update
    // writes 0, the final step 5, and 32 bytes shrink to 5.
    out.resize(static_cast<std::size_t>(length + finalLength));
    return out;
}

}  // namespace platform
