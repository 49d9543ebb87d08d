#!/usr/bin/env bash
# Builds the quiz and starts it in the folder that holds its list and pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
cd build/release/run
exec ./didirur
