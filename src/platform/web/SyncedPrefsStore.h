// The save store in a page: the SQLite store on emscripten's in-memory file system, whose
// folder is mounted on IndexedDB (IDBFS). IndexedDB only holds what a sync copied to it, so
// every write that is durable on the desktop (a write outside a transaction, the outermost
// commit, a save) asks for a sync here; the page also syncs when it is hidden.
#pragma once

#include <functional>
#include <memory>

#include "platform/services/prefs/PrefsStore.h"

namespace platform {

class SyncedPrefsStore : public PrefsStore {
public:
    using Sync = std::function<void()>;
    SyncedPrefsStore(std::unique_ptr<PrefsStore> store, Sync sync);

    bool HasKey(std::string_view key) override { return store_->HasKey(key); }
    std::string GetString(std::string_view key) override { return store_->GetString(key); }
    std::optional<std::string> Find(std::string_view key) override { return store_->Find(key); }
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;
    void BeginTransaction() override;
    void CommitTransaction() override;
    void RollbackTransaction() override;

private:
    void Wrote();

    std::unique_ptr<PrefsStore> store_;
    Sync sync_;
    int depth_ = 0;  // open transactions
};

// Mounts IndexedDB at `folder` and copies what it holds in; calls `ready` when done.
void MountSaveFolder(const char* folder, void (*ready)());
// Copies the mounted folder to IndexedDB, once more after a sync already running.
void SyncSaveFolder();

}  // namespace platform
