// A fresh, empty database for one test: a SQLite file in the test's folder, or a new
// database in the throwaway PostgreSQL cluster that the test run started.
#pragma once

#include <filesystem>
#include <string>

namespace scores::testing {

class TestDatabase {
public:
    explicit TestDatabase(const std::filesystem::path& dir);

    static bool UsesPostgres();
    // The --db value for the server.
    const std::string& Url() const { return url_; }
    // Runs SQL from the test itself, bypassing the server; returns the first column of the
    // first row, or "" when there is none.
    std::string Query(const std::string& sql) const;
    long long CountRows(const std::string& table) const;
    // Whether the database accepts `sql` (for statements that must be refused).
    bool Succeeds(const std::string& sql) const;

private:
    std::string url_;
    std::string connection_;  // libpq connection string or SQLite file
};

}  // namespace scores::testing
