#pragma once
// The File menu's backup and restore of the drawing database (M_DaoChu, M_DaoRu): the file
// dialogs, the question and the messages around the core's backup and restore.

class QWidget;

namespace tesseron {

struct AppContext;

inline constexpr const char* kBackupFilter = "Back files(*.bak)|*.bak";

// Asks for a target and writes the backup. A cancelled dialog does nothing; a failure is
// reported with the target's name.
void BackupDrawings(AppContext& context, QWidget* parent);

// Asks for a backup and, after the question, replaces the live store with it. True when the
// drawings were replaced: the caller then refreshes what it shows (ShowNewestDrawings). A cancelled
// dialog ends without the question; a wrong file is refused by name and changes nothing.
bool RestoreDrawings(AppContext& context, QWidget* parent);

}  // namespace tesseron
