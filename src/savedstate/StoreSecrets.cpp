/*
 * Loads the save store's six strings from the settings, checks each one's form and hands them out
 * as one object. FromSettings passes every value through Read and then compares the four salts,
 * while Game keeps one loaded result for later callers. A malformed value ends the load with an
 * error that names the setting but leaves out the value.
 */
#include "savedstate/StoreSecrets.h"

#include <algorithm>
#include <array>
#include <functional>

namespace savedstate {
namespace {

bool IsLowerOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool IsLetterOrDigit(char c) { return IsLowerOrDigit(c) || (c >= 'A' && c <= 'Z'); }
bool IsPrintableAscii(char c) { return c >= 0x20 && c <= 0x7e; }

std::string Read(const platform::Settings& settings, const char* name, std::size_t length,
                 const std::function<bool(char)>& allowed, const char* form) {
    std::string value = settings.GetString(name);
    // The length test also rejects an empty value, which all_of alone would accept.
    if (value.size() != length || !std::all_of(value.begin(), value.end(), allowed)) {
        throw platform::SettingsError(
            "setting " + std::string(name) + " (in " + settings.File().string() + " or " +
            platform::Settings::EnvironmentName(name) + ") must be " + form);
    }
    return value;
}

}  // namespace

StoreSecrets StoreSecrets::FromSettings(const platform::Settings& settings) {
    const auto salt = [&](const char* name) {
        return Read(settings, name, 8, IsLetterOrDigit, "8 ASCII letters and digits");
    };
    // Values are matched to fields by position, and all are strings, so a swapped pair would still
    // compile.
    StoreSecrets secrets{
        Read(settings, "savedstate.cipher_key", 32, IsLowerOrDigit,
             "32 lower-case letters and digits"),
        salt("savedstate.string_salt"),
        salt("savedstate.int_salt"),
        salt("savedstate.float_salt"),
        salt("savedstate.bool_salt"),
        Read(settings, "savedstate.default_pass_phrase", 12, IsPrintableAscii,
             "12 printable ASCII characters"),
    };
    std::array salts{secrets.stringSalt, secrets.intSalt, secrets.floatSalt, secrets.boolSalt};
    // Sorting puts equal salts side by side, so one adjacent_find covers every pair.
    std::sort(salts.begin(), salts.end());
    if (std::adjacent_find(salts.begin(), salts.end()) != salts.end()) {
        throw platform::SettingsError("the four savedstate salts in " + settings.File().string() +
                                      " must differ from one another");
    }
    return secrets;
}

const StoreSecrets& StoreSecrets::Game() {
    // If loading throws, the static stays uninitialised and the next call tries again.
    static const StoreSecrets secrets = FromSettings(platform::Settings::Game());
    return secrets;
}

}  // namespace savedstate
