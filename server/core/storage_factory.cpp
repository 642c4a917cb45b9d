/*
 * Picks PostgreSQL when a database URL is configured, otherwise the SQLite file in the data
 * directory.
 */
#include "server/core/storage_factory.h"

#include <algorithm>

#include "server/core/postgres_storage.h"
#include "server/core/sqlite_storage.h"

namespace backend {

std::shared_ptr<Storage> OpenStorage(const ServerConfig& config) {
    if (!config.databaseUrl.empty()) {
        // One thread becomes 2 here, and 100 become 64.
        return std::make_shared<PostgresStorage>(config.databaseUrl,
                                                 std::clamp(config.threads, 2, 64));
    }
    return std::make_shared<SqliteStorage>(config.dataDir / "backend.db");
}

}  // namespace backend
