#!/usr/bin/env bash
# One area's widgets include no other area's widgets: each src/<area>/widgets folder includes
# only its own widgets, the shared widgets (src/shared/widgets) and the toolkit
# (src/app/widgets); the shared widgets only themselves and the toolkit; the toolkit only
# itself. src/gui, which wires the tabs together, may include any. Prints every offending
# line and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"
found=0
for folder in */widgets; do
  area=${folder%/widgets}
  case $area in
    app) allowed='app' ;;
    shared) allowed='app|shared' ;;
    *) allowed="app|shared|$area" ;;
  esac
  if grep -En '#include "[a-z]+/widgets/' "$folder"/*.h "$folder"/*.cpp | grep -Ev "#include \"($allowed)/widgets/"; then
    found=1
  fi
done
exit $found
