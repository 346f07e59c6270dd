#!/usr/bin/env bash
# Lays out every C++ file of the repository by .clang-format (Debian 12's clang-format 14).
#   ./scripts/format.sh          rewrite the files in place
#   ./scripts/format.sh --check  change nothing; list the files that differ and fail if any do
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
if [[ "${1:-}" == "--check" ]]; then
  mode=(--dry-run --Werror)
fi
git ls-files -z '*.cpp' '*.h' | xargs -0 -r -n 50 clang-format --style=file "${mode[@]}"
