#include "server/store/Store.h"

#include "server/store/postgres/PostgresStore.h"
#include "server/store/sqlite/SqliteStore.h"

namespace server {

bool IsPostgresAddress(const std::string& location) {
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::unique_ptr<Store> OpenStore(const std::string& location, int connections) {
    if (IsPostgresAddress(location)) {
        return std::make_unique<PostgresStore>(location, connections);
    }
    return std::make_unique<SqliteStore>(location);
}

std::string DescribeLocation(const std::string& location) {
    if (!IsPostgresAddress(location)) {
        return location;
    }
    std::string shown = location;
    // scheme://user:password@host…, and ?password=… among the parameters: the password goes.
    const std::size_t start = shown.find("://") + 3;
    const std::size_t at = shown.find('@', start);
    const std::size_t colon = shown.find(':', start);
    if (at != std::string::npos && colon < at && shown.find('/', start) > at) {
        shown.replace(colon + 1, at - colon - 1, "***");
    }
    for (std::size_t key = shown.find("password="); key != std::string::npos;
         key = shown.find("password=", key + 1)) {
        const std::size_t value = key + 9;
        shown.replace(value, shown.find('&', value) - value, "***");
    }
    return shown;
}

}  // namespace server
