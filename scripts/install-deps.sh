#!/usr/bin/env bash
# Installs the Debian packages a build needs, by group:
#
#   bash scripts/install-deps.sh [--program] [--test] [--package] [--fuzz] [--screenshots] [--web]
#
# The group "program" (what scripts/start.sh builds and runs) is always
# installed; each flag adds its own group on top. Safe to run again: it
# installs only what is missing. When another apt or PackageKit holds the
# package manager's locks, it says so and waits for them.
# shellcheck disable=SC2034 # the group_ arrays are read through their names
set -euo pipefail

# One array per group, named group_<flag>; a new array is a new flag.

# The quiz, its picture tool and the default pictures (preset program).
group_program=(
  # g++ and make rather than build-essential, which adds dpkg-dev.
  g++ make cmake pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6 libturbojpeg0-dev libjpeg62-turbo-dev
  fonts-dejavu-core
  # The voice: Qt TextToSpeech (its CMake package needs qt6-declarative-dev)
  # and, at run time, speech-dispatcher with a German-speaking espeak-ng.
  qt6-speech-dev qt6-declarative-dev
  qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng
  # Phone photos for the picture-set editor: WebP (and TIFF) through Qt's
  # image plugins, at run time.
  qt6-image-formats-plugins
  # The parent's view draws a child's success over time with Qt Charts.
  qt6-charts-dev
  # The children's progress: Qt's SQLite driver, loaded as a plugin at run time.
  libqt6sql6-sqlite
)
# scripts/test.sh (presets release, debug, asan): the tests, the benchmarks
# and, for the tests of the installed program, the desktop's own validators.
group_test=(
  libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils appstream file man-db
  # The progress store: SQLite itself for its tests and benchmark.
  libsqlite3-dev
)
# scripts/package.sh: the Debian package tools and lintian.
group_package=(dpkg-dev lintian)
# scripts/fuzz.sh: clang with libFuzzer and the sanitizers' run-time.
group_fuzz=(clang libclang-rt-14-dev)
# tools/screenshots.sh: a virtual X server and ways to drive and read it.
group_screenshots=(xvfb xdotool x11-utils x11-xserver-utils x11-apps imagemagick)
# scripts/web.sh: Debian's emscripten, the acorn its JavaScript optimiser
# needs, brotli for measuring the download, rsvg-convert for the app icons
# and chromium for the browser tests. Node and npm come from Debian unless
# the machine has its own already.
group_web=(emscripten node-acorn brotli librsvg2-bin chromium)
command -v node >/dev/null || group_web+=(nodejs)
command -v npm >/dev/null || group_web+=(npm)

groups() { compgen -A variable group_ | sed 's/^group_/--/' | paste -sd' '; }

packages=("${group_program[@]}")
for flag in "$@"; do
  name=${flag#--}
  if [ "$flag" = "$name" ] || ! declare -p "group_$name" >/dev/null 2>&1; then
    echo "install-deps.sh: unknown group $flag; the groups are: $(groups)" >&2
    exit 2
  fi
  declare -n group="group_$name"
  packages+=("${group[@]}")
  unset -n group
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# apt and PackageKit take these with fcntl, and apt-get would give up at
# once (update even with a lock timeout). /proc/locks names each held lock
# by device and inode.
lock_seconds=300
lock_files=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)
lock_pattern() { # file: how /proc/locks shows a lock on it
  local dev inode
  read -r dev inode < <(stat -c '%d %i' "$1" 2>/dev/null) || return 1
  if [ "$(stat -f -c %T "$1")" = overlayfs ]; then
    # The lock lies on the layer below, whose device stat does not show.
    echo "[0-9a-f]+:[0-9a-f]+:$inode"
  else
    printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) "$inode"
  fi
}
held_lock() { # prints the first lock another process holds
  local file pattern
  for file in "${lock_files[@]}"; do
    pattern=$(lock_pattern "$file") || continue
    if grep -qE "^[0-9]+: .* $pattern " /proc/locks 2>/dev/null; then
      echo "$file"
      return 0
    fi
  done
  return 1
}
deadline=$((SECONDS + lock_seconds))
apt_get() { # apt-get arguments...
  local lock waited_since=""
  while lock=$(held_lock) && [ "$SECONDS" -lt "$deadline" ]; do
    if [ -z "$waited_since" ]; then
      waited_since=$SECONDS
      echo "Another program is installing packages (it holds $lock)." \
        "Waiting for it to finish, at most $((lock_seconds / 60)) minutes ..."
    fi
    sleep 2
  done
  if [ -n "$waited_since" ]; then
    if held_lock >/dev/null; then
      echo "Still held after $((SECONDS - waited_since)) s; giving up." >&2
    else
      echo "Waited $((SECONDS - waited_since)) s; going on."
    fi
  fi
  # The timeout covers the dpkg lock should another installer take it now.
  local left=$((deadline - SECONDS))
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=$((left > 0 ? left : 0)) "$@"
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' npm packages (puppeteer-core, axe-core) at the versions
# the lock file pins, into build/web/npm: nothing downloaded lands in the
# source tree, no install script runs and no browser is fetched.
if [[ " $* " == *" --web "* ]]; then
  cd "$(dirname "$0")/.."
  npm_dir=build/web/npm
  if ! cmp -s tests/web/package-lock.json "$npm_dir/package-lock.json" ||
    [ ! -d "$npm_dir/node_modules" ]; then
    mkdir -p "$npm_dir"
    cp tests/web/package.json tests/web/package-lock.json "$npm_dir/"
    (cd "$npm_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  fi
fi
