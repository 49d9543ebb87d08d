#!/usr/bin/env bash
# Builds the quiz, its picture tool and the default pictures (no tests, no
# benchmarks) and starts it in the folder that holds its list and pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh program
cd build/program/run
exec ./didirur "$@"
