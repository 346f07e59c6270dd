#pragma once
// The drawing histories a new drawing database starts with.

#include "data/core/Database.h"

namespace tesseron {

DbResult<void> FillShippedHistory(const Database& database);

}  // namespace tesseron
