/*
 * Opens the player's store and, if it is reported damaged, moves it aside, tells the player and
 * opens the same path again, now vacant. Other errors from opening go straight to the caller, and
 * a failed move ends the attempt before any new store is made.
 */
#include "platform/services/prefs/PlayerStoreOpening.h"

#include <ctime>
#include <string>
#include <system_error>

#include "platform/services/prefs/PlayerNotice.h"

namespace platform {
namespace {

// The journals that belong to a store; they travel with it, or the file set aside would
// not hold what the game last saw.
constexpr const char* SIDE_FILES[] = {"-wal", "-journal", "-shm"};

// UTC, so the local time zone does not alter the name; the text takes 15 characters and a NUL.
std::string DateText(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    // Does not follow links, so a dangling link counts as present, as does a path whose status
    // cannot be read.
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::filesystem::path SetStoreAside(const std::filesystem::path& file,
                                    std::chrono::system_clock::time_point when) {
    const std::string base = (file.parent_path() / file.stem()).string() + "-damaged-" +
                             DateText(when);
    std::filesystem::path target;
    // With T for the date text, game.db becomes game-damaged-T.db, then game-damaged-T-2.db if
    // that is taken.
    for (int n = 1;; ++n) {
        target = base + (n == 1 ? "" : "-" + std::to_string(n)) + file.extension().string();
        bool taken = Exists(target);
        // A name is free only if its journal names are too, since a rename can replace an existing
        // file.
        for (const char* side : SIDE_FILES) taken = taken || Exists(target.string() + side);
        if (!taken) break;
    }
    // The journals go first: a store moved without its WAL would read as older than it is.
    for (const char* side : SIDE_FILES) {
        // The suffix follows the extension, as in game.db-wal, and is put on the target the same
        // way so that SQLite still pairs the files.
        const std::filesystem::path from = file.string() + side;
        if (Exists(from)) std::filesystem::rename(from, target.string() + side);
    }
    std::filesystem::rename(file, target);
    return target;
}

std::unique_ptr<SqlitePrefsStore> OpenPlayerStore(const std::filesystem::path& file,
                                                  const SqlitePrefsStore::ValueCheck& readable) {
    try {
        return std::make_unique<SqlitePrefsStore>(file, SqlitePrefsStore::Access::ReadWrite,
                                                  readable);
    } catch (const PrefsStoreDamaged& damage) {
        std::filesystem::path aside;
        try {
            aside = SetStoreAside(file, std::chrono::system_clock::now());
        } catch (const std::filesystem::filesystem_error& e) {
            // Turns the file system's error into a store error that carries both reasons.
            throw PrefsStoreError(std::string(damage.what()) +
                                  "; it could not be moved aside, so the game stops here and "
                                  "leaves it as it is (" + e.what() + ")");
        }
        TellPlayer("Saved game set aside",
                   std::string(damage.what()) + ".\n\nThe game cannot use it, so it was moved, " +
                       "unchanged, to\n" + aside.string() +
                       "\n\nA new saved game starts now; the old file is kept for recovery.");
    }
    // Outside the try, so a second damage report reaches the caller instead of moving another file
    // aside.
    return std::make_unique<SqlitePrefsStore>(file, SqlitePrefsStore::Access::ReadWrite, readable);
}

}  // namespace platform
