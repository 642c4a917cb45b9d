#pragma once
// The storage a configuration asks for: PostgreSQL when a database URL is set, otherwise
// SQLite in the data folder (backend.db).

#include <memory>

#include "server/core/server_config.h"
#include "server/core/storage.h"

namespace backend {

// Throws std::runtime_error with the reason when the storage cannot be opened.
std::shared_ptr<Storage> OpenStorage(const ServerConfig& config);

}  // namespace backend
