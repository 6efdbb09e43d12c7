#!/bin/sh
# The packages the installer tests install besides this build's own, each
# built in a build tree of its own under WORK_DIR:
#   later.msi, later/      the same sources one minor version up, for PRESET
#   other.msi, other/      this version for the other architecture (win64 only:
#                          a 32-bit Windows installs no 64-bit package)
#
#   build_variants.sh SOURCE_DIR WORK_DIR PRESET
set -eu

root=$1
work=$2
preset=$3

# variant NAME PRESET [CMAKE OPTIONS...]: builds the preset's package in
# WORK_DIR/NAME and puts it at WORK_DIR/NAME.msi.
variant() {
    name=$1
    variant_preset=$2
    shift 2
    tree=$work/$name
    if ! { (cd "$root" && cmake --preset "$variant_preset" -B "$tree" "$@") &&
        cmake --build "$tree" -j 2 --target somnivo_msi; } >"$tree.log" 2>&1; then
        cat "$tree.log"
        echo "FAILED: the $name package" >&2
        exit 1
    fi
    cp "$tree/somnivo-$(cat "$tree/version.txt")-$variant_preset.msi" "$work/$name.msi"
}

mkdir -p "$work"
variant later "$preset" -DSOMNIVO_TEST_LATER_VERSION=ON
if [ "$preset" = win64 ]; then
    variant other win32 -DSOMNIVO_TEST_LATER_VERSION=OFF
fi
