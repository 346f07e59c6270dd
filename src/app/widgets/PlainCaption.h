#pragma once
// A caption of the language table may mark its access key: "&Save", "Sav&e", or in Chinese the
// letter after the words, "儲存(&E)". Where a caption is reused as plain text (a message, a chart
// title, a name a screen reader speaks) the mark goes: "&&" stays one "&".

#include <QString>

namespace tesseron {

QString PlainCaption(const QString& caption);

}  // namespace tesseron
