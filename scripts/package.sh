#!/usr/bin/env bash
# Builds the Debian package build/tesseron-lottery_VERSION_amd64.deb: a release build of the
# two executables laid out for /usr (build/package/), wrapped by CPack's DEB generator.
#   sudo apt install ./build/tesseron-lottery_*_amd64.deb
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup-debian.sh"
out="${TESSERON_BUILD_DIR:-$top/build}"
build="$out/package"
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DTESSERON_PACKAGE=ON -DCMAKE_INSTALL_PREFIX=/usr \
  -DTESSERON_BUILD_TESTS=OFF -DTESSERON_BUILD_BENCH=OFF -DTESSERON_BUILD_TOOLS=OFF > /dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB > /dev/null)
deb=$(cd "$build" && ls -t tesseron-lottery_*.deb | head -n 1)
mv -f "$build/$deb" "$out/$deb"
echo "$out/$deb"
