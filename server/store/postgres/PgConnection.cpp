#include "server/store/postgres/PgConnection.h"

#include <charconv>
#include <cstring>
#include <vector>

namespace server {

namespace {

// The type of each parameter as PostgreSQL names it (pg_type.oid): bigint and text.
constexpr Oid kInt8 = 20;
constexpr Oid kText = 25;
constexpr int kBinary = 1;

class PgRow : public SqlRow {
public:
    PgRow(const PGresult* result, int row) : result_(result), row_(row) {}
    [[nodiscard]] std::int64_t Int(int column) const override {
        const char* text = PQgetvalue(result_, row_, column);
        std::int64_t value = 0;
        std::from_chars(text, text + PQgetlength(result_, row_, column), value);
        return value;
    }
    [[nodiscard]] std::string Text(int column) const override {
        return std::string(PQgetvalue(result_, row_, column),
                           static_cast<std::size_t>(PQgetlength(result_, row_, column)));
    }
    [[nodiscard]] bool IsNull(int column) const override { return PQgetisnull(result_, row_, column) != 0; }

private:
    const PGresult* result_;
    int row_;
};

/// Frees a result when it goes out of scope.
struct ResultOwner {
    PGresult* result;
    ~ResultOwner() { PQclear(result); }
};

void IgnoreNotice(void*, const char*) {}

}  // namespace

PgConnection::PgConnection(const std::string& uri) {
    conn_ = PQconnectdb(uri.c_str());
    if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
        const std::string message = conn_ != nullptr ? PQerrorMessage(conn_) : "out of memory";
        PQfinish(conn_);
        conn_ = nullptr;
        throw DatabaseError("Cannot connect to PostgreSQL: " + message);
    }
    // "already exists, skipping" and the like are for a console, not the server's output.
    PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
}

PgConnection::~PgConnection() {
    PQfinish(conn_);
}

bool PgConnection::Ready() const {
    return PQstatus(conn_) == CONNECTION_OK && PQpipelineStatus(conn_) == PQ_PIPELINE_OFF &&
           PQtransactionStatus(conn_) == PQTRANS_IDLE;
}

void PgConnection::Rollback() noexcept {
    queued_.clear();
    if (PQstatus(conn_) == CONNECTION_OK && PQpipelineStatus(conn_) == PQ_PIPELINE_OFF &&
        PQtransactionStatus(conn_) != PQTRANS_IDLE) {
        PQclear(PQexec(conn_, "ROLLBACK"));
    }
}

void PgConnection::Reconnect() {
    prepared_.clear();
    queued_.clear();
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK) {
        throw DatabaseError(std::string("Cannot connect to PostgreSQL again: ") + PQerrorMessage(conn_));
    }
}

void PgConnection::Fail(PGresult* result, const std::string& what) {
    const ResultOwner owner{result};
    const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string message = result != nullptr ? PQresultErrorMessage(result) : PQerrorMessage(conn_);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    // 40001: serialization failure; 40P01: deadlock detected.
    if (state != nullptr && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0)) {
        throw DatabaseConflict(what + ": " + message);
    }
    throw DatabaseError(what + ": " + message);
}

void PgConnection::Check(PGresult* result, const std::string& what) {
    const ExecStatusType status = result != nullptr ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        Fail(result, what);
    }
    PQclear(result);
}

void PgConnection::Exec(const char* sql) {
    Check(PQexec(conn_, sql), "SQL failed");
}

const std::string& PgConnection::Prepared(std::string_view sql, std::initializer_list<SqlValue> params) {
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        std::vector<Oid> types;
        for (const SqlValue& value : params) {
            types.push_back(std::holds_alternative<std::int64_t>(value) ? kInt8 : kText);
        }
        const std::string name = "s" + std::to_string(prepared_.size() + 1);
        Check(PQprepare(conn_, name.c_str(), std::string(sql).c_str(), static_cast<int>(types.size()),
                        types.data()),
              "Cannot prepare a statement");
        found = prepared_.emplace(std::string(sql), name).first;
    }
    return found->second;
}

void PgConnection::Add(std::string_view sql, std::initializer_list<SqlValue> params, RowReader row) {
    Pending pending{Prepared(sql, params), {}, {}, std::move(row)};
    for (const SqlValue& value : params) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            std::string bytes(8, '\0');
            const auto bits = static_cast<std::uint64_t>(*number);
            for (std::size_t b = 0; b < 8; ++b) {  // network byte order
                bytes[b] = static_cast<char>((bits >> (56 - 8 * b)) & 0xFF);
            }
            pending.values.push_back(std::move(bytes));
        } else {
            pending.values.emplace_back(std::get<std::string_view>(value));
        }
    }
    queued_.push_back(std::move(pending));
}

void PgConnection::Query(std::string_view sql, std::initializer_list<SqlValue> params, const RowReader& row) {
    Add(sql, params, row);
    Flush();
}

void PgConnection::Queue(std::string_view sql, std::initializer_list<SqlValue> params, RowReader row) {
    Add(sql, params, std::move(row));
}

void PgConnection::Begin(const char* begin) {
    queued_.push_back({{}, begin, {}, {}});
}

void PgConnection::Commit() {
    // A transaction of one statement, not sent yet, is that statement alone.
    if (queued_.size() == 2 && !queued_.front().control.empty() && queued_.back().control.empty()) {
        queued_.erase(queued_.begin());
    } else {
        queued_.push_back({{}, "COMMIT", {}, {}});
    }
    Flush();
}

void PgConnection::Flush() {
    std::vector<Pending> batch;
    batch.swap(queued_);
    if (PQenterPipelineMode(conn_) != 1) {
        Fail(nullptr, "Cannot send statements");
    }
    bool sent = true;
    for (const Pending& pending : batch) {
        std::vector<const char*> values;
        std::vector<int> lengths;
        for (const std::string& value : pending.values) {
            values.push_back(value.data());
            lengths.push_back(static_cast<int>(value.size()));
        }
        const std::vector<int> formats(values.size(), kBinary);
        sent =
            sent && (pending.control.empty()
                         ? PQsendQueryPrepared(conn_, pending.name.c_str(), static_cast<int>(values.size()),
                                               values.data(), lengths.data(), formats.data(), 0)
                         : PQsendQueryParams(conn_, pending.control.c_str(), 0, nullptr, nullptr, nullptr,
                                             nullptr, 0)) == 1;
    }
    if (!sent || PQpipelineSync(conn_) != 1) {
        Fail(nullptr, "Cannot send statements");
    }
    // Each statement's result, then the end of the pipeline; the first failure is the one told.
    PGresult* failure = nullptr;
    for (const Pending& pending : batch) {
        PGresult* result = PQgetResult(conn_);
        if (result == nullptr) {
            Fail(failure, "The connection to PostgreSQL was lost");
        }
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            if (pending.row && failure == nullptr) {
                for (int r = 0; r < PQntuples(result); ++r) {
                    pending.row(PgRow(result, r));
                }
            }
            PQclear(result);
        } else if (failure == nullptr && status != PGRES_PIPELINE_ABORTED) {
            failure = result;
        } else {
            PQclear(result);
        }
        while (PGresult* rest = PQgetResult(conn_)) {
            PQclear(rest);
        }
    }
    PGresult* end = PQgetResult(conn_);
    const bool synced = end != nullptr && PQresultStatus(end) == PGRES_PIPELINE_SYNC;
    PQclear(end);
    if (!synced || PQexitPipelineMode(conn_) != 1) {
        Fail(failure, "The connection to PostgreSQL was lost");
    }
    if (failure != nullptr) {
        Fail(failure, "A statement failed");
    }
}

}  // namespace server
