/*
 * Wraps blocking libpq calls so that failures surface as PgError and results free themselves. Run
 * sends one statement and waits; RunPipeline prepares the named statements first, then sends a
 * chunk, reads its results and goes on to the next. prepared_ mirrors what this session has
 * prepared, so it is valid just as long as the connection is. Transactions are left to the caller,
 * who must roll back after a failure inside one.
 */
#include "server/PgConnection.h"

#include <poll.h>

namespace scores {

namespace {

PGconn* Connect(const std::string& url) {
    // Defaults first: what the URL itself sets comes later and wins.
    const char* const keys[] = {"connect_timeout", "keepalives",      "keepalives_idle",
                                "keepalives_interval", "keepalives_count", "tcp_user_timeout",
                                "options",         "dbname",          nullptr};
    // Idle for 5 s, then 5 probes 2 s apart: a silent peer is dropped after 5 + 5 * 2 = 15 s.
    // tcp_user_timeout is in milliseconds, so sent data may stay unacknowledged for 10 s.
    const char* const values[] = {"2", "1", "5", "2", "5", "10000", "-c statement_timeout=2000",
                                  url.c_str(), nullptr};
    // The 1 makes libpq expand dbname as a connection string or URL instead of taking it as a
    // plain database name.
    return PQconnectdbParams(keys, values, 1);
}

}  // namespace

PgConnection::PgConnection(const std::string& url) : connection_(Connect(url)) {
    if (PQstatus(connection_) != CONNECTION_OK) {
        // The destructor does not run when a constructor throws, so the connection is freed here,
        // after its message has been copied out of it.
        const std::string message = PQerrorMessage(connection_);
        PQfinish(connection_);
        throw PgError("cannot connect to PostgreSQL: " + message);
    }
    // Notices (e.g. "relation already exists, skipping") are not worth a log line each.
    PQsetNoticeProcessor(
        connection_, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() { PQfinish(connection_); }

bool PgConnection::Healthy() {
    if (PQstatus(connection_) != CONNECTION_OK) return false;
    // A server that went away (a restart, say) has left its goodbye and end of stream on
    // the socket; reading them marks the connection bad before anything is sent on it.
    // The message and the end of stream can take a read each.
    for (int read = 0; read < 3 && PQstatus(connection_) == CONNECTION_OK; ++read) {
        pollfd descriptor{PQsocket(connection_), POLLIN, 0};
        // A zero timeout never waits: with nothing to read, the check ends here.
        if (poll(&descriptor, 1, 0) <= 0) break;
        PQconsumeInput(connection_);
    }
    return PQstatus(connection_) == CONNECTION_OK;
}

// Takes ownership of `raw`, so the result is freed on a throw too. A null result counts as a fatal
// error, and its message then comes from the connection.
PgResult PgConnection::Check(PGresult* raw, const std::string& what) {
    PgResult result(raw, &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw PgError("PostgreSQL " + what + ": " +
                      (result ? PQresultErrorMessage(result.get()) : PQerrorMessage(connection_)));
    }
    return result;
}

void PgConnection::Exec(const std::string& sql) { Check(PQexec(connection_, sql.c_str()), "exec"); }

void PgConnection::Prepare(const std::string& name, const std::string& sql) {
    // Unnamed statements carry their SQL when sent. A name stays bound to the SQL it was first
    // prepared with: a later call with other SQL would still run the first.
    if (name.empty() || prepared_.contains(name)) return;
    Check(PQprepare(connection_, name.c_str(), sql.c_str(), 0, nullptr), "prepare");
    prepared_.insert(name);
}

PgResult PgConnection::Run(const std::string& name, const std::string& sql,
                           const std::vector<std::string>& parameters) {
    Prepare(name, sql);
    std::vector<const char*> values;
    values.reserve(parameters.size());
    // These pointers borrow from `parameters`, which must stay unchanged until the call below
    // returns.
    for (const std::string& p : parameters) values.push_back(p.c_str());
    return Check(PQexecPrepared(connection_, name.c_str(), static_cast<int>(values.size()),
                                values.data(), nullptr, nullptr, 0),
                 name);
}

}  // namespace scores

namespace scores {

bool PgConnection::Send(const PgStatement& statement) {
    std::vector<const char*> values;
    values.reserve(statement.parameters.size());
    for (const std::string& p : statement.parameters) values.push_back(p.c_str());
    const int count = static_cast<int>(values.size());
    return statement.name.empty()
               ? PQsendQueryParams(connection_, statement.sql.c_str(), count, nullptr,
                                   values.data(), nullptr, nullptr, 0) == 1
               : PQsendQueryPrepared(connection_, statement.name.c_str(), count, values.data(),
                                     nullptr, nullptr, 0) == 1;
}

PgResult PgConnection::ReadPipelined() {
    PgResult result(PQgetResult(connection_), &PQclear);
    if (result) {
        // Each statement's results end with a null result.
        while (PGresult* extra = PQgetResult(connection_)) PQclear(extra);
    }
    return result;
}

std::vector<PgResult> PgConnection::RunPipeline(const std::vector<PgStatement>& statements,
                                                std::size_t chunk, std::size_t& handedOver) {
    // PQprepare waits for its answer and is not allowed in pipeline mode, so this has to come
    // first.
    for (const PgStatement& statement : statements) Prepare(statement.name, statement.sql);
    if (PQenterPipelineMode(connection_) != 1) throw PgError(PQerrorMessage(connection_));
    std::vector<PgResult> results;
    std::string failure, failureState;
    // `chunk` must be above zero or the loop never advances. 130 statements in chunks of 64 go out
    // as 64, 64 and 2. After a failure no further chunk is sent, so a COMMIT in a later one never
    // leaves.
    for (std::size_t start = 0; start < statements.size() && failure.empty(); start += chunk) {
        const std::size_t end = std::min(statements.size(), start + chunk);
        for (std::size_t i = start; i < end; ++i) {
            // Counted first: libpq may put part of it on the wire even when it fails.
            handedOver = i + 1;
            if (!Send(statements[i])) {
                PQexitPipelineMode(connection_);
                throw PgError(std::string("PostgreSQL send: ") + PQerrorMessage(connection_));
            }
        }
        if (PQpipelineSync(connection_) != 1) {
            throw PgError(std::string("PostgreSQL sync: ") + PQerrorMessage(connection_));
        }
        // Results come back in sending order. All of the chunk's are read even after a failure,
        // since libpq refuses to leave pipeline mode while results are pending.
        for (std::size_t i = start; i < end; ++i) {
            PgResult result = ReadPipelined();
            const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
            // The first failure is the cause; the statements skipped after it report only that the
            // pipeline was aborted.
            if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && failure.empty()) {
                failure = result ? PQresultErrorMessage(result.get()) : PQerrorMessage(connection_);
                const char* code =
                    result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
                // Errors raised by libpq itself, such as a lost connection, carry no code, and
                // failureState stays empty.
                if (code) failureState = code;
            }
            results.push_back(std::move(result));
        }
        // The sync marker follows the chunk's last statement; anything else here means that
        // results and statements no longer line up.
        PgResult sync(PQgetResult(connection_), &PQclear);
        if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC) {
            throw PgError(std::string("PostgreSQL pipeline: ") + PQerrorMessage(connection_));
        }
    }
    PQexitPipelineMode(connection_);
    if (!failure.empty()) throw PgError("PostgreSQL pipeline: " + failure, failureState);
    return results;
}

}  // namespace scores
