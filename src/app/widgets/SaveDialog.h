#pragma once
// The save dialog of every save command, with its overwrite question, and the writing of a
// list box's lines as a text file.

#include <QString>
#include <QStringList>

class QWidget;

namespace tesseron {

struct AppContext;

// The chosen file, with the filter's extension added when the typed name has none; empty when
// the dialog was cancelled or the player would not overwrite. The dialog starts in the folder
// last used for that kind of file.
QString ChooseFileToSave(AppContext& context, QWidget* parent, const QString& filter);

// A failed write named to the player; the old file is never left half-written.
void ReportSaveFailure(AppContext& context, QWidget* parent, const QString& file);

// Asks for a file and writes the lines, each ended by CR LF.
void SaveLines(AppContext& context, QWidget* parent, const QString& filter, const QStringList& lines);

}  // namespace tesseron
