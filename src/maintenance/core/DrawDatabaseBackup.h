#pragma once
// Backup and restore of the whole drawing database "inc/scute.dll".
//
// A backup is a consistent copy (taken under a read transaction, so never half of a write),
// written under a temporary name beside the target and renamed when complete. A restore
// checks the chosen file before anything is touched and replaces the live store atomically:
// a kill at any moment leaves either the old or the new store whole. The replaced store is
// kept as "inc/scute.dll.before-restore" so that a restore can be undone by hand.
//
// The program's own connections to the live store must be closed before a restore and
// reopened after it: a connection kept open would go on reading the replaced file.

#include "maintenance/core/MaintenanceError.h"

#include <filesystem>

namespace tesseron {

inline constexpr std::string_view kBeforeRestoreSuffix = ".before-restore";
inline constexpr std::string_view kBeforeUpdateSuffix = ".before-update";

std::filesystem::path BeforeRestorePath(const std::filesystem::path& programFolder);
std::filesystem::path BeforeUpdatePath(const std::filesystem::path& programFolder);

// Keeps a consistent copy of the live store as "inc/scute.dll.before-update", so that an
// update can be undone by hand as a restore can. Written under a temporary name and renamed:
// a kill leaves the previous copy or the new one whole, and the next update removes a
// temporary file a killed one left behind.
MaintenanceResult<void> KeepStoreBeforeUpdate(const std::filesystem::path& programFolder);

// Copies the live store of the program folder (created first when missing, as every
// window does) to `target`, overwriting it.
MaintenanceResult<void> BackupDrawDatabase(const std::filesystem::path& programFolder,
                                           const std::filesystem::path& target);

// Whether `file` is a drawing database the program can use: it opens with the password,
// passes the engine's quick check, holds FL_leixing and FL_Issue as real tables with exactly
// their columns (no rules, keys or unique indexes of their own), no trigger and no view, and
// every game row lies inside the ranges the program accepts. Opened read-only.
MaintenanceResult<void> CheckDrawDatabaseFile(const std::filesystem::path& file);

// Replaces the live store with a checked copy of `backup`.
MaintenanceResult<void> RestoreDrawDatabase(const std::filesystem::path& programFolder,
                                            const std::filesystem::path& backup);

}  // namespace tesseron
