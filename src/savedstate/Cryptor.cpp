/*
 * Turns key names into SHA-1 hex digests, and values into Base64 cipher text and back. Writing
 * encrypts and then encodes; reading decodes and then decrypts. Both directions share one digest
 * object and one cipher object.
 */
#include "savedstate/Cryptor.h"

#include "platform/services/crypto/AesEcbCipher.h"
#include "platform/services/crypto/Base64.h"
#include "platform/services/crypto/CryptoError.h"
#include "platform/services/crypto/Digest.h"
#include "savedstate/StoreSecrets.h"

namespace savedstate {
namespace {

// Built once: the game hashes and ciphers on every preference read.
struct Engines {
    platform::Digest sha1{"SHA1"};
    platform::AesEcbCipher aes{Cryptor::jeejee()};
};

Engines& Shared() {
    // The first call, even one that only hashes, also builds the cipher and so fetches its key.
    static Engines engines;
    return engines;
}

}  // namespace

const std::string& Cryptor::jeejee() { return StoreSecrets::Game().cipherKey; }

std::string Cryptor::Hash(std::string_view value) { return GetSha1Hash(value); }

std::string Cryptor::GetSha1Hash(std::string_view strToEncrypt) {
    return Shared().sha1.ComputeHex(strToEncrypt);
}

std::string Cryptor::Encrypt(std::string_view value) {
    return value.empty() ? std::string() : GetEncryptedString(value);
}

std::string Cryptor::GetEncryptedString(std::string_view toEncrypt) {
    return platform::Base64Encode(Shared().aes.Encrypt(toEncrypt));
}

std::string Cryptor::Decrypt(std::string_view value) {
    return value.empty() ? std::string() : GetDecryptedString(value);
}

std::string Cryptor::GetDecryptedString(std::string_view toDecrypt) {
    const auto cipherText = platform::Base64Decode(toDecrypt);
    // A failed decode becomes a CryptoError, so callers catch one type for bad Base64 and for
    // failed decryption.
    if (!cipherText) throw platform::CryptoError("stored value is not Base64");
    return Shared().aes.Decrypt(*cipherText);
}

}  // namespace savedstate
