/*
 * Opens the store's file, brings its tables up to date and runs work in transactions on the one
 * connection. Reads and writes share InTransaction, which locks, begins, hands the work a Records
 * and commits, or rolls back and rethrows on failure. The constructor upgrades the schema through
 * the same path, so an upgrade is applied whole or not at all. The version number kept in the file
 * decides which schema steps run.
 */
#include "server/store/sqlite/SqliteStore.h"

namespace server {

namespace {

// Money in whole fen; times in milliseconds since 1970 (UTC). A player has at most one red
// packet waiting to be opened (the partial unique index).
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
    id                INTEGER PRIMARY KEY AUTOINCREMENT,
    udid              TEXT    NOT NULL UNIQUE,
    device            TEXT    NOT NULL,
    device_idfa       TEXT    NOT NULL,
    app_version       TEXT    NOT NULL,
    game_package      TEXT    NOT NULL,
    real_game_package TEXT    NOT NULL,
    balance_fen       INTEGER NOT NULL DEFAULT 0 CHECK (balance_fen >= 0),
    max_passed_id     INTEGER NOT NULL DEFAULT 0,
    turntable_left    INTEGER NOT NULL DEFAULT 0 CHECK (turntable_left >= 0),
    last_grant_ms     INTEGER,
    created_ms        INTEGER NOT NULL,
    last_seen_ms      INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS red_packets (
    id         INTEGER PRIMARY KEY,
    player_id  INTEGER NOT NULL REFERENCES players (id),
    amount_fen INTEGER NOT NULL CHECK (amount_fen > 0),
    granted_ms INTEGER NOT NULL,
    opened_ms  INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS red_packets_waiting ON red_packets (player_id) WHERE opened_ms IS NULL;
CREATE INDEX IF NOT EXISTS red_packets_by_player ON red_packets (player_id, opened_ms);
CREATE INDEX IF NOT EXISTS red_packets_by_grant ON red_packets (granted_ms);
CREATE INDEX IF NOT EXISTS red_packets_by_open ON red_packets (opened_ms);
CREATE TABLE IF NOT EXISTS withdrawals (
    id             INTEGER PRIMARY KEY,
    uuid           TEXT    NOT NULL UNIQUE,
    player_id      INTEGER NOT NULL REFERENCES players (id),
    amount_fen     INTEGER NOT NULL CHECK (amount_fen > 0),
    real_name      TEXT    NOT NULL,
    alipay_account TEXT    NOT NULL,
    phone_number   TEXT    NOT NULL,
    created_ms     INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS withdrawals_by_player ON withdrawals (player_id, id);
CREATE TABLE IF NOT EXISTS withdrawal_keys (
    player_id       INTEGER NOT NULL REFERENCES players (id),
    idempotency_key TEXT    NOT NULL,
    withdrawal_uuid TEXT    NOT NULL REFERENCES withdrawals (uuid),
    surplus_fen     INTEGER NOT NULL,
    PRIMARY KEY (player_id, idempotency_key)
);
CREATE TABLE IF NOT EXISTS events (
    id          INTEGER PRIMARY KEY,
    name        TEXT    NOT NULL,
    received_ms INTEGER NOT NULL,
    document    TEXT    NOT NULL
);
CREATE TABLE IF NOT EXISTS error_reports (
    id             INTEGER PRIMARY KEY,
    condition      TEXT    NOT NULL,
    stack_trace    TEXT    NOT NULL,
    app_identifier TEXT    NOT NULL,
    app_version    TEXT    NOT NULL,
    received_ms    INTEGER NOT NULL,
    report         TEXT    NOT NULL
);
)sql";

// Schema 2, brought in once over the tables above: the roll-ups of the operator's numbers (Rollup.h; days
// since 1970 in UTC, counters summed over their shards) and the configuration's versions. The raw tables keep
// no index the views needed.
constexpr const char* kSchema2 = R"sql(
CREATE TABLE devices (
    id          INTEGER PRIMARY KEY,
    idfa        TEXT    NOT NULL UNIQUE,
    first_day   INTEGER NOT NULL,
    last_day    INTEGER NOT NULL,
    first_ms    INTEGER NOT NULL,
    last_ms     INTEGER NOT NULL,
    device_ms   INTEGER NOT NULL,
    in_session  INTEGER NOT NULL DEFAULT 0,
    funnel_step INTEGER NOT NULL DEFAULT 0,
    events      INTEGER NOT NULL DEFAULT 0,
    -- what the device was before its latest event, read by that event's roll-up
    was_last_day   INTEGER NOT NULL,
    was_in_session INTEGER NOT NULL,
    was_device_ms  INTEGER NOT NULL
);
CREATE TABLE day_devices (
    day         INTEGER NOT NULL,
    shard       INTEGER NOT NULL,
    active      INTEGER NOT NULL DEFAULT 0,
    new_devices INTEGER NOT NULL DEFAULT 0,
    sessions    INTEGER NOT NULL DEFAULT 0,
    session_ms  INTEGER NOT NULL DEFAULT 0,
    retained_1  INTEGER NOT NULL DEFAULT 0,
    retained_7  INTEGER NOT NULL DEFAULT 0,
    retained_30 INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (day, shard)
);
CREATE TABLE day_events (
    day    INTEGER NOT NULL,
    name   TEXT    NOT NULL,
    detail TEXT    NOT NULL,
    shard  INTEGER NOT NULL,
    events INTEGER NOT NULL,
    tally  INTEGER NOT NULL,
    PRIMARY KEY (day, name, detail, shard)
);
CREATE TABLE day_funnel (
    day     INTEGER NOT NULL,
    step    INTEGER NOT NULL,
    shard   INTEGER NOT NULL,
    devices INTEGER NOT NULL,
    PRIMARY KEY (day, step, shard)
);
CREATE TABLE day_cash (
    day           INTEGER NOT NULL,
    shard         INTEGER NOT NULL,
    granted       INTEGER NOT NULL DEFAULT 0,
    granted_fen   INTEGER NOT NULL DEFAULT 0,
    opened        INTEGER NOT NULL DEFAULT 0,
    opened_fen    INTEGER NOT NULL DEFAULT 0,
    withdrawals   INTEGER NOT NULL DEFAULT 0,
    withdrawn_fen INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (day, shard)
);
CREATE TABLE error_groups (
    key         INTEGER PRIMARY KEY,
    condition   TEXT    NOT NULL,
    reports     INTEGER NOT NULL,
    first_ms    INTEGER NOT NULL,
    last_ms     INTEGER NOT NULL,
    stack_trace TEXT    NOT NULL
);
CREATE TABLE error_days (
    day     INTEGER NOT NULL,
    key     INTEGER NOT NULL,
    reports INTEGER NOT NULL,
    PRIMARY KEY (day, key)
);
CREATE TABLE error_versions (
    key     INTEGER NOT NULL,
    version TEXT    NOT NULL,
    PRIMARY KEY (key, version)
);
CREATE TABLE config_versions (
    id            INTEGER PRIMARY KEY,
    created_ms    INTEGER NOT NULL,
    note          TEXT    NOT NULL,
    changes       TEXT    NOT NULL,
    restored_from INTEGER,
    parent        INTEGER NOT NULL UNIQUE,
    document      TEXT    NOT NULL
);
CREATE INDEX players_by_last_seen ON players (last_seen_ms);
DROP INDEX IF EXISTS events_by_name;
DROP INDEX IF EXISTS events_by_time;
DROP INDEX IF EXISTS error_reports_by_condition;
)sql";

}  // namespace

// The settings come before the transaction because SQLite cannot switch to WAL inside one and
// ignores a change of foreign_keys there.
SqliteStore::SqliteStore(const std::string& path) : db_(path) {
    // WAL with full syncs: a commit survives a kill or a power cut; readers never block writers.
    db_.Exec("PRAGMA journal_mode = WAL");
    db_.Exec("PRAGMA synchronous = FULL");
    // SQLite normally leaves foreign keys unchecked, and the setting belongs to the connection,
    // not the file. Without it the REFERENCES clauses in the schema would not be enforced.
    db_.Exec("PRAGMA foreign_keys = ON");
    // When another process holds the file's lock, SQLite retries for up to 5000 ms before the
    // statement fails as busy. The store's mutex stays held during that wait.
    db_.Exec("PRAGMA busy_timeout = 5000");
    // The write lock is taken before the version is read, so two processes opening the same old
    // file cannot both find version 1 and both upgrade it.
    InTransaction("BEGIN IMMEDIATE", [this](Records&) {
        // SQLite reports 0 for a file whose user_version was never set, so a new file counts as
        // version 0.
        std::int64_t found = 0;
        db_.Query("PRAGMA user_version", {}, [&](const SqlRow& row) { found = row.Int(0); });
        if (found > kSchemaVersion) {
            throw DatabaseError("The database was written by a newer server (schema " +
                                std::to_string(found) + "); this one knows schema " +
                                std::to_string(kSchemaVersion));
        }
        // Runs at each opening, since IF NOT EXISTS skips what is already there. It must precede
        // kSchema2, which puts an index on players.
        db_.Exec(kSchema);
        // kSchema2 creates its tables without IF NOT EXISTS, so a second run would fail; this
        // check prevents one. Version 0 runs both scripts, version 1 gains only the second set,
        // and version 2 skips the block.
        if (found < 2) {
            db_.Exec(kSchema2);
            // A version 1 file may hold rows stored before the roll-up tables existed, so they are
            // counted in now. This Records uses the same connection and so the same transaction.
            if (found == 1) {
                Records(db_).RollUpStoredData();
            }
        }
        db_.Exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    });
}

// Not reentrant: a thread cannot lock std::mutex twice, so work must use the Records it is given
// and not call back into RunRead or RunWrite.
void SqliteStore::InTransaction(const char* begin, const Transaction& work) {
    std::lock_guard lock(mutex_);
    // Stands outside the try because a failed BEGIN leaves no transaction to roll back.
    db_.Exec(begin);
    try {
        Records records(db_);
        work(records);
        // A commit can fail too, for example on a full disk; inside the try, it is then rolled
        // back, so the connection is free for the next BEGIN.
        db_.Exec("COMMIT");
    } catch (...) {
        db_.Rollback();
        throw;
    }
}

}  // namespace server
