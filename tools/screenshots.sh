#!/usr/bin/env bash
# Screenshots of the real program under a virtual X server without a window
# manager, at 96 and 120 ppi: starts the quiz, presses Frage, clicks a picture
# and writes docs/screenshot-<ppi>.png. Prints where the window lies.
#
#   bash tools/screenshots.sh [build dir] [output dir]
#
# Needs: bash scripts/install-deps.sh --screenshots
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
out=${2:-$root/docs}
exe=$build/run/didirur
[ -x "$exe" ] || { echo "screenshots: $exe is missing; build first" >&2; exit 1; }
for tool in Xvfb xdotool xwininfo xrdb xdpyinfo import convert; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing" >&2; exit 1; }
done
mkdir -p "$out"

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The quiz reads its list and pictures from the folder it starts in. Without
# the default set a plain stand-in does.
data=$build/run
if [ ! -f "$data/didirur.txt" ] || [ ! -d "$data/pics" ]; then
  data=$work/data
  mkdir -p "$data/pics"
  for i in $(seq 0 49); do
    name=$(printf 'Gemuese%02d' "$i")
    group=$(( i < 15 ? 1 : i < 30 ? 2 : 3 ))
    printf '%-20s%-20s%d\n' "$name" "" "$group" >>"$data/didirur.txt"
    convert -size 250x250 "gradient:hsl($(( i * 7 )),80%,55%)-white" \
      "$data/pics/$(echo "$name" | tr 'A-Z' 'a-z').jpg"
  done
fi

# A free display number.
display=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "screenshots: no free X display" >&2; exit 1; }
# -noreset keeps the resource database between the two runs.
Xvfb "$display" -screen 0 1440x900x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "screenshots: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_FONT_DPI QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

# One design coordinate in screen pixels, as the window scales it.
px() { awk -v v="$1" -v d="$2" 'BEGIN { x = v * d / 120; r = int(x); f = x - r;
  if (f > 0.5 || (f == 0.5 && r % 2 == 1)) r++; print r }'; }

status=0
for dpi in 96 120; do
  echo "Xft.dpi: $dpi" | xrdb -load -
  (cd "$data" && exec "$exe") >"$work/app-$dpi.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Knolli$' | head -n 1)
  sleep 1
  info=$(xwininfo -id "$wid")
  wx=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  wy=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
  ww=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
  wh=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
  echo "$dpi ppi: window \"Knolli\" at ($wx, $wy), $ww x $wh"

  # The client area starts below the menu bar, at the first light-yellow row.
  import -window root "$work/before.png"
  menu=$(convert "$work/before.png" -crop "1x120+$(( wx + 2 ))+$wy" +repage txt:- |
    awk -F'[ ,:]+' '/#FFFFE0/ && !found { print $2; found = 1 }')
  cy=$(( wy + menu ))

  # Frage, then the third picture of the upper row.
  xdotool mousemove $(( wx + $(px 1156 $dpi) )) $(( cy + $(px 637 $dpi) )) click 1
  sleep 1
  xdotool mousemove $(( wx + $(px 650 $dpi) )) $(( cy + $(px 221 $dpi) )) click 1
  # Move the pointer off the window so that nothing is hovered.
  xdotool mousemove 1435 895
  sleep 1
  import -window root -crop "${ww}x${wh}+${wx}+${wy}" +repage "$out/screenshot-$dpi.png"
  echo "$dpi ppi: wrote $out/screenshot-$dpi.png (menu bar $menu px)"

  kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""
  if [ -s "$work/app-$dpi.log" ]; then
    echo "$dpi ppi: the program wrote:" >&2
    cat "$work/app-$dpi.log" >&2
    status=1
  fi
done
exit $status
