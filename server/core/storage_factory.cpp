#include "server/core/storage_factory.h"

#include <stdexcept>

#include "server/core/sqlite_storage.h"

namespace backend {

std::shared_ptr<Storage> OpenStorage(const ServerConfig& config) {
    if (!config.databaseUrl.empty()) {
        throw std::runtime_error("this server was built without PostgreSQL support");
    }
    return std::make_shared<SqliteStorage>(config.dataDir / "backend.db");
}

}  // namespace backend
