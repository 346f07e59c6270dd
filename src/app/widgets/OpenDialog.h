#pragma once
// The open dialog of every load command: it starts in the folder last used for that kind
// of file and remembers the folder of the file chosen.

#include <QString>

class QWidget;

namespace tesseron {

struct AppContext;

class Localization;

// `filter` followed by "All files": a file saved under another extension, or none, can
// still be chosen instead of seeming lost.
QString WithAllFiles(const QString& filter, const Localization& localization);

// The chosen file; empty when the dialog was cancelled. The dialog offers `filter` first,
// then every file.
QString ChooseFileToOpen(AppContext& context, QWidget* parent, const QString& filter);

}  // namespace tesseron
