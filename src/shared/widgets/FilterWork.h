#pragma once
// A filter run off the window's thread, on the owner's BackgroundWork: the run gets a control
// whose cancel flag is the work's Cancel and whose progress moves the work's bar; `done` gets
// the outcome back on the window's thread. Whatever the run reads must not change until then.

#include "filter/core/FilterEngine.h"

#include <expected>
#include <functional>

namespace tesseron {

class BackgroundWork;

using FilterRunOutcome = std::expected<FilterOutcome, FilterFailure>;

void RunFilterInBackground(BackgroundWork& work, std::function<FilterRunOutcome(const FilterControl&)> run,
                           std::function<void(FilterRunOutcome&)> done);

}  // namespace tesseron
