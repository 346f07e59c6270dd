/*
 * Helpers for labels typed in the window. They read the locale's short date form, test whether a
 * parsed label would stay text, and ask the user whether such labels may be kept. The wording of
 * the question depends on where the first label will sort.
 */
#include "analysis/widgets/TextLabelQuestion.h"

#include "app/widgets/AppContext.h"

#include <QDate>
#include <QLocale>

namespace tesseron {

// The format comes from the default QLocale, so it follows the locale the window currently uses.
LabelReading ShownDateReading() {
    return {QLocale().dateFormat(QLocale::ShortFormat).toStdString(), DateOrder::Unknown};
}

// Only these three kinds count as text; every other kind of label is stored as its parsed type.
bool IsKeptAsText(const TypedLabel& label) {
    return label.kind == TypedLabel::Kind::Text || label.kind == TypedLabel::Kind::OutOfRange ||
           label.kind == TypedLabel::Kind::Ambiguous;
}

bool AskToKeepTextLabels(AppContext& context, QWidget* parent, const std::vector<std::string>& labels,
                         std::size_t count) {
    // With nothing to ask about, the answer counts as agreement, so the caller can store at once.
    if (labels.empty()) return true;
    const Localization& text = context.localization;
    // Defaults to the "after" wording; the switch replaces it only for the other two places.
    const char* placeKey = "msgtextlabelafter";
    // Only the first label decides the place named in the question.
    switch (PlaceOfTextLabel(labels.front())) {
        case TextLabelPlace::BeforeEveryDate: placeKey = "msgtextlabelbefore"; break;
        case TextLabelPlace::AmongDates: placeKey = "msgtextlabelamong"; break;
        case TextLabelPlace::AfterEveryDate: break;
    }
    // The example shows the form the panels use, so the user can type the date again that way.
    const QString example = QLocale().toString(QDate(2024, 5, 31), QLocale::ShortFormat);
    // Each QString::arg fills the lowest-numbered markers left. For count 3, the plural text first
    // gets 3, then the three-argument arg below fills the remaining markers with the label, the
    // example date and the place text.
    const QString question = count > 1 ? text.Text("msgtextlabels").arg(count) : text.Text("msgtextlabel");
    return context.messages.Ask(parent,
                                question.arg(QString::fromStdString(labels.front()), example, text.Text(placeKey)));
}

}  // namespace tesseron
