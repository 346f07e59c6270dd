#pragma once
// The Load command of the filter schemes, after the player chose a file: a file that is not
// a scheme, or cannot be read, is named in a message and the panel keeps its settings.

#include <QString>

class QWidget;

namespace tesseron {

struct AppContext;
class FilterPanel;

// True when the panel took the file's settings.
bool LoadSchemeIntoPanel(AppContext& context, QWidget* parent, FilterPanel& panel, const QString& file);

}  // namespace tesseron
