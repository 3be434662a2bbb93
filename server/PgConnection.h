// One libpq connection. Every value goes to the server as a parameter of a prepared
// statement, never as part of the SQL text.
#pragma once

#include <libpq-fe.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/OneLine.h"

namespace scores {

// libpq's messages span lines; each error is one line of the server's log.
class PgError : public std::runtime_error {
public:
    explicit PgError(const std::string& what, std::string sqlState = "")
        : std::runtime_error(OneLine(what)), sqlState_(std::move(sqlState)) {}
    // The server's error code when it refused a statement ("40P01" a deadlock), else empty.
    const std::string& SqlState() const { return sqlState_; }

private:
    std::string sqlState_;
};

using PgResult = std::unique_ptr<PGresult, decltype(&PQclear)>;

// One statement of a pipeline: a prepared statement by name, or with an empty name an
// unnamed one (BEGIN, COMMIT).
struct PgStatement {
    std::string name;
    std::string sql;
    std::vector<std::string> parameters;
};

class PgConnection {
public:
    // Connects with a libpq connection string or postgresql:// URL; throws PgError. Unless
    // the URL says otherwise, a connection attempt gives up after 2 s, a statement after
    // 2 s, and TCP keep-alives find a dead peer within about 15 s.
    explicit PgConnection(const std::string& url);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // SQL without parameters: schema, transactions, LISTEN.
    void Exec(const std::string& sql);
    // Runs `sql` as the prepared statement `name` (prepared on first use on this connection)
    // with text parameters.
    PgResult Run(const std::string& name, const std::string& sql,
                 const std::vector<std::string>& parameters);
    // Sends the statements in pipelines of `chunk` and reads their results after each: a
    // round trip per chunk instead of per statement. `handedOver` counts the statements
    // that may have reached the server. Throws PgError, with the failed statement's error code, after the
    // first failed statement (later ones are then skipped by the server).
    std::vector<PgResult> RunPipeline(const std::vector<PgStatement>& statements, std::size_t chunk,
                                      std::size_t& handedOver);
    // False once the server has gone away; the connection is then of no further use.
    bool Healthy();
    PGconn* Handle() { return connection_; }

private:
    PgResult Check(PGresult* result, const std::string& what);
    void Prepare(const std::string& name, const std::string& sql);
    bool Send(const PgStatement& statement);
    // Reads one statement's result (and the end marker after it) in a pipeline.
    PgResult ReadPipelined();

    PGconn* connection_;
    std::set<std::string> prepared_;
};

}  // namespace scores
