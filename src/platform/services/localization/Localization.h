// The interface language and its phrase tables (data/locale/<language>.json): the text of a
// phrase name ("Coins Awarded", "Level", …) in the current language.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Localization {
public:
    // The process-wide service; its tables load on first use.
    static Localization& Instance();

    // Reads every table in `dir`; the default language is "English" when present.
    void LoadTables(const std::filesystem::path& dir);

    const std::string& language() const { return language_; }
    // Unknown languages are refused (false) and the current one stays.
    bool SetLanguage(std::string_view language);
    std::vector<std::string> languages() const;

    // The phrase in the current language, else in English, else the phrase name itself, so a
    // missing entry shows something readable rather than nothing.
    std::string Get(std::string_view phrase) const;
    // Changes whenever the language or the tables change, so labels can tell cheaply.
    int version() const { return version_; }

private:
    void EnsureLoaded() const;

    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables_;
    std::string language_ = "English";
    mutable bool loaded_ = false;
    int version_ = 0;
};

}  // namespace platform
