#pragma once
// The open dialog of every load command: it starts in the folder last used for that kind
// of file and remembers the folder of the file chosen.

#include <QString>

class QWidget;

namespace tesseron {

struct AppContext;

// The chosen file; empty when the dialog was cancelled.
QString ChooseFileToOpen(AppContext& context, QWidget* parent, const QString& filter);

}  // namespace tesseron
