// A test with its own SQLite save store installed as the one SPrefs uses, and raw access to
// it for planting and inspecting stored entries.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/services/prefs/SqlitePrefsStore.h"
#include "support/TempDir.h"

namespace savedstate::test {

using testsupport::TempDir;

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    void TearDown() override { platform::SetActivePrefsStore(nullptr); }

    void Open() {
        auto store = std::make_unique<platform::SqlitePrefsStore>(File());
        raw_ = store.get();
        platform::SetActivePrefsStore(std::move(store));
    }
    // Lets another process open the file, which the store holds locked while it is open.
    void Close() {
        platform::SetActivePrefsStore(nullptr);
        raw_ = nullptr;
    }

    std::filesystem::path File() const { return dir_.Path() / "prefs.sqlite"; }
    platform::SqlitePrefsStore& Raw() { return *raw_; }

    TempDir dir_;

private:
    platform::SqlitePrefsStore* raw_ = nullptr;
};

}  // namespace savedstate::test
