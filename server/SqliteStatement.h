// A prepared SQLite statement: values are always bound, never spliced into the SQL text.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace scores {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1, as in SQLite.
    void Bind(int index, std::string_view text);
    void Bind(int index, double value);
    void Bind(int index, long long value);
    // True while a row is available; throws on errors.
    bool Step();
    // Makes the statement ready for new bindings.
    void Reset();

    std::string TextColumn(int index) const;
    double RealColumn(int index) const;
    long long IntColumn(int index) const;

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace scores
