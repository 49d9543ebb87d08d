#!/usr/bin/env bash
# Installs Didirur into a scratch prefix and checks it as a desktop would:
#   install_test.sh install BUILD_DIR PREFIX
#   install_test.sh tree|validate|bad-input PREFIX
#   install_test.sh menu|folder PREFIX START_PROBE_LIBRARY
#   install_test.sh program-preset SOURCE_DIR SCRATCH_DIR
set -euo pipefail

check=$1
prefix=$2 # or the build or source folder, see above
app_id=de.didirur.Didirur
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
scratch=$(mktemp -d)
trap 'chmod -R u+rwx "$scratch"; rm -rf "$scratch"' EXIT

# Runs the installed program offscreen with the start probe preloaded; the
# probe prints what the start-up showed.
probe_run() { # folder-to-start-in args...
    local folder=$1
    shift
    (cd "$folder" && env QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
        PATH="$prefix/bin:$PATH" timeout 20 "$@" 2>&1) || true
}

expect_started() { # what output...
    local what=$1 output=$2
    grep -qx "window: Knolli" <<<"$output" && grep -qx "pictures before Frage: 0" <<<"$output" &&
        grep -qx "pictures: 8" <<<"$output" ||
        fail "$what: no window with eight pictures, got: $output"
}

case $check in
install)
    prefix=$3
    rm -rf "$prefix"
    cmake --install "$2" --prefix "$prefix" >/dev/null
    ;;

tree)
    expected=(
        bin/didirur bin/didirur-bilder libexec/didirur/didirur-sprache
        share/didirur/didirur.txt
        "share/applications/$app_id.desktop"
        "share/metainfo/$app_id.metainfo.xml"
        "share/icons/hicolor/scalable/apps/$app_id.svg"
        share/man/man6/didirur.6.gz share/man/man1/didirur-bilder.1.gz
        share/doc/didirur/copyright share/doc/didirur/changelog.gz
    )
    for size in 16 32 48 64 128 256; do
        png=share/icons/hicolor/${size}x$size/apps/$app_id.png
        expected+=("$png")
        file -b "$prefix/$png" | grep -q "^PNG image data, $size x $size," ||
            fail "$png is not a $size × $size PNG"
    done
    for program in bin/didirur bin/didirur-bilder libexec/didirur/didirur-sprache; do
        [ -x "$prefix/$program" ] || fail "$program is not executable"
    done
    # Nothing missing, nothing extra.
    actual=$(cd "$prefix" && find . -type f ! -path './share/didirur/pics/*' ! -path './share/didirur/pics-gross/*' |
        sed 's|^\./||' | sort)
    want=$(printf '%s\n' "${expected[@]}" | sort)
    [ "$actual" = "$want" ] || fail "installed files differ: $(diff <(echo "$want") <(echo "$actual") | grep '^[<>]' | tr '\n' ' ')"
    # Every vegetable of the list has its picture, and there is no other.
    pictures=$(find "$prefix/share/didirur/pics" -type f | wc -l)
    [ "$pictures" -eq 50 ] || fail "$pictures pictures instead of 50"
    # The child view's drawings: one for each picture, named alike.
    drawings=$(cd "$prefix/share/didirur/pics-gross" && ls | sed 's/\.svg$//' | sort)
    stems=$(cd "$prefix/share/didirur/pics" && ls | sed 's/\.jpg$//' | sort)
    [ "$drawings" = "$stems" ] || fail "the drawings in pics-gross do not match the pictures"
    (cd "$prefix/share/didirur" && "$prefix/bin/didirur-bilder" check . >"$scratch/check.txt") ||
        fail "didirur-bilder check on the installed set: $(cat "$scratch/check.txt")"
    desktop=$prefix/share/applications/$app_id.desktop
    grep -qx "Icon=$app_id" "$desktop" || fail "the menu entry does not name the icon $app_id"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
        "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo does not launch $app_id.desktop"
    for page in man6/didirur.6.gz man1/didirur-bilder.1.gz; do
        warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l -Tutf8 -Z \
            "$prefix/share/man/$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man $page: $warnings"
    done
    ;;

validate)
    desktop=$prefix/share/applications/$app_id.desktop
    # Hints are fine: Education and Game are both main categories, on purpose.
    report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
    complaints=$(grep -v ': hint: ' <<<"$report" || true)
    [ -z "$complaints" ] || fail "desktop-file-validate: $complaints"
    # --strict fails on anything above a pedantic hint.
    report=$(appstreamcli validate --no-net --strict "$prefix/share/metainfo/$app_id.metainfo.xml" 2>&1) ||
        fail "appstreamcli validate: $report"
    ;;

menu)
    probe=$3
    desktop=$prefix/share/applications/$app_id.desktop
    path=$(sed -n 's/^Path=//p' "$desktop")
    exec_line=$(sed -n 's/^Exec=//p' "$desktop")
    [ "$path" = "$prefix/share/didirur" ] || fail "Path=$path is not the installed data folder"
    # shellcheck disable=SC2086 # Exec= is split into words as the menu does
    output=$(probe_run "$path" $exec_line)
    expect_started "started from the menu entry" "$output"
    ;;

folder)
    probe=$3
    mkdir "$scratch/elsewhere" "$scratch/only-list"
    cp "$prefix/share/didirur/didirur.txt" "$scratch/only-list/"
    expect_started "absolute ORDNER" "$(probe_run "$scratch/elsewhere" didirur "$prefix/share/didirur")"
    expect_started "relative ORDNER" "$(probe_run "$prefix/share" didirur didirur)"
    # The probe tells a failed start from a good one.
    output=$(probe_run "$scratch" didirur elsewhere)
    grep -qx "box: didirur: File not found." <<<"$output" || fail "empty ORDNER: $output"
    output=$(probe_run "$scratch" didirur only-list)
    grep -q "^box: didirur: " <<<"$output" && ! grep -q "^pictures:" <<<"$output" ||
        fail "ORDNER without pictures: $output"
    ;;

bad-input)
    bin=$prefix/bin
    mkdir -p "$scratch/work" "$scratch/home" "$scratch/locked"
    touch "$scratch/a-file"
    chmod 000 "$scratch/locked"
    # Root reads any folder: try the locked one as nobody, with a copy of the
    # program that nobody can reach wherever the build folder lies.
    as_user=()
    locked_bin=$bin
    if [ "$(id -u)" -eq 0 ]; then
        chmod 755 "$scratch"
        mkdir "$scratch/bin"
        cp "$bin/didirur" "$scratch/bin/"
        locked_bin=$scratch/bin
        as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
    # No display and a platform that does not exist: if the program got as
    # far as its application object, Qt would abort instead.
    run() { # expected-exit stdout-pattern stderr-pattern command...
        local code=$1 out_pattern=$2 err_pattern=$3
        shift 3
        local status=0
        (cd "$scratch/work" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=keine \
            HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home" XDG_CACHE_HOME="$scratch/home" \
            timeout 20 "$@" >"$scratch/out" 2>"$scratch/err") || status=$?
        [ "$status" -eq "$code" ] || fail "$*: exit code $status, not $code ($(cat "$scratch/err"))"
        matches "$scratch/out" "$out_pattern" || fail "$*: stdout »$(cat "$scratch/out")« is not »$out_pattern«"
        matches "$scratch/err" "$err_pattern" || fail "$*: stderr »$(cat "$scratch/err")« is not »$err_pattern«"
        written=$(find "$scratch/work" "$scratch/home" -mindepth 1)
        [ -z "$written" ] || fail "$*: wrote $written"
    }
    matches() { # file pattern: the pattern in the file, or the file empty for "nothing"
        if [ "$2" = nothing ]; then [ ! -s "$1" ]; else grep -qE "$2" "$1"; fi
    }
    nothing=nothing
    run 0 '^Aufruf: didirur \[OPTIONEN\] \[ORDNER\]' "$nothing" "$bin/didirur" --help
    run 0 '^didirur 1\.0\.0$' "$nothing" "$bin/didirur" --version
    run 0 '^didirur-bilder – ' "$nothing" "$bin/didirur-bilder" --help
    run 0 '^didirur-bilder 1\.0\.0$' "$nothing" "$bin/didirur-bilder" --version
    run 0 '^didirur 1\.0\.0$' "$nothing" "$bin/didirur" -platform offscreen -reverse --version
    run 2 "$nothing" '^didirur: Unbekannte Option »--gibtsnicht«\.$' "$bin/didirur" --gibtsnicht
    run 2 "$nothing" '^didirur: Unbekannte Option »-x«\.$' "$bin/didirur" -x
    run 2 "$nothing" '^didirur: Nach »-platform« fehlt ein Wert\.$' "$bin/didirur" -platform
    run 2 "$nothing" '^didirur: Nur ein ORDNER ist möglich' "$bin/didirur" "$scratch" "$scratch"
    run 2 "$nothing" "^didirur: Den Ordner »$scratch/fehlt« gibt es nicht\.$" "$bin/didirur" "$scratch/fehlt"
    run 2 "$nothing" "^didirur: Den Ordner »« gibt es nicht\.$" "$bin/didirur" ""
    run 2 "$nothing" "^didirur: »$scratch/a-file« ist kein Ordner\.$" "$bin/didirur" "$scratch/a-file"
    run 2 "$nothing" "^didirur: Der Ordner »$scratch/locked« lässt sich nicht öffnen" \
        "${as_user[@]}" "$locked_bin/didirur" "$scratch/locked"
    ;;

program-preset)
    # What scripts/start.sh builds: the program, its tool and its pictures.
    source_dir=$2
    grep -q '^bash scripts/build.sh program$' "$source_dir/scripts/start.sh" ||
        fail "scripts/start.sh does not build the program preset"
    (cd "$source_dir" && cmake --preset program -B "$scratch/build" >/dev/null)
    targets=$(cmake --build "$scratch/build" --target help | sed -n 's/^\.\.\. \([^ ]*\).*/\1/p')
    for target in didirur didirur-bilder default_set; do
        grep -qx "$target" <<<"$targets" || fail "no target $target"
    done
    extra=$(grep -iE 'test|bench|gtest|gmock' <<<"$targets" || true)
    [ -z "$extra" ] || fail "test or benchmark targets: $extra"
    ;;

*)
    echo "unknown check $check" >&2
    exit 2
    ;;
esac
[ "$failures" -eq 0 ] || exit 1
