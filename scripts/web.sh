#!/usr/bin/env bash
# Builds the browser edition (preset web) into build/web/, lays out the page
# in build/web/site/ and serves it on this machine only.
#   scripts/web.sh [--build-only] [PORT]     (PORT defaults to 8080)
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=0
port=8080
for arg in "$@"; do
  case "$arg" in
    --build-only) build_only=1 ;;
    *)
      if [[ "$arg" =~ ^[0-9]+$ ]] && [ "$arg" -ge 1 ] && [ "$arg" -le 65535 ]; then
        port="$arg"
      else
        echo "usage: scripts/web.sh [--build-only] [PORT]" >&2
        exit 2
      fi
      ;;
  esac
done

bash scripts/install-deps.sh --web
# emcc's JavaScript tools run on the machine's node, which finds Debian's
# acorn only through NODE_PATH when it is not Debian's own node.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
cmake --preset web >/dev/null
cmake --build --preset web -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

site=build/web/site
rm -rf "$site"
mkdir -p "$site"
cp build/web/didirur.js build/web/didirur.wasm web/site/index.html data/didirur.txt "$site/"

# What a visitor downloads, compressed as a server would send it.
raw=$(cat "$site/didirur.js" "$site/didirur.wasm" | wc -c)
gz=$(cat "$site/didirur.js" "$site/didirur.wasm" | gzip -9 | wc -c)
sizes="didirur.js + didirur.wasm: $raw bytes, gzip -9 $gz"
if command -v brotli >/dev/null; then
  br=$(( $(brotli -c -q 11 "$site/didirur.js" | wc -c) + $(brotli -c -q 11 "$site/didirur.wasm" | wc -c) ))
  sizes="$sizes, brotli $br"
fi
echo "$sizes"

[ "$build_only" -eq 1 ] && exit 0
echo "Serving $site on http://localhost:$port/ (Ctrl-C ends it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
