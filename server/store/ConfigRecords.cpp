/*
 * Stores versions of the configuration document and reads them back: the newest, one by its id, or
 * a list. The reads share one column list and one row reader, and they take the highest id, not
 * the creation time, as the newest.
 */
#include "server/store/Records.h"

namespace server {

namespace {

// ReadVersion reads these columns by position, so the two must change together.
constexpr const char* kColumns = "id, created_ms, note, changes, restored_from, document";

ConfigVersion ReadVersion(const SqlRow& row) {
    // A NULL in restored_from becomes 0, the reverse of what AddConfigVersion does on insert.
    return {row.Int(0), row.Int(1), row.Text(2), row.Text(3), row.IsNull(4) ? 0 : row.Int(4), row.Text(5)};
}

}  // namespace

std::int64_t Records::AddConfigVersion(const ConfigVersion& version, std::int64_t parent) {
    std::int64_t id = 0;
    // A restoredFrom of 7 is stored as 7, while 0 matches no CASE branch and is stored as NULL.
    // RETURNING hands back the new id in the same statement.
    sql_.Query(
        "INSERT INTO config_versions (created_ms, note, changes, restored_from, parent, document)"
        " VALUES ($1, $2, $3, CASE WHEN $4 > 0 THEN $4 END, $5, $6) RETURNING id",
        {version.createdMs, version.note, version.changes, version.restoredFrom, parent, version.document},
        [&id](const SqlRow& row) { id = row.Int(0); });
    return id;
}

std::optional<ConfigVersion> Records::NewestConfigVersion() {
    std::optional<ConfigVersion> newest;
    sql_.Query(std::string("SELECT ") + kColumns + " FROM config_versions ORDER BY id DESC LIMIT 1", {},
               [&newest](const SqlRow& row) { newest = ReadVersion(row); });
    return newest;
}

std::optional<ConfigVersion> Records::FindConfigVersion(std::int64_t id) {
    std::optional<ConfigVersion> found;
    // An id without a row leaves the result empty.
    sql_.Query(std::string("SELECT ") + kColumns + " FROM config_versions WHERE id = $1", {id},
               [&found](const SqlRow& row) { found = ReadVersion(row); });
    return found;
}

std::vector<ConfigVersion> Records::LatestConfigVersions(std::int64_t limit) {
    std::vector<ConfigVersion> versions;
    sql_.Query(std::string("SELECT ") + kColumns + " FROM config_versions ORDER BY id DESC LIMIT $1", {limit},
               [&versions](const SqlRow& row) { versions.push_back(ReadVersion(row)); });
    return versions;
}

}  // namespace server
