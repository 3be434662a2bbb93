/*
 * Keeps preferences in a map and implements transactions as a stack of full copies. Begin pushes a
 * copy, commit drops the newest and rollback restores it.
 */
#include "platform/services/prefs/MemoryPrefsStore.h"

#include <utility>

namespace platform {

bool MemoryPrefsStore::HasKey(std::string_view key) { return entries_.contains(key); }

std::string MemoryPrefsStore::GetString(std::string_view key) {
    // A missing key and an empty value look the same here; Find tells them apart.
    return Find(key).value_or(std::string());
}

std::optional<std::string> MemoryPrefsStore::Find(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
    entries_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    if (it != entries_.end()) entries_.erase(it);
}

void MemoryPrefsStore::DeleteAll() { entries_.clear(); }

// Transactions nest: after begin, a=1, begin, a=2, a rollback gives a=1. Had the inner one been
// committed, rolling back the outer would undo both.
void MemoryPrefsStore::BeginTransaction() { snapshots_.push_back(entries_); }

void MemoryPrefsStore::CommitTransaction() {
    if (snapshots_.empty()) throw PrefsStoreError("memory store: commit without a transaction");
    snapshots_.pop_back();
}

void MemoryPrefsStore::RollbackTransaction() {
    if (snapshots_.empty()) throw PrefsStoreError("memory store: rollback without a transaction");
    entries_ = std::move(snapshots_.back());
    snapshots_.pop_back();
}

}  // namespace platform
