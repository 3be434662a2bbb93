#include "server/PgConnection.h"

namespace scores {

PgConnection::PgConnection(const std::string& url) : connection_(PQconnectdb(url.c_str())) {
    if (PQstatus(connection_) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(connection_);
        PQfinish(connection_);
        throw PgError("cannot connect to PostgreSQL: " + message);
    }
    // Notices (e.g. "relation already exists, skipping") are not worth a log line each.
    PQsetNoticeProcessor(
        connection_, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() { PQfinish(connection_); }

bool PgConnection::Healthy() const { return PQstatus(connection_) == CONNECTION_OK; }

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

PgResult PgConnection::Run(const std::string& name, const std::string& sql,
                           const std::vector<std::string>& parameters) {
    if (!prepared_.contains(name)) {
        Check(PQprepare(connection_, name.c_str(), sql.c_str(), 0, nullptr), "prepare");
        prepared_.insert(name);
    }
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const std::string& p : parameters) values.push_back(p.c_str());
    return Check(PQexecPrepared(connection_, name.c_str(), static_cast<int>(values.size()),
                                values.data(), nullptr, nullptr, 0),
                 name);
}

}  // namespace scores
