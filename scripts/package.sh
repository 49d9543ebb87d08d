#!/usr/bin/env bash
# Builds the Debian package and the .tar.gz with Debian's hardening flags,
# checks the package with lintian and checks that both hold exactly the
# install tree. Leaves the packages in build/package/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --package
build=build/package

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cmake --preset package \
    -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS) $(flags CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build --preset package -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
rm -f "$build"/didirur*.deb "$build"/didirur*.tar.gz
(cd "$build" && cpack -G "DEB;TGZ" >/dev/null)
deb=$(ls "$build"/didirur_*.deb)
tgz=$(ls "$build"/didirur-*.tar.gz)

# Errors and warnings fail; info and pedantic notes are shown only.
lintian --fail-on error,warning --display-info "$deb"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR="$scratch/tree" cmake --install "$build" --prefix /usr >/dev/null
(cd "$scratch/tree" && find . -type f | sed 's|^\./||' | sort) >"$scratch/tree.txt"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort >"$scratch/deb.txt"
tar -tzf "$tgz" | grep -v '/$' | sed 's|^\./||' | sort >"$scratch/tgz.txt"
for package in deb tgz; do
    if ! diff -u "$scratch/tree.txt" "$scratch/$package.txt"; then
        echo "The .$package holds other files than the install tree." >&2
        exit 1
    fi
done
echo "Packages: $deb $tgz ($(wc -l <"$scratch/tree.txt") files each)"
