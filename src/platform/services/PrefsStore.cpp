#include "platform/services/PrefsStore.h"

#include <utility>

#include "platform/services/SqlitePrefsStore.h"

namespace platform {
namespace {

std::unique_ptr<PrefsStore>& Active() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

}  // namespace

PrefsStore& ActivePrefsStore() {
    if (!Active()) Active() = std::make_unique<SqlitePrefsStore>(SqlitePrefsStore::DefaultFile());
    return *Active();
}

void SetActivePrefsStore(std::unique_ptr<PrefsStore> store) {
    // Close the old store first: a SQLite store holds its file's lock until it goes.
    Active().reset();
    Active() = std::move(store);
}

}  // namespace platform
