#!/bin/sh
# Runs a Windows program under Wine: CTest's emulator for the Windows presets,
# and the launcher of `make run` and `make demo`.
#
#   wine-run.sh [--win64] program.exe [arguments...]
#   wine-run.sh --can-run-win32     exit 0 when 32-bit programs can run here
#
# Each architecture has its own prefix, private to this checkout
# (build/wineprefix-win32, build/wineprefix-win64), made on first use and
# reused after; SOMNIVO_WINEPREFIX names another. Without a display the
# programs run on the prefix's own Xvfb with the screen of tools/wine-env.sh,
# shared by all its programs of the moment.
#
# SOMNIVO_WINE_DPI sets the display scale as Windows' LogPixels (96 = 100 %,
# 120, 144 = 150 %, 192). Each scale has a prefix of its own
# (build/wineprefix-win32-dpi144): switching one prefix back and forth would
# change the scale under the programs running in it.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tools/wine-env.sh
. "$root/tools/wine-env.sh"

arch=win32
arch_option=
loader=/usr/lib/wine/wine
case "${1:-}" in
--win64)
    arch=win64
    arch_option=--win64
    loader=/usr/lib/wine/wine64
    shift
    ;;
--can-run-win32)
    # Wine's 32-bit loader is a 32-bit Linux program: it cannot start where
    # the kernel has its 32-bit emulation switched off.
    exec /usr/lib/wine/wine --version >/dev/null 2>&1
    ;;
esac
server="$(dirname "$loader")/wineserver"

dpi=${SOMNIVO_WINE_DPI:-96}
case $dpi in
96) scale_suffix= ;;
*[!0-9]* | '') echo "wine-run.sh: SOMNIVO_WINE_DPI must be a number, not '$dpi'" >&2 && exit 2 ;;
*) scale_suffix=-dpi$dpi ;;
esac
export WINEPREFIX="${SOMNIVO_WINEPREFIX:-$root/build/wineprefix-$arch$scale_suffix}"
export WINEARCH=$arch
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko: nothing here needs them, and their installers would ask.
# No winemenubuilder: it would turn the shortcuts that installers make here
# into menu entries and desktop files on the Linux side.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A fixed ANSI code page (1252), so 8-bit bytes in fixtures mean the same everywhere.
export LC_ALL=C

# The prefix's wineserver outlives its last program by a few seconds and
# stays tied to the X display it started on: a program started then on
# another display joins windows and a notification area on a display that
# may be gone ("X connection broken"). So the prefix's programs share one
# display at a time, and the server is ended before the display changes.
#   .own-display  "pid display" of the prefix's own Xvfb while it runs
#   .users        held shared by every program running on that Xvfb; its
#                 keeper takes it whole once they are all gone, ends the
#                 server and then the Xvfb
#   .display      the display the prefix's server was started on
own_display="$WINEPREFIX.own-display"
users="$WINEPREFIX.users"
server_display="$WINEPREFIX.display"

# A display's name with its socket's inode and change time: a new Xvfb that
# takes the number of a gone one is another display.
display_identity() {
    number=${DISPLAY#*:}
    number=${number%%.*}
    echo "$DISPLAY $(stat -c '%i %Z' "/tmp/.X11-unix/X$number" 2>/dev/null || true)"
}

end_server() {
    "$server" -k 2>/dev/null || true
    "$server" -w
}

use_own_display() {
    if [ -s "$own_display" ] && kill -0 "$(cut -d' ' -f1 "$own_display")" 2>/dev/null; then
        DISPLAY=$(cut -d' ' -f2 "$own_display")
        export DISPLAY
        return 0
    fi
    number_file=$(mktemp)
    setsid Xvfb -displayfd 7 -screen 0 "$WINE_SCREEN" -nolisten tcp 7>"$number_file" \
        </dev/null >/dev/null 2>&1 8>&- 9>&- &
    xvfb=$!
    tries=0
    until [ -s "$number_file" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 200 ] || ! kill -0 $xvfb 2>/dev/null; then
            rm -f "$number_file"
            echo "wine-run.sh: Xvfb did not start" >&2
            exit 1
        fi
        sleep 0.05
    done
    DISPLAY=:$(tr -d '\n' <"$number_file")
    export DISPLAY
    rm -f "$number_file"
    echo "$xvfb $DISPLAY" >"$own_display"
    setsid "$0" $arch_option --keep-own-display "$xvfb" "$(display_identity)" \
        </dev/null >/dev/null 2>&1 8>&- 9>&- &
}

# Waits for the last program on the prefix's own Xvfb, then ends the server
# tied to it (unless a program elsewhere has taken the prefix since) and the
# Xvfb. The lock order is the programs' own: the prefix lock, then the users.
keep_own_display() {
    exec 9>"$WINEPREFIX.lock" 8>>"$users"
    while :; do
        flock -x 8
        flock -u 8
        flock 9
        flock -n -x 8 && break
        flock -u 9
    done
    if [ "$(cat "$server_display" 2>/dev/null || true)" = "$2" ]; then
        end_server
        rm -f "$server_display"
    fi
    kill "$1" 2>/dev/null || true
    rm -f "$own_display"
}

prepare_prefix() {
    [ -f "$WINEPREFIX/.somnivo-ready" ] && return 0
    rm -rf "$WINEPREFIX"
    "$loader" wineboot -i >/dev/null 2>&1
    # Xvfb has no window manager; unmanaged windows spare a 2 s stall at each
    # hide or destroy.
    "$loader" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
        >/dev/null 2>&1
    "$server" -w
    touch "$WINEPREFIX/.somnivo-ready"
}

# The display scale is read when the server starts: set before the server of
# the prefix's next program.
set_display_scale() {
    scale_mark="$WINEPREFIX/.somnivo-dpi"
    [ "$(cat "$scale_mark" 2>/dev/null || echo 96)" = "$dpi" ] && return 0
    "$loader" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>&1
    end_server
    echo "$dpi" >"$scale_mark"
}

# Wine's own Tahoma and Marlett (the caption buttons' glyphs), which its
# 64-bit loader does not find where Debian puts them.
install_wine_fonts() {
    fonts="$WINEPREFIX/drive_c/windows/Fonts"
    [ -f "$fonts/marlett.ttf" ] && return 0
    for font in /usr/share/wine/fonts/*.ttf; do
        [ -f "$font" ] && cp "$font" "$fonts/"
    done
    return 0
}

if [ "${1:-}" = --keep-own-display ]; then
    keep_own_display "$2" "$3"
    exit 0
fi

mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
if [ -z "${DISPLAY:-}" ]; then
    # Held until the program ends: fd 8 goes with it into Wine.
    exec 8>>"$users"
    flock -s 8
    use_own_display
fi
if [ "$(cat "$server_display" 2>/dev/null || true)" != "$(display_identity)" ]; then
    end_server
    display_identity >"$server_display"
fi
prepare_prefix
set_display_scale
install_wine_fonts
exec 9>&-

exec "$loader" "$@"
