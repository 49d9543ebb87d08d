#!/usr/bin/env bash
# Builds the browser edition (preset web) into build/web/, lays out the page
# in build/web/site/ and serves it on this machine only.
#   scripts/web.sh [--build-only] [PORT]     (PORT defaults to 8080)
# The folder build/web/site/ is the whole site: any static web server can
# serve it as it is.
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
mkdir -p "$site/art"
cp web/site/* build/web/didirur.js build/web/didirur.wasm data/didirur.txt "$site/"
# The drawings as they are: SVG stays sharp at every size.
cp data/art/*.svg "$site/art/"
cp window/icon/didirur.svg "$site/icon.svg"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" -b "#ffffe0" window/icon/didirur.svg -o "$site/icon-$size.png"
done
python3 web/precache.py "$site"

# What a visitor downloads besides the pictures, compressed as a server
# would send it.
code=("$site"/*.js "$site/didirur.wasm")
raw=$(cat "${code[@]}" | wc -c)
gz=0
for f in "${code[@]}"; do gz=$((gz + $(gzip -9 -c "$f" | wc -c))); done
echo "WebAssembly and JavaScript (${#code[@]} files): $raw bytes, gzip -9 $gz"

[ "$build_only" -eq 1 ] && exit 0
echo "Serving $site on http://localhost:$port/ (Ctrl-C ends it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
