#pragma once
// The downloader of the program, run to completion for one command of the command-line tool.
// Kept out of the command library so that only the executable links Qt Core and Network.

#include "maintenance/core/ScriptFetch.h"

namespace tesseron::cli {

ScriptFetch QtScriptFetch();

}  // namespace tesseron::cli
