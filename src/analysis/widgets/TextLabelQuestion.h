#pragma once
// Labels typed in the window are read in the date form the panels show (the locale's short
// date, as LabelText writes it) besides ISO and the import's forms. A label that is none of
// these is stored only after the user agreed to keep it as text, told where it will sort.

#include "analysis/core/TypedLabel.h"

#include <string>
#include <vector>

class QWidget;

namespace tesseron {

struct AppContext;

// The reading of labels typed under the current locale.
LabelReading ShownDateReading();

// True for a label that would be kept as text rather than stored as a date or drawing number.
bool IsKeptAsText(const TypedLabel& label);

// Asks whether the labels (the first few of them; `count` in all) may be kept as text.
bool AskToKeepTextLabels(AppContext& context, QWidget* parent, const std::vector<std::string>& labels,
                         std::size_t count);

}  // namespace tesseron
