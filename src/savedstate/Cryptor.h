// The digest and cipher of the save store: storage keys are SHA-1 hex digests, stored values
// AES-256-ECB cipher text in Base64.
#pragma once

#include <string>
#include <string_view>

namespace savedstate {

class Cryptor {
public:
    // The cipher key, whose 32 bytes are the AES-256 key (setting savedstate.cipher_key).
    static const std::string& jeejee();

    static std::string Hash(std::string_view value);
    // Lower-case hexadecimal SHA-1 of the bytes: always 40 characters.
    static std::string GetSha1Hash(std::string_view strToEncrypt);
    // "" for an empty value, else GetEncryptedString.
    static std::string Encrypt(std::string_view value);
    // Base64 of the AES cipher text.
    static std::string GetEncryptedString(std::string_view toEncrypt);
    // "" for an empty value, else GetDecryptedString.
    static std::string Decrypt(std::string_view value);
    // Raises platform::CryptoError for text that is not Base64, not whole AES blocks, or
    // whose padding is wrong after decryption.
    static std::string GetDecryptedString(std::string_view toDecrypt);
};

}  // namespace savedstate
