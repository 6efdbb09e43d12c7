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

version=$(cat "$work/first/build/win32/version.txt")
for arch in win32 win64; do
    zip=somnivo-$version-$arch.zip
    first=$work/first/dist/$zip
    second=$work/second/dist/$zip
    [ -f "$first" ] || {
        echo "FAILED: make dist gave no $zip" >&2
        exit 1
    }
    if ! cmp "$first" "$second"; then
        echo "FAILED: two builds of the same sources gave different $zip; differing bytes" \
            "(offset, octal values):" >&2
        cmp -l "$first" "$second" | head -n 20 >&2
        unzip -Z -v "$first" >"$work/first.zipinfo" 2>&1 || true
        unzip -Z -v "$second" >"$work/second.zipinfo" 2>&1 || true
        diff "$work/first.zipinfo" "$work/second.zipinfo" | head -n 20 >&2
        exit 1
    fi
    echo "Both builds gave $zip, $(wc -c <"$first") bytes, the same."
    unzip -t -q "$first"

    # Each zip holds the programs of its own architecture.
    case $arch in
    win32) format=pei-i386 objdump=i686-w64-mingw32-objdump ;;
    win64) format=pei-x86-64 objdump=x86_64-w64-mingw32-objdump ;;
    esac
    unpacked=$work/unpacked-$arch
    unzip -q -o "$first" -d "$unpacked"
    for exe in somnivo.exe powersim.exe; do
        "$objdump" -f "$unpacked/${zip%.zip}/$exe" | grep -q "file format $format" || {
            echo "FAILED: $exe in $zip is not $format" >&2
            exit 1
        }
    done
done

# The installers, with the summary information that tells them apart.
for arch in win32 win64; do
    msi=somnivo-$version-$arch.msi
    first=$work/first/dist/$msi
    second=$work/second/dist/$msi
    [ -f "$first" ] || {
        echo "FAILED: make dist gave no $msi" >&2
        exit 1
    }
    if ! cmp "$first" "$second"; then
        echo "FAILED: two builds of the same sources gave different $msi; differing bytes" \
            "(offset, octal values):" >&2
        cmp -l "$first" "$second" | head -n 20 >&2
        msiinfo suminfo "$first" >"$work/first.suminfo" 2>&1 || true
        msiinfo suminfo "$second" >"$work/second.suminfo" 2>&1 || true
        diff "$work/first.suminfo" "$work/second.suminfo" >&2 || true
        exit 1
    fi
    echo "Both builds gave $msi, $(wc -c <"$first") bytes, the same."
    msiinfo suminfo "$first" | grep -E '^(Template|Revision number)'
done

# SHA256SUMS is what a user checks the downloads with.
cd "$work/first/dist"
sha256sum -c SHA256SUMS
cmp SHA256SUMS "$work/second/dist/SHA256SUMS"
