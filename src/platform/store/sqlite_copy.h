#pragma once
// SQLite's online backup of an open connection into a file (used by SaveStore::CopyTo and the
// rolling backups). The copy is one file in rollback-journal mode.

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace engine::detail {

bool CopyDatabase(sqlite3* from, const std::filesystem::path& to, std::string& reason);

}  // namespace engine::detail
