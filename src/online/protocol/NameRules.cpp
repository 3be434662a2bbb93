// On ICU: its normaliser, character properties and spoof checker are the reference
// implementation of the Unicode tables these rules rest on.
#include "online/protocol/NameRules.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>

#include <memory>

namespace online::protocol {
namespace {

// Strict UTF-8 to UTF-16: an ill-formed sequence (overlong, surrogate, past U+10FFFF,
// truncated) is an error rather than a replacement character.
std::optional<icu::UnicodeString> DecodeStrict(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    icu::UnicodeString text;
    status = U_ZERO_ERROR;
    UChar* buffer = text.getBuffer(length);
    u_strFromUTF8(buffer, length, &length, utf8.data(), static_cast<int32_t>(utf8.size()),
                  &status);
    text.releaseBuffer(U_SUCCESS(status) ? length : 0);
    if (U_FAILURE(status)) return std::nullopt;
    return text;
}

bool IsRefusedCharacter(UChar32 c) {
    switch (u_charType(c)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:  // bidi overrides, zero-width characters, tags
        case U_PRIVATE_USE_CHAR:
        case U_UNASSIGNED:  // noncharacters such as U+FFFF included
        case U_SURROGATE:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
            return true;
        default:
            // Hangul fillers and the like are letters that draw nothing.
            return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    }
}

bool IsMark(UChar32 c) {
    return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}

// Checks the NFC text; true when a board holds it.
bool Acceptable(const icu::UnicodeString& nfc) {
    std::size_t characters = 0;
    std::size_t markRun = 0;
    bool visible = false;
    for (int32_t at = 0; at < nfc.length(); at = nfc.moveIndex32(at, 1)) {
        const UChar32 c = nfc.char32At(at);
        if (IsRefusedCharacter(c) || ++characters > MAX_NAME_CHARACTERS) return false;
        markRun = IsMark(c) ? markRun + 1 : 0;
        if (markRun > MAX_COMBINING_RUN) return false;
        if (!u_isUWhiteSpace(c)) visible = true;
    }
    return visible;
}

const icu::Normalizer2& Nfc() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || nfc == nullptr) std::abort();  // ICU's data is missing
    return *nfc;
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::optional<std::string> NormalisedName(std::string_view utf8) {
    const std::optional<icu::UnicodeString> text = DecodeStrict(utf8);
    if (!text) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString nfc = Nfc().normalize(*text, status);
    if (U_FAILURE(status) || !Acceptable(nfc)) return std::nullopt;
    return ToUtf8(nfc);
}

bool IsBoardName(std::string_view utf8) {
    const std::optional<std::string> nfc = NormalisedName(utf8);
    return nfc && *nfc == utf8;
}

std::string ConfusableSkeleton(std::string_view utf8) {
    // The checker is built once; skeleton look-ups on it are safe from any thread.
    static const std::unique_ptr<USpoofChecker, decltype(&uspoof_close)> checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker* made = uspoof_open(&status);
        if (U_FAILURE(status)) std::abort();
        return std::unique_ptr<USpoofChecker, decltype(&uspoof_close)>(made, uspoof_close);
    }();
    const std::optional<icu::UnicodeString> text = DecodeStrict(utf8);
    if (!text) return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(checker.get(), 0, *text, skeleton, &status);
    return U_FAILURE(status) ? std::string() : ToUtf8(skeleton);
}

}  // namespace online::protocol
