// The settings reader and the save store's secrets taken from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/settings/Settings.h"
#include "savedstate/StoreSecrets.h"
#include "support/TempDir.h"

namespace {

using platform::Settings;
using platform::SettingsError;
using savedstate::StoreSecrets;
using testsupport::TempDir;

// The tests write a small JSON file, load it through Settings and check the values read or the
// text of the error raised. StoreSecrets builds on the same reader and adds rules about the form
// of its values. Environment variables override the file and belong to the whole process, so the
// fixture clears the ones its tests set. Error texts are checked both for what they must name and
// for the values they must not reveal.
class SettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A variable left set would override the file in later tests, so a test that sets a new
        // one must add its name here.
        for (const char* name : {"KELKKA_GROUP_TEXT", "KELKKA_GROUP_COUNT", "KELKKA_GROUP_ON"}) {
            ::unsetenv(name);
        }
    }

    std::filesystem::path Write(const std::string& text) {
        // The path is the same for each call, so a second Write in a test replaces the first file.
        const auto file = dir_.Path() / "settings.json";
        // The stream is a temporary: it is closed, and its text flushed, at the end of this
        // statement, before a caller opens the file.
        std::ofstream(file) << text;
        return file;
    }

    // The message of the SettingsError that call raises.
    template <typename Call>
    static std::string ErrorOf(Call call) {
        // Exceptions of other types are not caught, so they fail the test instead of passing for a
        // settings error.
        try {
            call();
        } catch (const SettingsError& e) {
            return e.what();
        }
        // Reached when the call did not throw. The empty text returned next would satisfy a check
        // that something is absent, so the failure is recorded here.
        ADD_FAILURE() << "no SettingsError";
        return {};
    }

    TempDir dir_;
};

TEST_F(SettingsTest, ReadsNestedObjectsAsDottedNames) {
    const Settings s = Settings::FromFile(Write(
        R"({"group": {"text": "secret-value", "count": 5, "ratio": 0.5, "on": true},
            "top": "x", "list": [1, 2]})"));
    EXPECT_EQ(s.GetString("group.text"), "secret-value");
    EXPECT_EQ(s.GetInt("group.count"), 5);
    EXPECT_EQ(s.GetDouble("group.ratio"), 0.5);
    // An integer in the file may be read as a double, so 5 gives 5.0.
    EXPECT_EQ(s.GetDouble("group.count"), 5.0);
    EXPECT_TRUE(s.GetBool("group.on"));
    EXPECT_EQ(s.GetString("top"), "x");
    EXPECT_TRUE(s.Has("list"));
    // An object is not a setting itself, just a prefix for its members' names, whereas the array
    // above counts as one value.
    EXPECT_FALSE(s.Has("group"));
    EXPECT_FALSE(s.Has("missing"));
}

TEST_F(SettingsTest, EnvironmentOverridesEveryValue) {
    // The variable's name is the setting's in capitals, with dots turned into underscores and
    // KELKKA_ in front.
    EXPECT_EQ(Settings::EnvironmentName("online.server_url"), "KELKKA_ONLINE_SERVER_URL");
    // Loaded before the variables are set, and their values still win below: the environment is
    // consulted at each read, not at load time.
    const Settings s =
        Settings::FromFile(Write(R"({"group": {"text": "file", "count": 5, "on": true}})"));
    ::setenv("KELKKA_GROUP_TEXT", "from env", 1);
    ::setenv("KELKKA_GROUP_COUNT", "-7", 1);
    ::setenv("KELKKA_GROUP_ON", "false", 1);
    EXPECT_EQ(s.GetString("group.text"), "from env");
    EXPECT_EQ(s.GetInt("group.count"), -7);
    EXPECT_FALSE(s.GetBool("group.on"));
    ::setenv("KELKKA_GROUP_COUNT", "7x", 1);
    // The whole text must be a number. "7x" is neither cut to 7 nor passed over in favour of the
    // file's 5.
    EXPECT_THROW(s.GetInt("group.count"), SettingsError);
}

TEST_F(SettingsTest, ErrorsNameTheSettingAndFileButNeverTheValue) {
    const auto file = Write(R"({"group": {"text": "secret-value", "count": 5}, "list": [1]})");
    const Settings s = Settings::FromFile(file);
    // The message for a missing setting also names the environment variable that could supply it.
    const std::string missing = ErrorOf([&] { s.GetString("group.absent"); });
    EXPECT_NE(missing.find("group.absent"), std::string::npos);
    EXPECT_NE(missing.find(file.string()), std::string::npos);
    EXPECT_NE(missing.find("KELKKA_GROUP_ABSENT"), std::string::npos);

    // Each call asks for a type the setting does not have. The message must say which file to mend
    // without quoting the value, which may be a secret.
    for (const std::string& wrongType :
         {ErrorOf([&] { s.GetInt("group.text"); }), ErrorOf([&] { s.GetBool("group.text"); }),
          ErrorOf([&] { s.GetString("group.count"); }), ErrorOf([&] { s.GetString("list"); })}) {
        EXPECT_NE(wrongType.find(file.string()), std::string::npos) << wrongType;
        EXPECT_EQ(wrongType.find("secret-value"), std::string::npos) << wrongType;
    }
}

TEST_F(SettingsTest, UnreadableFilesAreErrorsNamingTheFile) {
    const auto missing = dir_.Path() / "none.json";
    EXPECT_NE(ErrorOf([&] { Settings::FromFile(missing); }).find(missing.string()),
              std::string::npos);
    // JSON cut off midway, valid JSON whose top level is not an object, and an empty file.
    for (const char* text : {"{\"a\": ", "[1, 2]", ""}) {
        const auto file = Write(text);
        EXPECT_NE(ErrorOf([&] { Settings::FromFile(file); }).find(file.string()), std::string::npos)
            << text;
    }
}

TEST_F(SettingsTest, StoreSecretsMustHaveTheirForms) {
    // The accepted forms: a key of 32 characters, four different salts of 8 letters and digits,
    // and a pass phrase of 12 characters, where spaces and punctuation are allowed.
    const nlohmann::json valid = {{"savedstate",
                                   {{"cipher_key", "0123456789abcdefghijklmnopqrstuv"},
                                    {"string_salt", "Abc12345"},
                                    {"int_salt", "Bcd23456"},
                                    {"float_salt", "Cde34567"},
                                    {"bool_salt", "Def45678"},
                                    {"default_pass_phrase", "a b!c?d#e%f&"}}}};
    const StoreSecrets secrets =
        StoreSecrets::FromSettings(Settings::FromFile(Write(valid.dump())));
    EXPECT_EQ(secrets.intSalt, "Bcd23456");
    EXPECT_EQ(secrets.defaultPassPhrase, "a b!c?d#e%f&");

    // Each row breaks one rule: a key of 31 characters, a key with capitals, a salt of 7, a salt
    // with a hyphen, a repeated salt, a phrase of 11, and a phrase of the right length that
    // contains a tab.
    const std::pair<const char*, const char*> broken[] = {
        {"cipher_key", "0123456789abcdefghijklmnopqrstu"},
        {"cipher_key", "0123456789ABCDEFghijklmnopqrstuv"},
        {"string_salt", "Abc1234"},
        {"int_salt", "Bcd-3456"},
        {"bool_salt", "Abc12345"},  // equal to the string salt
        {"default_pass_phrase", "a b!c?d#e%f"},
        {"default_pass_phrase", "a b!c?d#e%f\t"},
    };
    for (const auto& [name, value] : broken) {
        // A fresh copy of the valid settings, so a single field is wrong in each round and the
        // error can be traced to it.
        nlohmann::json settings = valid;
        settings["savedstate"][name] = value;
        const auto file = Write(settings.dump());
        const std::string error =
            ErrorOf([&] { StoreSecrets::FromSettings(Settings::FromFile(file)); });
        // A repeated salt involves two settings, so that message speaks of the "salts" instead of
        // naming one.
        EXPECT_NE(error.find(name == std::string("bool_salt") ? "salts" : name), std::string::npos)
            << error;
        EXPECT_EQ(error.find(value), std::string::npos) << error;
    }
}

TEST_F(SettingsTest, ShippedSettingsHoldValidStoreSecrets) {
    // Game() takes no file from the test, so this fails when the settings the program finds for
    // itself break the rules above.
    EXPECT_NO_THROW(StoreSecrets::Game());
}

}  // namespace
