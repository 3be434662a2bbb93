/*
 * Keeps one phrase table per JSON file, named by the file's stem, and looks phrases up in the
 * current language first. Lookups load the default folder on first use unless LoadTables has
 * already run. version_ rises with each load and each real change of language.
 */
#include "platform/services/localization/Localization.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace platform {

Localization& Localization::Instance() {
    static Localization instance;
    return instance;
}

void Localization::LoadTables(const std::filesystem::path& dir) {
    tables_.clear();
    // Set before reading, so a missing folder is not tried again at every lookup.
    loaded_ = true;
    ++version_;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        try {
            nlohmann::json j = nlohmann::json::parse(in);
            // Reached only after the file has parsed, so malformed JSON adds no table.
            auto& table = tables_[entry.path().stem().string()];
            for (const auto& [phrase, text] : j.items()) table[phrase] = text.get<std::string>();
        } catch (const nlohmann::json::exception& e) {
            LogError(entry.path().string() + ": " + e.what());
        }
    }
    if (!tables_.count(language_) && !tables_.empty()) {
        // Without English the first name in map order wins: of French and German, French.
        language_ = tables_.count("English") ? "English" : tables_.begin()->first;
    }
}

void Localization::EnsureLoaded() const {
    if (!loaded_) const_cast<Localization*>(this)->LoadTables(AssetDir() / "locale");
}

bool Localization::SetLanguage(std::string_view language) {
    EnsureLoaded();
    if (tables_.find(language) == tables_.end()) return false;
    // Compared before the assignment; choosing the current language again leaves the version
    // alone.
    if (language_ != language) ++version_;
    language_ = std::string(language);
    return true;
}

std::vector<std::string> Localization::languages() const {
    EnsureLoaded();
    std::vector<std::string> out;
    for (const auto& [name, table] : tables_) out.push_back(name);
    return out;
}

std::string Localization::Get(std::string_view phrase) const {
    EnsureLoaded();
    for (const std::string_view lang : {std::string_view(language_), std::string_view("English")}) {
        auto t = tables_.find(lang);
        if (t == tables_.end()) continue;
        auto p = t->second.find(phrase);
        if (p != t->second.end()) return p->second;
    }
    return std::string(phrase);
}

}  // namespace platform
