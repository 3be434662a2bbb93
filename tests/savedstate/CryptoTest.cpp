// The OpenSSL wrappers and Cryptor against published vectors and their failure paths.
#include <gtest/gtest.h>

#include <string>

#include "platform/services/crypto/AesEcbCipher.h"
#include "platform/services/crypto/Base64.h"
#include "platform/services/crypto/CryptoError.h"
#include "platform/services/crypto/Digest.h"
#include "savedstate/Cryptor.h"

namespace {

using platform::AesEcbCipher;
using platform::Base64Decode;
using platform::Base64Encode;
using savedstate::Cryptor;

// Takes ints so that values above 0x7f can be listed without a cast each, and builds a std::string
// because the data may hold zero bytes.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

TEST(Base64, EncodesAndDecodesTheStandardAlphabetWithPadding) {
    // The last case reaches the two symbols that are neither letter nor digit: fb ff bf splits
    // into the six-bit values 62, 63, 62, 63, hence "+/+/".
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {Bytes({0xfb, 0xff, 0xbf}), "+/+/"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes) << text;
    }
    // Every byte value once, zero included. 256 is 85 groups of three and one byte over, so the
    // text also ends in padding.
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
}

TEST(Base64, RefusesAnythingButWellFormedText) {
    // Nothing is skipped or repaired: white space is refused wherever it stands, as are the URL
    // alphabet's '-', missing padding and padding that comes too early.
    for (const char* text : {"Zg=", "Zg==\n", " Zm9v", "Zm9v ", "Zm9v!", "Zm-v", "Z===", "Zg=a",
                             "====", "Zm9v\nYg=="}) {
        EXPECT_FALSE(Base64Decode(text).has_value()) << text;
    }
}

TEST(Digest, MatchesPublishedVectors) {
    platform::Digest sha1("SHA1");
    platform::Digest md5("MD5");
    EXPECT_EQ(sha1.ComputeHex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(sha1.ComputeHex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The context is reused: a second digest must not carry state over from the first.
    EXPECT_EQ(sha1.ComputeHex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(md5.ComputeHex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Each byte gives two digits, so the leading zero of 0x0f must stay.
    EXPECT_EQ(platform::ToHexLower(Bytes({0x00, 0x0f, 0xa0})), "000fa0");
}

TEST(AesEcbCipher, MatchesTheFips197VectorAndPadsWithPkcs7) {
    std::string key;
    // The key is the 32 bytes 00 to 1f, which selects AES-256.
    for (int i = 0; i < 32; ++i) key += static_cast<char>(i);
    AesEcbCipher aes(key);
    const std::string plain = Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99,
                                     0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff});
    const std::string cipherText = aes.Encrypt(plain);
    ASSERT_EQ(cipherText.size(), 32u);  // a whole block of padding follows a full block
    EXPECT_EQ(platform::ToHexLower(cipherText.substr(0, 16)), "8ea2b7ca516745bfeafc49904b496089");
    EXPECT_EQ(aes.Decrypt(cipherText), plain);

    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 100u}) {
        const std::string text(n, 'x');
        const std::string encrypted = aes.Encrypt(text);
        // Padding adds 1 to 16 bytes, never none: 0 and 15 bytes give 16, 16 and 17 give 32, and
        // 100 gives 112.
        EXPECT_EQ(encrypted.size(), 16 * (n / 16 + 1)) << n;
        EXPECT_EQ(aes.Decrypt(encrypted), text) << n;
    }
}

TEST(AesEcbCipher, RaisesOnTruncatedDataAndBadPadding) {
    AesEcbCipher aes(std::string(32, 'k'));
    // Even an empty text encrypts to one block, so empty input cannot be a result of Encrypt.
    EXPECT_THROW(aes.Decrypt(""), platform::CryptoError);
    EXPECT_THROW(aes.Decrypt(std::string(15, 'a')), platform::CryptoError);
    // The first block alone of a 16-byte text ending in 0x00 decrypts to bytes whose last
    // byte is no valid padding length.
    const std::string firstBlock = aes.Encrypt(std::string(15, 'a') + '\0').substr(0, 16);
    EXPECT_THROW(aes.Decrypt(firstBlock), platform::CryptoError);
    // After a failure the reused context still works.
    EXPECT_EQ(aes.Decrypt(aes.Encrypt("fine")), "fine");
    EXPECT_THROW(AesEcbCipher(std::string(31, 'k')), platform::CryptoError);
}

TEST(Cryptor, HashesUtf8AsLowerCaseHex) {
    EXPECT_EQ(Cryptor::Hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The two bytes are the UTF-8 form of one letter; the hash runs over them as they are.
    EXPECT_EQ(Cryptor::GetSha1Hash("\xc3\xa4"), "961fa22f61a56e19f3f5f8867901ac8cf5e6d11f");
}

TEST(Cryptor, EncryptsToBase64OfWholeBlocks) {
    // Empty text passes through both ways without reaching the cipher, which would raise on empty
    // input.
    EXPECT_EQ(Cryptor::Encrypt(""), "");
    EXPECT_EQ(Cryptor::Decrypt(""), "");
    // 15 bytes pad to 16, which Base64 turns into 24 characters; 16 bytes pad to 32, which makes
    // 44.
    EXPECT_EQ(Cryptor::Encrypt(std::string(15, 'a')).size(), 24u);
    EXPECT_EQ(Cryptor::Encrypt(std::string(16, 'a')).size(), 44u);
    // Unlike Encrypt, this call has no shortcut for empty text: the 24 characters are one block of
    // padding.
    EXPECT_EQ(Cryptor::GetEncryptedString("").size(), 24u);
    for (const char* text : {"0", "-3", "tundrafox", "\xc3\xa4\xc3\xb6 with UTF-8"}) {
        EXPECT_EQ(Cryptor::Decrypt(Cryptor::Encrypt(text)), text);
    }
    // ECB with a fixed key: the same text always gives the same entry.
    EXPECT_EQ(Cryptor::Encrypt("250"), Cryptor::Encrypt("250"));
}

TEST(Cryptor, DecryptRaisesOnMalformedInput) {
    // Made through Cryptor itself, so that the block is under its own key. The zero is appended as
    // a char, since a string literal would end at it.
    const std::string badPadding =
        platform::Base64Decode(Cryptor::Encrypt(std::string(15, 'a') + '\0'))->substr(0, 16);
    // One text for each stage that can fail: the Base64 form, the length of five bytes that fill
    // no block, and the padding.
    for (const std::string& text :
         {std::string("not base64!"), Base64Encode("short"), Base64Encode(badPadding)}) {
        EXPECT_THROW(Cryptor::Decrypt(text), platform::CryptoError) << text;
    }
}

}  // namespace
