/*
 * Flattens a JSON file into a map from dotted names to text tagged with a kind, then answers typed
 * reads from it. A getter goes through Require to Lookup, which asks the environment before the
 * map, and then checks the kind and parses the text. Values stay text until a getter asks for
 * them, so file and environment values share one parsing path. The environment is consulted anew
 * on each read.
 */
#include "platform/services/settings/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/Paths.h"

namespace platform {
namespace {

// The whole text must be the number: "12" gives 12, while "12ab", " 12", "+12" and, for int,
// "3000000000" give nullopt.
template <typename Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

Settings Settings::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw SettingsError("settings file " + file.string() + " cannot be read");
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw SettingsError("settings file " + file.string() + " is not valid JSON: " + e.what());
    }
    if (!root.is_object()) {
        throw SettingsError("settings file " + file.string() + " does not hold a JSON object");
    }
    Settings settings;
    settings.file_ = file;
    // A std::function because the lambda calls itself by name for nested objects. An empty object
    // stores nothing, so its name counts as absent.
    const std::function<void(const nlohmann::json&, const std::string&)> flatten =
        [&](const nlohmann::json& object, const std::string& prefix) {
            for (const auto& [name, value] : object.items()) {
                const std::string full = prefix + name;
                if (value.is_object()) {
                    flatten(value, full + ".");
                } else if (value.is_string()) {
                    settings.values_[full] = {Kind::String, value.get<std::string>()};
                } else if (value.is_number_integer()) {
                    // Tested before is_number, which is true for integers too. 5 is kept as
                    // Integer but 5.0 as Number, which GetInt refuses.
                    settings.values_[full] = {Kind::Integer, value.dump()};
                } else if (value.is_number()) {
                    settings.values_[full] = {Kind::Number, value.dump()};
                } else if (value.is_boolean()) {
                    settings.values_[full] = {Kind::Bool, value.dump()};
                } else {
                    // Null and arrays: Has finds them, yet no getter accepts this kind.
                    settings.values_[full] = {Kind::Other, value.dump()};
                }
            }
        };
    flatten(root, "");
    return settings;
}

const Settings& Settings::Game() {
    // If FromFile throws, the static stays uninitialized and the next call tries the file again.
    static const Settings settings = FromFile(AssetDir() / "settings.json");
    return settings;
}

std::string Settings::EnvironmentName(std::string_view name) {
    std::string env = "KELKKA_";
    for (const char c : name) {
        // toupper is undefined for negative char values, hence the cast. "a.b" and "a_b" map to
        // the same variable.
        env += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return env;
}

std::optional<Settings::Value> Settings::Lookup(std::string_view name) const {
    // A variable set to empty text still overrides the file: GetString then returns "", and the
    // numeric and bool getters raise.
    if (const char* env = std::getenv(EnvironmentName(name).c_str())) {
        return Value{Kind::Environment, env};
    }
    const auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

Settings::Value Settings::Require(std::string_view name) const {
    auto value = Lookup(name);
    if (!value) {
        throw SettingsError("setting " + std::string(name) + " is missing from " + file_.string() +
                            " and " + EnvironmentName(name) + " is not set");
    }
    return *value;
}

void Settings::WrongType(std::string_view name, std::string_view expected) const {
    throw SettingsError("setting " + std::string(name) + " (in " + file_.string() + " or " +
                        EnvironmentName(name) + ") must be " + std::string(expected));
}

bool Settings::Has(std::string_view name) const { return Lookup(name).has_value(); }

std::string Settings::GetString(std::string_view name) const {
    const Value value = Require(name);
    if (value.kind != Kind::String && value.kind != Kind::Environment) WrongType(name, "a string");
    return value.text;
}

int Settings::GetInt(std::string_view name) const {
    const Value value = Require(name);
    const auto number = ParseWhole<int>(value.text);
    // WrongType does not return, so number holds a value past this check.
    if ((value.kind != Kind::Integer && value.kind != Kind::Environment) || !number) {
        WrongType(name, "a whole number");
    }
    return *number;
}

double Settings::GetDouble(std::string_view name) const {
    const Value value = Require(name);
    const auto number = ParseWhole<double>(value.text);
    const bool numeric = value.kind == Kind::Integer || value.kind == Kind::Number ||
                         value.kind == Kind::Environment;
    if (!numeric || !number) WrongType(name, "a number");
    return *number;
}

bool Settings::GetBool(std::string_view name) const {
    const Value value = Require(name);
    // The text must match exactly: "TRUE" from the environment is refused, and so is a quoted
    // "true" in the file, whose kind is String.
    if (value.kind == Kind::Bool || value.kind == Kind::Environment) {
        if (value.text == "true" || value.text == "1") return true;
        if (value.text == "false" || value.text == "0") return false;
    }
    WrongType(name, "true or false");
}

}  // namespace platform
