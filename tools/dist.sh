#!/bin/sh
# make dist: the downloads for Windows users, build/dist/somnivo-<version>-win32.zip
# and build/dist/somnivo-<version>-win64.zip, the installers
# build/dist/somnivo-<version>-win32.msi and build/dist/somnivo-<version>-win64.msi,
# and SHA256SUMS beside them.
#
#   dist.sh [--build-root DIR] [--out-dir DIR]
#
# The 32-bit build goes to DIR/win32, the 64-bit one to DIR/win64; DIR
# defaults to build/, where the presets build, and the zips go to build/dist.
#
# The same commit gives the same downloads, byte for byte, wherever and
# whenever they are built, so that anyone can check a download against the
# sources: the exes carry no link time, and every entry of a zip has the same
# time (the last commit's, or SOURCE_DATE_EPOCH when set), the same
# permissions, no owner and a fixed place in the archive; tools/msi/make-msi.sh
# says how the installers are made the same.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
builds=$root/build
out=$root/build/dist
while [ $# -gt 0 ]; do
    case "$1" in
    --build-root)
        builds=$2
        shift 2
        ;;
    --out-dir)
        out=$2
        shift 2
        ;;
    *)
        echo "usage: dist.sh [--build-root DIR] [--out-dir DIR]" >&2
        exit 2
        ;;
    esac
done

# Absolute, since the configure below runs from the sources.
case "$builds" in /*) ;; *) builds=$PWD/$builds ;; esac
case "$out" in /*) ;; *) out=$PWD/$out ;; esac

# shellcheck source=tools/source-date-epoch.sh
. "$root/tools/source-date-epoch.sh"

mkdir -p "$out"
rm -f "$out/SHA256SUMS"
# The order in which a user reads the list, not the file system's.
files="somnivo.exe somnivo-sleep.exe powersim.exe README.txt"
downloads=""

# zip_preset PRESET: builds the preset's programs in $builds/PRESET and packs
# them as somnivo-<version>-PRESET.zip; the exes carry the manifest of their
# architecture.
zip_preset() {
    build=$builds/$1
    # A build tree once configured for a test of a later version is brought
    # back to the project's own.
    (cd "$root" && cmake --preset "$1" -B "$build" -DSOMNIVO_TEST_LATER_VERSION=OFF) >/dev/null
    # The version is the project's, as CMake writes it into the build tree.
    version=$(cat "$build/version.txt")
    name=somnivo-$version-$1
    stage=$out/$name
    cmake --build "$build" -j 2 --target somnivo somnivo_sleep powersim >/dev/null

    rm -rf "$stage" "$out/$name.zip"
    mkdir -p "$stage"
    cp "$build/somnivo.exe" "$build/somnivo-sleep.exe" "$build/tools/powersim/powersim.exe" "$stage/"
    # Made at configure time from its template, with this version.
    cp "$build/README.txt" "$stage/README.txt"

    entries=""
    for file in $files; do
        pin_file "$stage/$file"
        entries="$entries $name/$file"
    done
    # A zip entry's time is local time: UTC is the same everywhere. -X leaves
    # out owners and the extra time fields, -D the folder's own entry (its time
    # and permissions); unzipping still makes the folder.
    # shellcheck disable=SC2086 # one word per entry
    (cd "$out" && TZ=UTC zip -q -X -D "$name.zip" $entries)
    downloads="$downloads $name.zip"

    echo "${out#"$root"/}/$name.zip:"
    for file in $files; do
        printf '  %-12s %7d bytes\n' "$file" "$(wc -c <"$stage/$file")"
    done
    printf '  %-12s %7d bytes\n' "(zip)" "$(wc -c <"$out/$name.zip")"
}

# msi_preset PRESET: the preset's Windows Installer package,
# somnivo-<version>-PRESET.msi, made by its build from the same programs and
# README.txt as its zip (zip_preset configures the build tree).
msi_preset() {
    build=$builds/$1
    name=somnivo-$(cat "$build/version.txt")-$1.msi
    # Made anew, with this commit's time.
    rm -f "$build/$name"
    cmake --build "$build" -j 2 --target somnivo_msi >/dev/null
    cp "$build/$name" "$out/$name"
    downloads="$downloads $name"
    echo "${out#"$root"/}/$name: $(wc -c <"$out/$name") bytes"
}

zip_preset win32
msi_preset win32
zip_preset win64
msi_preset win64

# shellcheck disable=SC2086 # one word per download
(cd "$out" && sha256sum $downloads >SHA256SUMS)
echo "${out#"$root"/}/SHA256SUMS:"
sed 's/^/  /' "$out/SHA256SUMS"
