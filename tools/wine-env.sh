# shellcheck shell=sh
# Sourced, never run, by the scripts that run Windows programs under Wine
# (tools/wine-run.sh, tools/demo.sh, tools/bench/bench.sh): the screen they
# run on and the build they run. Expects $root, the checkout.

# The screen of every X server started for Wine here: window positions and
# screenshots are those of this size.
WINE_SCREEN=1024x768x24

# use_display SCRIPT [ARGUMENTS...]: without a display, runs SCRIPT again
# with its arguments on an Xvfb of its own and does not come back; with one,
# does nothing. For the scripts whose programs, screenshots and window
# searches must share one X server.
use_display() {
    if [ -z "${DISPLAY:-}" ]; then
        exec xvfb-run -a -s "-screen 0 $WINE_SCREEN" /bin/sh "$@"
    fi
}

# choose_wine_arch: sets arch (the preset: win32 or win64) and wine_arch (the
# matching option of tools/wine-run.sh). The product is the 32-bit build;
# Wine's 32-bit loader is a 32-bit Linux program, and where the kernel cannot
# start it, the same sources built for x86_64 stand in for the product.
# shellcheck disable=SC2034,SC2154 # arch and wine_arch are the callers', root theirs
choose_wine_arch() {
    if "$root/tools/wine-run.sh" --can-run-win32; then
        arch=win32
        wine_arch=
    else
        arch=win64
        wine_arch=--win64
    fi
}
