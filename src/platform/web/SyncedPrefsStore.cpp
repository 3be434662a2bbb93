/*
 * Forwards writes to the wrapped store, then asks for a copy to IndexedDB unless a transaction is
 * open. The JavaScript half mounts the folder, fills it from IndexedDB and runs one sync at a
 * time. MountSaveFolder has to come before SyncSaveFolder, because it defines the function the
 * latter calls. The stored files are in place only when `ready` runs, and it runs even if reading
 * them failed.
 */
#include "platform/web/SyncedPrefsStore.h"

#include <emscripten.h>

#include <cstdint>

namespace platform {

SyncedPrefsStore::SyncedPrefsStore(std::unique_ptr<PrefsStore> store, Sync sync)
    : store_(std::move(store)), sync_(std::move(sync)) {}

void SyncedPrefsStore::Wrote() {
    if (depth_ == 0) sync_();
}

void SyncedPrefsStore::SetString(std::string_view key, std::string_view value) {
    store_->SetString(key, value);
    Wrote();
}

void SyncedPrefsStore::DeleteKey(std::string_view key) {
    store_->DeleteKey(key);
    Wrote();
}

void SyncedPrefsStore::DeleteAll() {
    store_->DeleteAll();
    Wrote();
}

// Syncs even inside an open transaction, unlike the single writes.
void SyncedPrefsStore::Save() {
    store_->Save();
    sync_();
}

void SyncedPrefsStore::BeginTransaction() {
    store_->BeginTransaction();
    ++depth_;
}

void SyncedPrefsStore::CommitTransaction() {
    store_->CommitTransaction();
    // Lowered before Wrote tests it: a commit at depth 2 leaves 1 and asks for nothing, one at
    // depth 1 leaves 0 and syncs.
    --depth_;
    Wrote();
}

void SyncedPrefsStore::RollbackTransaction() {
    store_->RollbackTransaction();
    --depth_;
}

namespace {

// clang-format off
EM_JS(void, MountSaveFolderJs, (const char* folder, int ready), {
    const path = UTF8ToString(folder);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    Module.kelkkaSaves = {path: path, running: false, again: false};
    FS.syncfs(true, (error) => {
        if (error) console.error("Save: the stored games cannot be read: " + error);
        Module.kelkkaSavesFound = FS.readdir(path).filter((name) => name !== "." && name !== "..");
        // The page is left without notice on phones: hiding it is the last safe moment.
        document.addEventListener("visibilitychange", () => {
            if (document.visibilityState === "hidden") Module.kelkkaSyncSaves();
        });
        window.addEventListener("pagehide", () => Module.kelkkaSyncSaves());
        wasmTable.get(ready)();
    });
    Module.kelkkaSyncSaves = () => {
        const saves = Module.kelkkaSaves;
        if (saves.running) {
            // However many requests arrive during a sync, they collapse into one further run,
            // which picks up writes the current one may have missed.
            saves.again = true;
            return;
        }
        saves.running = true;
        FS.syncfs(false, (error) => {
            if (error) console.error("Save: the game cannot be stored: " + error);
            saves.running = false;
            Module.kelkkaSavesSynced = (Module.kelkkaSavesSynced || 0) + 1;
            if (saves.again) {
                saves.again = false;
                Module.kelkkaSyncSaves();
            }
        });
    };
});
EM_JS(void, SyncSaveFolderJs, (), { Module.kelkkaSyncSaves(); });
// clang-format on

}  // namespace

void MountSaveFolder(const char* folder, void (*ready)()) {
    // JavaScript calls the function through the table by its index.
    MountSaveFolderJs(folder, static_cast<int>(reinterpret_cast<std::intptr_t>(ready)));
}
void SyncSaveFolder() { SyncSaveFolderJs(); }

}  // namespace platform
