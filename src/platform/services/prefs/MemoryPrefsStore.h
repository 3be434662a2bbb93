// A preference store that lives only in memory, for headless tests and fuzzing where a
// file would only add disk traffic.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/prefs/PrefsStore.h"

namespace platform {

class MemoryPrefsStore : public PrefsStore {
public:
    bool HasKey(std::string_view key) override;
    std::string GetString(std::string_view key) override;
    std::optional<std::string> Find(std::string_view key) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}
    void BeginTransaction() override;
    void CommitTransaction() override;
    void RollbackTransaction() override;

private:
    using Entries = std::map<std::string, std::string, std::less<>>;
    Entries entries_;
    // The entries as each open transaction found them, innermost last.
    std::vector<Entries> snapshots_;
};

}  // namespace platform
