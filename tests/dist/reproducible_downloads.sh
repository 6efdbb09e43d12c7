#!/bin/sh
# Builds the downloads, the zips and the installers, 32-bit and 64-bit, twice,
# in two separate build trees, and compares the bytes. The second build runs
# later, in another time zone and with another umask, as a build on another day
# and machine would; whatever of that leaks into a download makes the two differ.
#
#   reproducible_downloads.sh SOURCE_DIR WORK_DIR
set -eu

root=$1
work=$2
case "$work" in /*) ;; *) work=$PWD/$work ;; esac
# The downloads' times must then come from the sources themselves.
unset SOURCE_DATE_EPOCH

rm -rf "$work"
mkdir -p "$work"

# build NAME UMASK TZ
build() {
    tree=$work/$1
    if ! (umask "$2" && TZ=$3 && export TZ &&
        "$root/tools/dist.sh" --build-root "$tree/build" --out-dir "$tree/dist") \
        >"$tree.log" 2>&1; then
        cat "$tree.log"
        echo "FAILED: make dist in build tree $1" >&2
        exit 1
    fi
}

build first 022 UTC0
# Past the resolution of a PE header's link time (1 s), a zip entry's time
# (2 s) and the installer's times and cabinet (1 s, 2 s).
sleep 2
build second 077 NZST-12

# same_in_both DOWNLOAD DESCRIBE...: fails unless both builds gave DOWNLOAD,
# byte for byte. On a difference it shows the first differing bytes and how
# DESCRIBE (a command that lists a download's parts) sees each.
same_in_both() {
    download=$1
    shift
    first=$work/first/dist/$download
    second=$work/second/dist/$download
    [ -f "$first" ] || {
        echo "FAILED: make dist gave no $download" >&2
        exit 1
    }
    if ! cmp "$first" "$second"; then
        echo "FAILED: two builds of the same sources gave different $download; differing" \
            "bytes (offset, octal values):" >&2
        cmp -l "$first" "$second" | head -n 20 >&2
        "$@" "$first" >"$work/first.parts" 2>&1 || true
        "$@" "$second" >"$work/second.parts" 2>&1 || true
        diff "$work/first.parts" "$work/second.parts" | head -n 20 >&2
        exit 1
    fi
    echo "Both builds gave $download, $(wc -c <"$first") bytes, the same."
}

version=$(cat "$work/first/build/win32/version.txt")
for arch in win32 win64; do
    zip=somnivo-$version-$arch.zip
    same_in_both "$zip" unzip -Z -v
    unzip -t -q "$work/first/dist/$zip"

    # Each zip holds the programs of its own architecture.
    case $arch in
    win32) format=pei-i386 objdump=i686-w64-mingw32-objdump ;;
    win64) format=pei-x86-64 objdump=x86_64-w64-mingw32-objdump ;;
    esac
    unpacked=$work/unpacked-$arch
    unzip -q -o "$work/first/dist/$zip" -d "$unpacked"
    for exe in somnivo.exe somnivo-sleep.exe powersim.exe; do
        "$objdump" -f "$unpacked/${zip%.zip}/$exe" | grep -q "file format $format" || {
            echo "FAILED: $exe in $zip is not $format" >&2
            exit 1
        }
    done

    # The installer, with the summary information that tells its builds apart.
    msi=somnivo-$version-$arch.msi
    same_in_both "$msi" msiinfo suminfo
    msiinfo suminfo "$work/first/dist/$msi" | grep -E '^(Template|Revision number)'
done

# SHA256SUMS is what a user checks the downloads with.
cd "$work/first/dist"
sha256sum -c SHA256SUMS
cmp SHA256SUMS "$work/second/dist/SHA256SUMS"
