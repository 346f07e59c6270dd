#pragma once
// Saving a chart as a picture file: SVG when the name ends in .svg, PNG otherwise. The file
// is replaced whole or left as it was.

#include <QString>

class QWidget;

namespace tesseron {

struct AppContext;

// The platform filter of the save dialog for charts (PNG first: a name typed without an
// extension becomes a PNG).
QString ChartPictureFilter(const AppContext& context);

// Writes what `chart` shows; false when the file could not be written.
bool WriteChartPicture(QWidget* chart, const QString& file);

// Asks for the file (with the overwrite question) and writes it; a failure is reported.
void SaveChartPicture(AppContext& context, QWidget* chart);

}  // namespace tesseron
