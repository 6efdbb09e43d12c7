#!/bin/sh
# make dist: the download for Windows users, build/dist/somnivo-<version>-win32.zip,
# and SHA256SUMS beside it.
#
#   dist.sh [--build-dir DIR] [--out-dir DIR]
#
# DIR defaults to the win32 preset's build/win32, and to build/dist.
#
# The same commit gives the same zip, byte for byte, wherever and whenever it
# is built, so that anyone can check a download against the sources: the exes
# carry no link time, and every entry has the same time (the last commit's,
# or SOURCE_DATE_EPOCH when set), the same permissions, no owner and a fixed
# place in the archive.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/win32
out=$root/build/dist
while [ $# -gt 0 ]; do
    case "$1" in
    --build-dir)
        build=$2
        shift 2
        ;;
    --out-dir)
        out=$2
        shift 2
        ;;
    *)
        echo "usage: dist.sh [--build-dir DIR] [--out-dir DIR]" >&2
        exit 2
        ;;
    esac
done

# Absolute, since the configure below runs from the sources.
case "$build" in /*) ;; *) build=$PWD/$build ;; esac
case "$out" in /*) ;; *) out=$PWD/$out ;; esac

# 1980-01-01, the first time a zip entry can hold, for sources outside git.
fallback_epoch=315532800
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo "$fallback_epoch")
fi

(cd "$root" && cmake --preset win32 -B "$build") >/dev/null
# The version is the project's, as CMake writes it into the build tree.
version=$(cat "$build/version.txt")
name=somnivo-$version-win32
stage=$out/$name
cmake --build "$build" -j 2 --target somnivo powersim >/dev/null

rm -rf "$stage" "$out/$name.zip" "$out/SHA256SUMS"
mkdir -p "$stage"
cp "$build/somnivo.exe" "$build/tools/powersim/powersim.exe" "$stage/"
# Notepad before Windows 10 shows LF-only text as one long line.
sed 's/$/\r/' "$root/docs/README-windows.txt" >"$stage/README.txt"

# The order in which a user reads the list, not the file system's.
files="somnivo.exe powersim.exe README.txt"
cd "$out"
entries=""
for file in $files; do
    chmod 0644 "$name/$file"
    touch -d "@$SOURCE_DATE_EPOCH" "$name/$file"
    entries="$entries $name/$file"
done
# A zip entry's time is local time: UTC is the same everywhere. -X leaves out
# owners and the extra time fields, -D the folder's own entry (its time and
# permissions); unzipping still makes the folder.
# shellcheck disable=SC2086 # one word per entry
TZ=UTC zip -q -X -D "$name.zip" $entries
sha256sum "$name.zip" >SHA256SUMS

echo "${out#"$root"/}/$name.zip:"
for file in $files; do
    printf '  %-12s %7d bytes\n' "$file" "$(wc -c <"$name/$file")"
done
printf '  %-12s %7d bytes\n' "(zip)" "$(wc -c <"$name.zip")"
echo "${out#"$root"/}/SHA256SUMS:"
sed 's/^/  /' SHA256SUMS
