#include "maintenance/widgets/DrawingsBackup.h"

#include "app/widgets/AppContext.h"
#include "app/widgets/OpenDialog.h"
#include "app/widgets/RecentFolders.h"
#include "maintenance/core/DrawDatabaseBackup.h"

#include <QFileInfo>

namespace tesseron {

namespace {
std::filesystem::path LocalPath(const QString& file) { return std::filesystem::path(file.toStdString()); }
}  // namespace

void BackupDrawings(AppContext& context, QWidget* parent) {
    // Backups start out beside the stores, which an installed copy keeps in the user's folder.
    const QString typed =
        context.prompts.ChooseSaveFile(parent, kBackupFilter, QString::fromStdString(context.programFolder.string()));
    if (typed.isEmpty()) return;
    // ".bak" added as the ticket saves add theirs, so that the restore dialog lists the file;
    // the dialog does not ask before overwriting, so the program does.
    const QString file = WithFilterExtension(typed, QString::fromLatin1(kBackupFilter));
    if (QFileInfo::exists(file) && !context.messages.AskOverwrite(parent, file)) return;
    if (auto saved = BackupDrawDatabase(context.programFolder, LocalPath(file)); !saved) {
        context.messages.ShowText(parent, context.localization.Text("msgbackupfail").arg(file));
        return;
    }
    context.messages.Show(parent, "message17", Prompts::Icon::Information);
}

bool RestoreDrawings(AppContext& context, QWidget* parent) {
    const QString file = ChooseFileToOpen(context, parent, QString::fromLatin1(kBackupFilter));
    if (file.isEmpty()) return false;
    // A file that is no backup is refused before the question, which names the file chosen.
    if (!CheckDrawDatabaseFile(LocalPath(file))) {
        context.messages.ShowText(parent, context.localization.Text("msgrestorenotdb").arg(file));
        return false;
    }
    if (!context.messages.Ask(parent, context.localization.Text("message18").arg(file))) return false;
    // Every window lets go of the file; each reopens it on its next read.
    context.drawConnections.CloseAll();
    auto restored = RestoreDrawDatabase(context.programFolder, LocalPath(file));
    if (!restored) {
        const bool wrongFile = restored.error().kind == MaintenanceError::Kind::NotADrawingDatabase;
        context.messages
            .ShowText(parent, context.localization.Text(wrongFile ? "msgrestorenotdb" : "msgrestorefail").arg(file));
        return false;
    }
    context.messages.Show(parent, "message19", Prompts::Icon::Information);
    return true;
}

}  // namespace tesseron
