#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6 libturbojpeg0-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  # The voice: Qt TextToSpeech (its CMake package needs qt6-declarative-dev)
  # and, at run time, speech-dispatcher with a German-speaking espeak-ng.
  qt6-speech-dev qt6-declarative-dev
  qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng
  # For the tests of the installed program: the desktop's own validators.
  desktop-file-utils appstream file man-db
)
# For scripts/package.sh: the Debian package tools and lintian.
if [ "${1:-}" = "--package" ]; then
  packages+=(dpkg-dev lintian)
fi
# For fuzzing: clang with libFuzzer and the sanitizers' run-time.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi
# For the screenshot tool: a virtual X server and ways to drive and read it.
if [ "${1:-}" = "--screenshots" ]; then
  packages+=(xvfb xdotool x11-utils x11-xserver-utils x11-apps imagemagick)
fi
# For the browser edition (scripts/web.sh): Debian's emscripten, the acorn
# its JavaScript optimiser needs, brotli for measuring the download,
# rsvg-convert for the app icons and chromium for the browser tests. Node and
# npm come from Debian unless the machine has its own already.
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten node-acorn brotli librsvg2-bin chromium)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' npm packages (puppeteer-core, axe-core) at the versions
# the lock file pins, into build/web/npm: nothing downloaded lands in the
# source tree, no install script runs and no browser is fetched.
if [ "${1:-}" = "--web" ]; then
  cd "$(dirname "$0")/.."
  npm_dir=build/web/npm
  if ! cmp -s tests/web/package-lock.json "$npm_dir/package-lock.json" ||
    [ ! -d "$npm_dir/node_modules" ]; then
    mkdir -p "$npm_dir"
    cp tests/web/package.json tests/web/package-lock.json "$npm_dir/"
    (cd "$npm_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  fi
fi
