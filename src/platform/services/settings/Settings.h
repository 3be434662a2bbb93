// The implementer's settings (keys, salts, server address, advert unit ids...): a JSON object
// in data/settings.json, objects nesting into dotted names ({"online": {"server_url": ...}} is
// "online.server_url"). Every value can be overridden by the environment variable KELKKA_
// followed by the name upper-cased with each "." turned into "_"
// (KELKKA_ONLINE_SERVER_URL), so deployments and tests change secrets without editing data.
// Error texts name the setting and the file, never a value: many settings are secrets.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Settings {
public:
    // Raises SettingsError when the file is missing, is not JSON or is not a JSON object.
    static Settings FromFile(const std::filesystem::path& file);
    // AssetDir()/"settings.json", read on first use.
    static const Settings& Game();

    // "online.server_url" -> "KELKKA_ONLINE_SERVER_URL".
    static std::string EnvironmentName(std::string_view name);

    bool Has(std::string_view name) const;
    // Each raises SettingsError when the setting is absent or not of the asked type.
    std::string GetString(std::string_view name) const;
    int GetInt(std::string_view name) const;
    double GetDouble(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    const std::filesystem::path& File() const { return file_; }

private:
    // Environment: text from an environment variable, read as whatever type is asked for.
    enum class Kind { String, Integer, Number, Bool, Environment, Other };
    struct Value {
        Kind kind;
        std::string text;
    };

    // The environment's text when set, else the file's value.
    std::optional<Value> Lookup(std::string_view name) const;
    Value Require(std::string_view name) const;
    [[noreturn]] void WrongType(std::string_view name, std::string_view expected) const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
