#include "platform/services/prefs/PrefsStore.h"

#include <utility>

#include "platform/services/prefs/PlayerStoreOpening.h"
#include "platform/services/prefs/SqlitePrefsStore.h"

namespace platform {
namespace {

std::unique_ptr<PrefsStore>& Active() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

}  // namespace

PrefsTransaction::PrefsTransaction(PrefsStore& store) : store_(store) { store_.BeginTransaction(); }

PrefsTransaction::~PrefsTransaction() {
    if (!open_) return;
    try {
        store_.RollbackTransaction();
    } catch (...) {
        // Unwinding already: the store's own error is the one that tells what went wrong.
    }
}

void PrefsTransaction::Commit() {
    open_ = false;
    store_.CommitTransaction();
}

PrefsStore& ActivePrefsStore() {
    if (!Active()) Active() = OpenPlayerStore(SqlitePrefsStore::DefaultFile(), {});
    return *Active();
}

bool HasActivePrefsStore() { return Active() != nullptr; }

void SetActivePrefsStore(std::unique_ptr<PrefsStore> store) {
    // Close the old store first: a SQLite store holds its file's lock until it goes.
    Active().reset();
    Active() = std::move(store);
}

}  // namespace platform
