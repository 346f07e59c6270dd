#!/usr/bin/env bash
# Builds the Debian package build/tesseron-lottery_VERSION_amd64.deb from the usual build
# folder: the two executables, then `cpack -G DEB`, which takes the install rules of the
# component `package` (laid out for /usr) and computes the dependencies from the executables.
#   sudo apt install ./build/tesseron-lottery_*_amd64.deb
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup-debian.sh"
build="${TESSERON_BUILD_DIR:-$top/build}"
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" > /dev/null
cmake --build "$build" -j "$(nproc)" --target tesseron-lottery tesseron-cli tesseron_program_files tesseron_package_files
(cd "$build" && cpack -G DEB > /dev/null)
ls -t "$build"/tesseron-lottery_*.deb | head -n 1
