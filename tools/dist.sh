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
downloads=""

# dist_preset PRESET: builds the preset's programs and its Windows Installer
# package in $builds/PRESET, packs the package's files as
# somnivo-<version>-PRESET.zip and puts the package, somnivo-<version>-PRESET.msi,
# beside it; the exes carry the manifest of their architecture.
dist_preset() {
    build=$builds/$1
    # A build tree once configured for a test of a later version is brought
    # back to the project's own.
    (cd "$root" && cmake --preset "$1" -B "$build" -DSOMNIVO_TEST_LATER_VERSION=OFF) >/dev/null
    # The version is the project's, as CMake writes it into the build tree.
    version=$(cat "$build/version.txt")
    name=somnivo-$version-$1
    # Made anew, with this commit's time.
    rm -f "$build/$name.msi"
    cmake --build "$build" -j 2 --target somnivo_msi >/dev/null

    stage=$out/$name
    rm -rf "$stage" "$out/$name.zip"
    mkdir -p "$stage"
    # The package's files as the build made them, README.txt from its
    # template with this version, in the order a user reads them.
    files=""
    while read -r built; do
        file=$(basename "$built")
        cp "$built" "$stage/$file"
        pin_file "$stage/$file"
        files="$files $file"
    done <"$build/download-files.txt"
    entries=""
    for file in $files; do
        entries="$entries $name/$file"
    done
    # A zip entry's time is local time: UTC is the same everywhere. -X leaves
    # out owners and the extra time fields, -D the folder's own entry (its time
    # and permissions); unzipping still makes the folder.
    # shellcheck disable=SC2086 # one word per entry
    (cd "$out" && TZ=UTC zip -q -X -D "$name.zip" $entries)
    cp "$build/$name.msi" "$out/$name.msi"
    downloads="$downloads $name.zip $name.msi"

    echo "${out#"$root"/}/$name.zip:"
    for file in $files; do
        printf '  %-12s %7d bytes\n' "$file" "$(wc -c <"$stage/$file")"
    done
    printf '  %-12s %7d bytes\n' "(zip)" "$(wc -c <"$out/$name.zip")"
    echo "${out#"$root"/}/$name.msi: $(wc -c <"$out/$name.msi") bytes"
}

dist_preset win32
dist_preset win64

# shellcheck disable=SC2086 # one word per download
(cd "$out" && sha256sum $downloads >SHA256SUMS)
echo "${out#"$root"/}/SHA256SUMS:"
sed 's/^/  /' "$out/SHA256SUMS"
