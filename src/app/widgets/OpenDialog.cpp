#include "app/widgets/OpenDialog.h"

#include "app/widgets/AppContext.h"

namespace tesseron {

QString ChooseFileToOpen(AppContext& context, QWidget* parent, const QString& filter) {
    const QString file = context.prompts.ChooseOpenFile(parent, filter, context.recentFolders.FolderFor(filter));
    context.recentFolders.Remember(filter, file);
    return file;
}

}  // namespace tesseron
