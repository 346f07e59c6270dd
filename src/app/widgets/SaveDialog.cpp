/*
 * Runs the save dialog, appends the filter's extension, remembers the folder and asks before
 * overwriting. SaveLines builds on this to write a list of lines through ReplaceFile and names any
 * failed write.
 */
#include "app/widgets/SaveDialog.h"

#include "app/widgets/AppContext.h"
#include "app/widgets/RecentFolders.h"
#include "common/ReplaceFile.h"

#include <QFileInfo>

#include <ostream>

namespace tesseron {

QString ChooseFileToSave(AppContext& context, QWidget* parent, const QString& filter) {
    const QString typed = context.prompts.ChooseSaveFile(parent, filter, context.recentFolders.FolderFor(filter));
    if (typed.isEmpty()) return {};
    // Without the extension the load dialog's filter would not list the file, and the player
    // would believe it lost.
    const QString file = WithFilterExtension(typed, filter);
    // The folder is remembered before the overwrite question, so even a declined overwrite starts
    // the next dialog there.
    context.recentFolders.Remember(filter, file);
    // Existence is tested after the extension is added, so the question concerns the name actually
    // written.
    if (QFileInfo::exists(file) && !context.messages.AskOverwrite(parent, file)) return {};
    return file;
}

void ReportSaveFailure(AppContext& context, QWidget* parent, const QString& file) {
    context.messages.ShowText(parent, file + ' ' + context.localization.Text("msgsavefail"));
}

void SaveLines(AppContext& context, QWidget* parent, const QString& filter, const QStringList& lines) {
    const QString file = ChooseFileToSave(context, parent, filter);
    if (file.isEmpty()) return;
    const auto written = ReplaceFile(file.toStdString(), [&lines](std::ostream& out) {
        // Every line, the last included, ends in CR LF; the stream's state after writing tells
        // ReplaceFile whether the write succeeded.
        for (const QString& line : lines) out << line.toStdString() << "\r\n";
        return static_cast<bool>(out);
    });
    if (!written) ReportSaveFailure(context, parent, file);
}

}  // namespace tesseron
