// The save store's cipher key, salts and default pass phrase. They are settings
// ("savedstate.*" in data/settings.json, or KELKKA_SAVEDSTATE_* in the environment) rather
// than constants in the code, and are read once: changing any of them makes every saved
// entry read as its default.
#pragma once

#include <string>

#include "platform/services/settings/Settings.h"

namespace savedstate {

struct StoreSecrets {
    std::string cipherKey;          // savedstate.cipher_key: 32 lower-case letters and digits
    std::string stringSalt;         // savedstate.string_salt: 8 ASCII letters and digits
    std::string intSalt;            // savedstate.int_salt
    std::string floatSalt;          // savedstate.float_salt
    std::string boolSalt;           // savedstate.bool_salt
    std::string defaultPassPhrase;  // savedstate.default_pass_phrase: 12 printable ASCII

    // Raises platform::SettingsError when a value is missing or not of its form, or when two
    // salts are equal (their entries would collide).
    static StoreSecrets FromSettings(const platform::Settings& settings);
    // From platform::Settings::Game(), on first use.
    static const StoreSecrets& Game();
};

}  // namespace savedstate
