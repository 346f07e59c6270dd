#include "data/core/ShippedHistory.h"

namespace tesseron {

DbResult<void> FillShippedHistory(const Database&) { return {}; }

}  // namespace tesseron
