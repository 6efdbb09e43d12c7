#!/bin/sh
# The application icon's 256-pixel image, which Explorer's large views ask
# for, made from the largest drawing:
#
#   large_image.sh MAKE_ICON DRAWING.txt OUT.png
#
# ImageMagick enlarges the 64-pixel drawing four times with -magnify, twice:
# each pass doubles it by EPX (Scale2x), which smooths the moon's curves
# without a colour of its own, so the image keeps the drawing's palette and
# its hard edge to the transparent background. Written as a 32-bit PNG, the
# form Windows takes an icon image of that size in, without the dates that
# would make each run's bytes differ.
set -eu

[ $# -eq 3 ] || {
    echo "usage: $0 MAKE_ICON DRAWING.txt OUT.png" >&2
    exit 2
}
command -v convert >/dev/null 2>&1 || {
    echo "large_image.sh: convert not found (ImageMagick)" >&2
    exit 1
}
"$1" --xpm "$2" | convert xpm:- -magnify -magnify -strip \
    -define png:exclude-chunks=date,time png32:"$3"
