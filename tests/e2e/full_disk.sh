#!/bin/sh
# A really full disk for the end-to-end tests, made from Linux, which the
# Windows side cannot do: a tiny tmpfs mounted on a directory and then filled
# up. Started by the tests under Wine, which runs Linux programs but cannot
# tell their exit codes; so each step writes "ok", or what went wrong, to
# the file REPORT.
#
#   full_disk.sh mount DIR REPORT     mount a 64 KiB tmpfs on DIR (needs root)
#   full_disk.sh fill DIR REPORT      fill DIR/filler until not one byte more fits
#   full_disk.sh unmount DIR REPORT
set -u

[ $# -eq 3 ] || {
    echo "usage: $0 mount|fill|unmount DIR REPORT" >&2
    exit 2
}
directory=$2
report=$3

step() {
    case $1 in
    mount)
        mount -t tmpfs -o size=64k somnivo-full-disk "$directory" 2>&1 || return 1
        ;;
    fill)
        # dd stops at the first write that finds no room.
        dd if=/dev/zero of="$directory/filler" bs=1k 2>/dev/null
        if printf x 2>/dev/null >>"$directory/filler"; then
            echo "the disk still took a byte"
            return 1
        fi
        ;;
    unmount)
        umount "$directory" 2>&1 || return 1
        ;;
    *)
        echo "unknown step: $1"
        return 1
        ;;
    esac
}

# Whole or not at all, since the test reads it as soon as it appears.
if output=$(step "$1"); then
    echo ok >"$report.partial"
else
    echo "${output:-$1 failed}" >"$report.partial"
fi
mv "$report.partial" "$report"
