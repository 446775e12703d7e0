#include "engine/prefs/SqliteStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>
#include <utility>

namespace engine {

namespace {

/// The file as an SQLite URI with query parameters, its path percent-encoded.
std::string FileUri(const std::filesystem::path& file, const char* query) {
    std::string uri = "file:";
    std::error_code ec;  // a removed working folder: the path as given
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    for (const char ch : (ec ? file : absolute).string()) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

/// Binds a text; false when it is too long to store (it would otherwise be stored as NULL).
bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // The length is tested before the cast to int. SQLITE_TRANSIENT makes SQLite copy the bytes,
    // so the text need not outlive the call.
    return text.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max()) &&
           sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

// Reads a column as text, with NULL as an empty string. The text is fetched before its length
// because fetching may convert the value, and the length then counts the converted bytes; zero
// bytes inside the text are kept.
std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
}

}  // namespace

void SqliteStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStore::Opened SqliteStore::Open(const std::filesystem::path& file, bool writeAheadLog) {
    std::error_code ec;
    const bool created = !std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0;
    return OpenWith(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, true, created, writeAheadLog);
}

SqliteStore::Opened SqliteStore::Read(const std::filesystem::path& file) {
    constexpr int kFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    Opened opened = OpenWith(FileUri(file, "mode=ro"), kFlags, false, false);
    if (opened.problem != Problem::None) {
        // A log in a folder that cannot be written cannot be opened either; the database file
        // alone holds everything up to the last time the game closed cleanly.
        Opened alone = OpenWith(FileUri(file, "immutable=1"), kFlags, false, false);
        // If this attempt fails as well, the first error is the one reported.
        if (alone.problem == Problem::None) {
            opened = std::move(alone);
        }
    }
    // Only the values are handed on; a null store is how Preferences::Use knows that it must not
    // write.
    opened.store.reset();
    return opened;
}

SqliteStore::Opened SqliteStore::OpenWith(const std::string& name, int flags, bool writable, bool created,
                                          bool writeAheadLog) {
    Opened opened;
    auto store = std::unique_ptr<SqliteStore>(new SqliteStore());
    const auto fail = [&](Problem problem, std::string error) {
        opened.problem = problem;
        opened.error = std::move(error);
        opened.values.clear();
        opened.skipped.clear();
        return std::move(opened);
    };
    if (sqlite3_open_v2(name.c_str(), &store->db_, flags, nullptr) != SQLITE_OK) {
        return fail(store->db_ != nullptr ? store->ProblemOfLastError() : Problem::Unwritable,
                    store->db_ != nullptr ? store->LastError() : "out of memory");
    }
    // Another process holding the store must not stall a frame for long: the commit fails
    // and the changes wait for the next frame.
    sqlite3_busy_timeout(store->db_, 100);
    if (writable) {
        // A write-ahead log keeps every commit safe from a crash or a kill of the game while a
        // commit costs no disk sync (only a power cut may lose the last moments of play). A new,
        // empty store is set up without syncs at all: there is nothing in it to lose. Its pages
        // are small, as its rows are: a frame's commit logs (and checksums) a quarter as much.
        const bool ok =
            (!created || store->Exec("PRAGMA page_size=1024")) &&
            store->Exec(created ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL") &&
            store->Exec(writeAheadLog ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE") &&
            store->Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, value)") &&
            (!created || store->Exec("PRAGMA synchronous=NORMAL")) &&
            store->Prepare("BEGIN IMMEDIATE", store->begin_) && store->Prepare("COMMIT", store->commit_) &&
            store->Prepare("ROLLBACK", store->rollback_) &&
            // Changed in place: the row keeps its place, so a commit rewrites the table's page
            // alone and not the key index's as well.
            store->Prepare(
                "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE "
                "SET kind = excluded.kind, value = excluded.value",
                store->upsert_) &&
            store->Prepare("DELETE FROM prefs WHERE key = ?1", store->erase_) &&
            store->Prepare("DELETE FROM prefs", store->eraseAll_);
        if (!ok) {
            return fail(store->ProblemOfLastError(), store->LastError());
        }
        sqlite3_wal_hook(
            store->db_,
            [](void* self, sqlite3*, const char*, int pages) {
                if (const auto& listener = static_cast<SqliteStore*>(self)->logGrown_) {
                    listener(pages);
                }
                return SQLITE_OK;
            },
            store.get());
    }
    // The whole check, index against rows included: the store is a few pages, so it costs
    // tens of microseconds at open. An index that disagrees with sound rows is rebuilt from them.
    std::string verdict = store->Check();
    if (verdict.empty()) {
        return fail(store->ProblemOfLastError(), store->LastError());
    }
    if (verdict != "ok" && writable && store->Exec("REINDEX prefs") && store->Check() == "ok") {
        opened.rebuilt = verdict.substr(0, 200);
        verdict = "ok";
    }
    if (verdict != "ok") {
        return fail(Problem::Damaged, "damaged: " + verdict.substr(0, 200));
    }
    if (!store->LoadAll(opened.values, opened.skipped)) {
        return fail(store->ProblemOfLastError(), store->LastError());
    }
    opened.store = std::move(store);
    return opened;
}

// The statements go first: sqlite3_close refuses to close a connection that still has some, and
// the members' own destructors would run only after this body.
SqliteStore::~SqliteStore() {
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    erase_.reset();
    eraseAll_.reset();
    sqlite3_close(db_);
}

void SqliteStore::OnLogGrown(std::function<void(int pages)> listener) {
    logGrown_ = std::move(listener);
}

// RESTART copies the whole log and lets the next commit write from its start. It waits for other
// users up to the busy time-out, then returns false, and Preferences keeps its page count.
bool SqliteStore::CheckpointNow() {
    return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// On failure the statement is null, so out ends up empty.
bool SqliteStore::Prepare(const char* sql, Statement& out) {
    sqlite3_stmt* statement = nullptr;
    const bool ok = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK;
    out.reset(statement);
    return ok;
}

std::string SqliteStore::Check() {
    Statement check;
    if (!Prepare("PRAGMA integrity_check(1)", check) || sqlite3_step(check.get()) != SQLITE_ROW) {
        return {};
    }
    return ColumnText(check.get(), 0);
}

SqliteStore::WriteError SqliteStore::LastWriteError() const {
    switch (sqlite3_errcode(db_) & 0xff) {
        case SQLITE_READONLY:  // also a store moved or removed while open
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return {LastError(), true};
        default:  // a full disk, another process holding the store, …
            return {LastError(), false};
    }
}

// The mask drops the extended part of a code: 266, a failed read, becomes 10, an input/output
// error, hence Unwritable. The choice matters, as Damaged makes Preferences rename the file and
// start a new one.
SqliteStore::Problem SqliteStore::ProblemOfLastError() const {
    switch (sqlite3_errcode(db_) & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // a table of another shape than the game's
        case SQLITE_MISMATCH:
            return Problem::Damaged;
        default:  // cannot open, read-only, input/output, full, locked, …
            return Problem::Unwritable;
    }
}

std::string SqliteStore::LastError() const {
    return sqlite3_errmsg(db_);
}

// A row whose kind, type or range does not fit is listed in skipped and loading goes on; only an
// SQLite error fails the whole load.
bool SqliteStore::LoadAll(PrefValues& values, std::vector<std::string>& skipped) {
    Statement select;
    if (!Prepare("SELECT key, kind, value FROM prefs", select)) {
        return false;
    }
    sqlite3_stmt* s = select.get();
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(s)) == SQLITE_ROW) {
        std::string key = ColumnText(s, 0);
        const auto kind = static_cast<PrefKind>(sqlite3_column_int64(s, 1));
        // Asked before the value is read, because a conversion would leave the type undefined.
        const int type = sqlite3_column_type(s, 2);
        if (kind == PrefKind::Int && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(s, 2);
            // An integer such as 3000000000 is beyond int and is skipped rather than wrapped.
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                values.emplace(std::move(key), static_cast<int>(v));
                continue;
            }
        } else if (kind == PrefKind::Float && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            const double v = sqlite3_column_double(s, 2);
            // Tested as a double, since casting a value beyond float, such as 1e39, is undefined.
            if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) {
                values.emplace(std::move(key), static_cast<float>(v));
                continue;
            }
        } else if (kind == PrefKind::String && type == SQLITE_TEXT) {
            values.emplace(std::move(key), ColumnText(s, 2));
            continue;
        }
        // The key is still whole here: the branches that move it all continue.
        skipped.push_back(std::move(key));
    }
    return result == SQLITE_DONE;
}

// Resets the statement and clears its bindings whatever the result, so it is ready for its next
// use. A DELETE that matches no row also ends in SQLITE_DONE and counts as success.
bool SqliteStore::Run(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result == SQLITE_DONE;
}

bool SqliteStore::Write(bool deleteAll, const PrefChanges& changes, WriteError& error) {
    if (!Run(begin_.get())) {
        error = LastWriteError();
        return false;
    }
    bool ok = !deleteAll || Run(eraseAll_.get());
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        ok = it->second ? Upsert(it->first, *it->second) : Erase(it->first);
    }
    ok = ok && Run(commit_.get());
    if (!ok) {
        error = LastWriteError();
        Run(rollback_.get());
    }
    return ok;
}

bool SqliteStore::Upsert(const std::string& key, const PrefValue& value) {
    sqlite3_stmt* s = upsert_.get();
    bool bound = BindText(s, 1, key);
    if (const int* i = std::get_if<int>(&value)) {
        // The kind's number is part of the file format, as LoadAll casts it back; renumbering
        // PrefKind would misread existing stores.
        bound = bound && sqlite3_bind_int(s, 2, static_cast<int>(PrefKind::Int)) == SQLITE_OK &&
                sqlite3_bind_int64(s, 3, *i) == SQLITE_OK;
    } else if (const float* f = std::get_if<float>(&value)) {
        bound = bound && sqlite3_bind_int(s, 2, static_cast<int>(PrefKind::Float)) == SQLITE_OK &&
                sqlite3_bind_double(s, 3, static_cast<double>(*f)) == SQLITE_OK;
    } else {
        bound = bound && sqlite3_bind_int(s, 2, static_cast<int>(PrefKind::String)) == SQLITE_OK &&
                BindText(s, 3, std::get<std::string>(value));
    }
    if (!bound) {
        // Run, which normally clears the bindings, is not reached here.
        sqlite3_clear_bindings(s);
        return false;
    }
    return Run(s);
}

bool SqliteStore::Erase(const std::string& key) {
    if (!BindText(erase_.get(), 1, key)) {
        sqlite3_clear_bindings(erase_.get());
        return false;
    }
    return Run(erase_.get());
}

}  // namespace engine
