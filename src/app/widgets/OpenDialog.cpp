/*
 * Asks the prompt seam for a file to open. The filter gains an "all files" entry, and the dialog
 * starts in the folder last used for that filter. The chosen file's folder is then remembered for
 * next time.
 */
#include "app/widgets/OpenDialog.h"

#include "app/widgets/AppContext.h"

namespace tesseron {

QString WithAllFiles(const QString& filter, const Localization& localization) {
    return filter + QLatin1Char('|') + localization.Text("allfiles") + QStringLiteral("(*)|*");
}

QString ChooseFileToOpen(AppContext& context, QWidget* parent, const QString& filter) {
    const QString file = context.prompts.ChooseOpenFile(parent, WithAllFiles(filter, context.localization),
                                                        context.recentFolders.FolderFor(filter));
    context.recentFolders.Remember(filter, file);
    return file;
}

}  // namespace tesseron
