/*
 * Renders the chart widget into a byte buffer first, as SVG through a painter or as a PNG grab,
 * and only then hands the finished bytes to ReplaceFileText. A failed render therefore returns
 * before the file is touched. SaveChartPicture chains the save dialog, this writer and the failure
 * report.
 */
#include "analysis/widgets/ChartPicture.h"

#include "app/widgets/AppContext.h"
#include "app/widgets/SaveDialog.h"
#include "common/ReplaceFile.h"

#include <QBuffer>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <QWidget>

namespace tesseron {

QString ChartPictureFilter(const AppContext& context) { return context.localization.Text("msgchartfilter"); }

bool WriteChartPicture(QWidget* chart, const QString& file) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The test ignores case, so "Chart.SVG" is written as SVG; any other name, with or without an
    // extension, gets PNG bytes.
    if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator picture;
        picture.setOutputDevice(&buffer);
        picture.setSize(chart->size());
        picture.setViewBox(QRect(QPoint(0, 0), chart->size()));
        picture.setTitle(chart->accessibleName());
        QPainter painter;
        // If the painter cannot start on the generator, there is nothing worth writing, so false
        // returns before any file work.
        if (!painter.begin(&picture)) return false;
        chart->render(&painter);
        painter.end();
    } else if (!chart->grab().save(&buffer, "PNG")) {
        return false;
    }
    buffer.close();
    return ReplaceFileText(file.toStdString(),
                           std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        .has_value();
}

void SaveChartPicture(AppContext& context, QWidget* chart) {
    const QString file = ChooseFileToSave(context, chart, ChartPictureFilter(context));
    // An empty name ends here, with nothing written and nothing reported.
    if (file.isEmpty()) return;
    if (!WriteChartPicture(chart, file)) ReportSaveFailure(context, chart, file);
}

}  // namespace tesseron
