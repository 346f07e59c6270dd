#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds the core and
# command-line tests a second time with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs those too. The main build treats warnings in the project's code as errors.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup-debian.sh"
# House rules that need no build: every C++ file laid out by .clang-format.
"$top/scripts/format.sh" --check
# The layering of the widget libraries (docs/ARCHITECTURE.md): quick, so it goes first.
"$top/scripts/check-widget-includes.sh"
build="${TESSERON_BUILD_DIR:-$top/build}"
jobs=$(nproc)
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSERON_WERROR=ON "${launcher[@]}" > /dev/null
cmake --build "$build" -j "$jobs"
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

# No Qt here: the sanitizers would also have to cover Qt's own code, and the widgets hold no
# algorithm of their own. Tests that only make sense under the sanitizers (fuzz runs) register
# themselves with if(TESSERON_SANITIZE).
sanitize="${build}-sanitize"
cmake -S "$top" -B "$sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DTESSERON_SANITIZE=ON \
  -DTESSERON_BUILD_GUI=OFF -DTESSERON_BUILD_BENCH=OFF -DTESSERON_BUILD_TOOLS=OFF > /dev/null
cmake --build "$sanitize" -j "$jobs"
(cd "$sanitize" && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")
