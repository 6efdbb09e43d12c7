#!/bin/sh
# make demo: Somnivo under Wine, driven from outside as a user and the system
# would drive it. Everything lands in build/demo/: the commands it runs, the
# log they write, the settings file it saves and screenshots of its windows
# on a Wine desktop with a Windows-like taskbar, at 100 % and again at 150 %
# (the *-150.png).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
export SOMNIVO_DEMO_STARTED="${SOMNIVO_DEMO_STARTED:-$(date +%s%3N)}"

# shellcheck source=tools/wine-env.sh
. "$root/tools/wine-env.sh"

# Somnivo, powersim and the screenshots must share one X server: the windows
# to photograph, and the ones powersim finds, are those of that server.
use_display "$0" "$@"

demo=$root/build/demo
# The Wine desktop every program of the demo runs on, with the taskbar Wine's
# explorer draws for a desktop of this name: what
# `wine explorer /desktop=shell,800x600` makes.
desktop_name=shell
desktop_size=800x600
desktop_window="$desktop_name - Wine desktop"
wine_log=$demo/wine.log
somnivo_pid=""
sleep_pid=""
step=0
# Ends the names of the screenshots taken at another scale than 100 %.
picture_suffix=""

now_ms() { date +%s%3N; }

seconds_since() {
    elapsed=$(($(now_ms) - $1))
    echo "$((elapsed / 1000)).$((elapsed % 1000 / 100)) s"
}

heading() {
    step=$((step + 1))
    printf '\n== %d. %s\n' "$step" "$1"
}

indent() { sed 's/^/  /'; }

fail() {
    echo "FAILED: $*" >&2
    if [ -s "$wine_log" ]; then
        echo "Wine's messages are in ${wine_log#"$root"/}." >&2
    fi
    exit 1
}

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds or time is up.
wait_until() {
    deadline=$(($(now_ms) + $1 * 1000))
    shift
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# Each Wine window is an X window inside the desktop's, named after its
# title, frame and caption included.
window_shown() { xwininfo -name "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
window_hidden() { ! window_shown "$1"; }
window_gone() { ! xwininfo -name "$1" >/dev/null 2>&1; }
ended() { ! kill -0 "$1" 2>/dev/null; }
log_has() { grep -q "$1" "$demo/power.log" 2>/dev/null; }

# window_geometry -name NAME, or -id ID: WIDTHxHEIGHT+X+Y on the screen.
window_geometry() {
    xwininfo "$@" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /Width:/ { w = $NF }
        /Height:/ { h = $NF }
        END { printf "%dx%d+%d+%d\n", w, h, x, y }'
}

# A shown window may not have painted yet.
settle() { sleep 0.5; }

screenshot_window() {
    settle
    import -window root -crop "$(window_geometry -name "$1")" +repage "$2"
    echo "Screenshot of \"$1\": ${2#"$root"/}"
}

screenshot_desktop() {
    settle
    import -window root -crop "$(window_geometry -name "$desktop_window")" +repage "$1"
    echo "Screenshot of the whole Wine desktop: ${1#"$root"/}"
}

# The taskbar is the one child of the desktop window as wide as the desktop.
taskbar_geometry() {
    desktop_width=$(window_geometry -name "$desktop_window" | cut -dx -f1)
    xwininfo -children -name "$desktop_window" | awk -v width="$desktop_width" '
        match($0, /[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+ /) {
            split(substr($0, RSTART, RLENGTH - 1), g, /[x+]/)
            if (g[1] == width && g[4] > 0) { print g[1], g[2], g[3], g[4]; exit }
        }'
}

# The right end of the taskbar, with a strip of the desktop above it, four
# times enlarged: a 16-pixel icon is too small to see in a whole-screen
# picture. Pixels stay square, as a screen magnifier shows them.
screenshot_notification_area() {
    settle
    taskbar=$(taskbar_geometry)
    [ -n "$taskbar" ] || fail "no taskbar on the Wine desktop"
    read -r bar_width bar_height bar_x bar_y <<EOF_GEOMETRY
$taskbar
EOF_GEOMETRY
    crop_width=128
    above=16
    import -window root \
        -crop "${crop_width}x$((bar_height + above))+$((bar_x + bar_width - crop_width))+$((bar_y - above))" \
        +repage -filter point -resize 400% "$1"
    echo "Screenshot of the taskbar's notification area, enlarged: ${1#"$root"/}"
}

wine_run() {
    # shellcheck disable=SC2086 # no option at all for the 32-bit build
    "$root/tools/wine-run.sh" $wine_arch "$@" 2>>"$wine_log"
}

# click about|minimize|close-about: what the click would have the window receive.
click() {
    wine_run "$root/build/$arch/tools/demo/send_message.exe" "$1" >>"$wine_log" ||
        fail "could not post the click \"$1\""
}

stop_leftovers() {
    if [ -n "$somnivo_pid" ] && ! ended "$somnivo_pid"; then
        kill "$somnivo_pid" 2>/dev/null || true
    fi
    if [ -n "${WINEPREFIX:-}" ]; then
        /usr/lib/wine/wineserver -k 2>/dev/null || true
    fi
}

on_exit() {
    status=$?
    [ "$status" -eq 0 ] || stop_leftovers
    exit "$status"
}
trap on_exit EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

ini_file() {
    printf 'Suspend=%s\r\nResume=%s\r\nMinimize=NO\r\n' "$1" "$2"
}

# Each line with its line ends spelled out, so a CR LF file can be told from
# an LF one, and a last line without an end shows as such.
show_line_ends() {
    LC_ALL=C sed -e 's/\r/<CR>/g' -e 's/$/<LF>/' "$1" | indent
    if [ -s "$1" ] && [ "$(tail -c 1 "$1" | wc -l)" -eq 0 ]; then
        echo "  (the last line has no LF: ignore the last <LF> above)"
    fi
}

build() {
    heading "Build"
    choose_wine_arch
    if [ "$arch" = win32 ]; then
        echo "Running the 32-bit build, the product as it ships."
    else
        echo "Running the 64-bit build: this kernel cannot run 32-bit programs."
    fi
    rm -rf "$demo"
    mkdir -p "$demo"
    if ! (cd "$root" && cmake --preset "$arch" &&
        cmake --build --preset "$arch" --target somnivo somnivo_sleep powersim send_message) \
        >"$demo/build.log" 2>&1; then
        tail -n 20 "$demo/build.log" >&2
        fail "the $arch build did not succeed; its output is in build/demo/build.log"
    fi
    rm -f "$demo/build.log"
    echo "Built somnivo.exe, somnivo-sleep.exe, powersim.exe and send_message.exe in build/$arch/."
}

set_up_folder() {
    heading "Demo folder build/demo"
    for script in suspend.bat resume.bat; do
        # Windows' cmd reads a batch file line by line up to CR LF.
        sed 's/$/\r/' "$root/tools/demo/$script" >"$demo/$script"
    done
    # Wine's drive Z: is the Linux root; full paths show in the settings
    # window where the commands live.
    windows_demo="Z:$(printf '%s' "$demo" | sed 's|/|\\|g')"
    ini_file "$windows_demo\\suspend.bat" "$windows_demo\\resume.bat" >"$demo/suspend.ini"
    echo "suspend.bat  logs a line to power.log, works about 5 s, logs another"
    echo "resume.bat   logs one line to power.log"
    echo "suspend.ini  (Somnivo's settings, read from its working directory):"
    tr -d '\r' <"$demo/suspend.ini" | indent
    # A Wine prefix of its own, so that powersim here and the programs of a
    # test run at the same time never find each other's windows, and the
    # demo can stop whatever is left in it.
    export SOMNIVO_WINEPREFIX="$root/build/wineprefix-demo-$arch"
    export WINEPREFIX="$SOMNIVO_WINEPREFIX"
}

# The demo's prefix only; the test prefixes keep Wine's own fonts and plain
# windows. Every program goes onto one desktop, the prefix's default: each
# starts the ordinary way, so its output and exit code come back (started
# through `explorer /desktop=` onto a desktop that already runs, a program is
# left to itself and both are lost).
#
# Windows draws DEFAULT_GUI_FONT ("MS Shell Dlg") as Microsoft Sans Serif,
# Wine as its Tahoma, which is wider and cuts the labels. No font packaged in
# Debian has Microsoft Sans Serif's metrics; Liberation Sans has Arial's, the
# closest.
prepare_desktop() {
    fonts="$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/fonts/truetype/liberation/LiberationSans-*.ttf "$fonts/" ||
        fail "Liberation Sans is missing: install fonts-liberation"
    desktop_reg="$WINEPREFIX/somnivo-demo-desktop.reg"
    cat >"$desktop_reg" <<EOF_REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]
"Desktop"="$desktop_name"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"$desktop_name"="$desktop_size"

[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]
"MS Shell Dlg"="Liberation Sans"

[HKEY_CURRENT_USER\\Software\\Wine\\Debug]
"RelayInclude"="powrprof.SetSuspendState"
EOF_REG
    wine_run regedit /S "$(printf 'Z:%s' "$desktop_reg" | sed 's|/|\\|g')" ||
        fail "Wine could not take the demo's desktop and font settings"
    # A desktop opened before the settings would keep its old size.
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    /usr/lib/wine/wineserver -w
    echo "Wine desktop \"$desktop_name\", $desktop_size, with a taskbar;" \
        "\"MS Shell Dlg\" drawn as Liberation Sans; a relay trace of SetSuspendState" \
        "for the programs run with WINEDEBUG=+relay."
}

start_somnivo() {
    heading "Start somnivo.exe in build/demo"
    if [ ! -f "$WINEPREFIX/.somnivo-ready" ]; then
        echo "Making the demo's Wine prefix ${WINEPREFIX#"$root"/} (first run only)..."
        wine_run cmd /c exit >/dev/null || fail "Wine could not make its prefix"
    fi
    prepare_desktop
    started=$(now_ms)
    # Started straight from its own process, not through wine_run, so the
    # pid is the program's and its exit code comes back through wait.
    (
        cd "$demo"
        # shellcheck disable=SC2086 # no option at all for the 32-bit build
        exec "$root/tools/wine-run.sh" $wine_arch "$root/build/$arch/somnivo.exe"
    ) >>"$wine_log" 2>&1 &
    somnivo_pid=$!
    wait_until 30 window_shown Somnivo ||
        fail "the settings window \"Somnivo\" did not appear within 30 s"
    echo "The settings window appeared after $(seconds_since "$started"), at $(window_geometry -name Somnivo)."
    screenshot_window Somnivo "$demo/settings$picture_suffix.png"
    screenshot_desktop "$demo/desktop$picture_suffix.png"
}

simulate_power_events() {
    heading "Power events: powersim cycle"
    if ! wine_run "$root/build/$arch/tools/powersim/powersim.exe" cycle >"$demo/powersim.txt"; then
        grep '^powersim:' "$wine_log" >&2 || true
        fail "powersim cycle failed"
    fi
    indent <"$demo/powersim.txt"
    [ "$(grep -c -- '-> answer' "$demo/powersim.txt")" -eq 3 ] ||
        fail "powersim did not get three answers"
    # Since Vista the suspend notice comes first, and Windows waits about 2 s
    # for the answers to it; suspend.bat works longer.
    grep -q 'PBT_APMSUSPEND (4) -> answer 0, held .*longer than the ~2 s' "$demo/powersim.txt" ||
        fail "powersim did not note the suspend command outlasting Windows' wait"
    echo "The suspend command held its answer past the ~2 s today's Windows waits:" \
        "on a real sleep it would not get to its end."
    # The resume command runs on while Somnivo answers at once.
    wait_until 10 log_has "resume command ran" ||
        fail "resume.bat did not write to power.log within 10 s"
    echo "power.log:"
    tr -d '\r' <"$demo/power.log" | indent
}

# The X window of that name that is shown: a hidden one may bear the same
# name, as the settings window in the tray does the waiting window's.
shown_window_id() {
    xwininfo -root -tree | awk -v name="\"$1\":" '$2 == name { print $1 }' | while read -r id; do
        if xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
            echo "$id"
            break
        fi
    done
}
waiting_window_shown() { [ -n "$(shown_window_id Somnivo)" ]; }
# power.log from the line after the mark made with log_lines.
log_since_mark() { tail -n +"$((log_lines + 1))" "$demo/power.log"; }
command_started_again() { log_since_mark | grep -q "suspend command started"; }

# somnivo-sleep.exe with Somnivo in the tray: Somnivo runs its ~5 s suspend
# command at the request (code 0), and somnivo-sleep asks Windows to sleep
# once the answer has come. Wine's relay trace shows that call and its
# moment; Wine's SetSuspendState does nothing.
sleep_after_the_command() {
    heading "Sleep through somnivo-sleep.exe: the suspend command waited out"
    log_lines=$(wc -l <"$demo/power.log")
    relay=$demo/sleep-relay.txt
    started=$(now_ms)
    (
        cd "$demo"
        # shellcheck disable=SC2086 # no option at all for the 32-bit build
        WINEDEBUG=+timestamp,+relay exec "$root/tools/wine-run.sh" $wine_arch \
            "$root/build/$arch/somnivo-sleep.exe"
    ) >/dev/null 2>"$relay" &
    sleep_pid=$!
    wait_until 30 waiting_window_shown ||
        fail "the waiting window of somnivo-sleep.exe did not appear within 30 s"
    echo "The waiting window appeared after $(seconds_since "$started")."
    wait_until 30 command_started_again ||
        fail "the suspend command did not start within 30 s"
    # Long enough for the window's count of the seconds to move on, and for
    # the command's console to open, which Wine's desktop shows above it.
    sleep 2
    click raise-wait
    settle
    import -window root -crop "$(window_geometry -id "$(shown_window_id Somnivo)")" +repage \
        "$demo/sleep-wait.png"
    echo "Screenshot of the waiting window: ${demo#"$root"/}/sleep-wait.png"
    wait_until 60 ended "$sleep_pid" || fail "somnivo-sleep.exe was still running 60 s after its start"
    code=0
    wait "$sleep_pid" || code=$?
    echo "somnivo-sleep.exe ended after $(seconds_since "$started") with exit code $code."
    [ "$code" -eq 0 ] || fail "somnivo-sleep.exe ended with exit code $code, not 0 (sleep asked for)"
    echo "power.log since it started:"
    log_since_mark | tr -d '\r' | indent
    log_since_mark | grep -q "suspend command finished" ||
        fail "the suspend command did not finish"
    calls=$(grep -c 'Call powrprof.SetSuspendState' "$relay" || true)
    [ "$calls" -eq 1 ] || fail "SetSuspendState was called $calls times, not once"
    # Wine's timestamps are seconds since a moment of its own; the trace's
    # first line is the program's start.
    awk -F: '
        NR == 1 { start = $1 }
        /Call powrprof.SetSuspendState/ {
            printf "SetSuspendState(FALSE, FALSE, FALSE) was called %.1f s after the program started,", $1 - start
            print " once the suspend command had ended, on its asking thread (" $2 "):"
        }' "$relay"
    grep 'powrprof.SetSuspendState\|powrprof:SetSuspendState' "$relay" | indent
    echo "Windows took the request (exit code 0); Wine's SetSuspendState does nothing, so" \
        "this machine stays awake."
}

show_about_window() {
    heading "About window: the system menu's About"
    click about
    wait_until 10 window_shown "About Somnivo" ||
        fail "the About window did not appear within 10 s"
    screenshot_window "About Somnivo" "$demo/about$picture_suffix.png"
    click close-about
    wait_until 10 window_gone "About Somnivo" ||
        fail "the About window did not close within 10 s"
    echo "Closed the About window."
}

minimize_to_tray() {
    heading "Minimize to the notification area"
    click minimize
    wait_until 10 window_hidden Somnivo ||
        fail "the settings window was still shown 10 s after the minimize"
    echo "The settings window is hidden."
    screenshot_notification_area "$demo/tray$picture_suffix.png"
}

close_somnivo() {
    heading "Close somnivo.exe"
    # Without /F, taskkill asks politely: a WM_CLOSE to each of its windows.
    started=$(now_ms)
    wine_run taskkill /IM somnivo.exe | tr -d '\r' | indent
    wait_until 10 ended "$somnivo_pid" ||
        fail "somnivo.exe had not ended 10 s after the close request"
    code=0
    wait "$somnivo_pid" || code=$?
    somnivo_pid=""
    echo "somnivo.exe ended after $(seconds_since "$started") with exit code $code."
    [ "$code" -eq 0 ] || fail "somnivo.exe ended with exit code $code"
    # Explorer and the Wine server linger a moment; the X server must
    # outlive them.
    timeout 20 /usr/lib/wine/wineserver -w || /usr/lib/wine/wineserver -k || true

    echo "suspend.ini as it wrote it, $(wc -c <"$demo/suspend.ini") bytes:"
    show_line_ends "$demo/suspend.ini"
    if ini_file "$windows_demo\\suspend.bat" "$windows_demo\\resume.bat" |
        cmp -s - "$demo/suspend.ini"; then
        echo "The same bytes as the file it read."
    else
        echo "Not the same bytes as the file it read."
    fi
}

# The same windows at 150 %: Windows' LogPixels at 144 in a demo prefix of
# that scale (tools/wine-run.sh), the stock font sized for it, the windows
# and their figures scaled, and the moon drawn at 24 pixels in the tray.
show_at_150_percent() {
    heading "At 150 % (144 DPI), in a Wine prefix of that scale"
    picture_suffix=-150
    export SOMNIVO_WINE_DPI=144
    export SOMNIVO_WINEPREFIX="$root/build/wineprefix-demo-$arch-dpi144"
    export WINEPREFIX="$SOMNIVO_WINEPREFIX"
    start_somnivo
    show_about_window
    minimize_to_tray
    close_somnivo
}

build
set_up_folder
start_somnivo
simulate_power_events
show_about_window
minimize_to_tray
sleep_after_the_command
close_somnivo
show_at_150_percent
printf '\nDone in %s; files in build/demo/.\n' "$(seconds_since "$SOMNIVO_DEMO_STARTED")"
