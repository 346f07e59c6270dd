#include "maintenance/widgets/DrawingsBackup.h"

#include "app/widgets/AppContext.h"
#include "maintenance/core/DrawDatabaseBackup.h"

namespace tesseron {

namespace {
std::filesystem::path LocalPath(const QString& file) { return std::filesystem::path(file.toStdString()); }
}  // namespace

void BackupDrawings(AppContext& context, QWidget* parent) {
    // Backups start out beside the stores, which an installed copy keeps in the user's folder.
    const QString file =
        context.prompts.ChooseSaveFile(parent, kBackupFilter, QString::fromStdString(context.programFolder.string()));
    if (file.isEmpty()) return;
    if (auto saved = BackupDrawDatabase(context.programFolder, LocalPath(file)); !saved) {
        context.messages.ShowText(parent, context.localization.Text("msgbackupfail").arg(file));
        return;
    }
    context.messages.Show(parent, "message17", Prompts::Icon::Information);
}

bool RestoreDrawings(AppContext& context, QWidget* parent) {
    const QString file = context.prompts.ChooseOpenFile(parent, kBackupFilter);
    if (file.isEmpty()) return false;
    if (!context.messages.Ask(parent, context.localization.Text("message18"))) return false;
    // Every window lets go of the file; each reopens it on its next read.
    context.drawConnections.CloseAll();
    auto restored = RestoreDrawDatabase(context.programFolder, LocalPath(file));
    if (!restored) {
        const bool wrongFile = restored.error().kind == MaintenanceError::Kind::NotADrawingDatabase;
        context.messages.ShowText(parent,
                                  context.localization.Text(wrongFile ? "msgrestorenotdb" : "msgrestorefail").arg(file));
        return false;
    }
    context.messages.Show(parent, "message19", Prompts::Icon::Information);
    return true;
}

}  // namespace tesseron
