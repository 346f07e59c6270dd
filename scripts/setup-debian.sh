#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the Debian package and a real display need.
# Idempotent: installs only what is missing and says nothing when all are there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev qt6-l10n-tools qt6-translations-l10n
  libsqlcipher-dev sqlcipher
  libinih-dev
  googletest libgmock-dev libgtest-dev libbenchmark-dev
  xvfb xauth fonts-wqy-microhei x11-utils imagemagick
  poppler-utils
  coinor-cbc
  clang-format ccache
  dpkg-dev lintian desktop-file-utils appstream
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq >&2
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
