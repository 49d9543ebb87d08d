#!/usr/bin/env bash
# Configures and builds one preset (default: release), after installing
# the packages that preset needs.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
case "$preset" in
  program | package) groups=() ;; # no tests, no benchmarks
  fuzz) groups=(--fuzz) ;;
  *) groups=(--test) ;;
esac
bash scripts/install-deps.sh "${groups[@]}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
