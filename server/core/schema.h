#pragma once
// The one schema of the server's storage, as numbered migrations. Each storage runs, in one
// transaction each, the migrations above the version it finds, in order. The SQL differs
// between SQLite and PostgreSQL only where the dialects do (generated ids, 64-bit integers).

#include <string>
#include <vector>

namespace backend {

struct Migration {
    int version;
    const char* sqlite;
    const char* postgres;
};

const std::vector<Migration>& Migrations();
int LatestSchemaVersion();

}  // namespace backend
