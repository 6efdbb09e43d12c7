#!/bin/sh
# Checks what a built exe, somnivo.exe or somnivo-sleep.exe, carries, without
# running it:
#
#   check_exe.sh [--arch i386|x86-64] EXE MANIFEST VERSION
#
# - the PE machine of the build (i386 by default) and the Windows GUI subsystem,
#   so no console window opens beside the tray icon;
# - imports from KnownDLLs and comctl32 only, so the exe runs from any folder on
#   its own and Windows takes none of its DLLs from that folder, where a DLL of
#   the same name may have been planted; and none of the functions that Windows 8
#   (or 7's update) or Windows 10 1607 brought, so it starts on older systems;
# - the application icon (group 104): an image at 4 bits per pixel for each size
#   Windows asks for at 100 %, 125 %, 150 % and 200 % (16, 20, 24, 32, 40, 48,
#   64 pixels), and one of 256 pixels at 32 for Explorer's large views;
# - manifest 1, byte for byte the file MANIFEST, declaring the program aware
#   of the display scale per monitor, and run as the user who starts it, so
#   Windows does not redirect its writes;
# - a version resource that names the program and carries VERSION (MAJOR.MINOR).
#
# Needs the mingw-w64 objdump of the architecture and wrestool/icotool from icoutils.
set -eu

usage() {
    echo "usage: $0 [--arch i386|x86-64] EXE MANIFEST VERSION" >&2
    exit 2
}

arch=i386
if [ "${1:-}" = "--arch" ]; then
    [ $# -ge 2 ] || usage
    arch=$2
    shift 2
fi
[ $# -eq 3 ] || usage
exe=$1
manifest=$2
version=$3

case $arch in
i386) objdump=i686-w64-mingw32-objdump ;;
x86-64) objdump=x86_64-w64-mingw32-objdump ;;
*) usage ;;
esac

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
ok() {
    echo "ok:   $*"
}
fatal() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in "$objdump" wrestool icotool; do
    command -v "$tool" >/dev/null 2>&1 || fatal "$tool not found (mingw-w64 binutils, icoutils)"
done
[ -f "$exe" ] || fatal "no such exe: $exe"
[ -f "$manifest" ] || fatal "no such manifest: $manifest"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

"$objdump" -p "$exe" >"$work/headers" 2>"$work/objdump.err" ||
    fatal "$exe is not a PE executable for $arch: $(cat "$work/objdump.err")"

# Machine, e.g. "file format pei-i386".
format=$(sed -n 's/.*file format //p' "$work/headers" | head -n 1)
if [ "$format" = "pei-$arch" ]; then
    ok "machine $arch ($format)"
else
    fail "machine: expected pei-$arch, the exe is '$format'"
fi

subsystem=$(awk '$1 == "Subsystem" { print $2 }' "$work/headers")
case $subsystem in
00000002) ok "subsystem Windows GUI (2)" ;;
*) fail "subsystem: expected 00000002 (Windows GUI), found '$subsystem'" ;;
esac

# The C++ runtime is linked in statically; a DLL of it here would be missing on
# the user's machine. For any other DLL, such as powrprof.dll, Windows looks
# beside the exe first; the KnownDLLs always come from System32, and comctl32
# comes from the side-by-side assembly the manifest names.
sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p' "$work/headers" >"$work/dlls"
[ -s "$work/dlls" ] || fail "imports: no imported DLL found, cannot be a working exe"
while read -r dll; do
    case $(echo "$dll" | tr '[:upper:]' '[:lower:]') in
    kernel32.dll | user32.dll | gdi32.dll | shell32.dll | advapi32.dll | msvcrt.dll)
        ok "imports $dll, a KnownDLL"
        ;;
    comctl32.dll)
        ok "imports $dll, through the manifest's assembly"
        ;;
    *)
        fail "imports $dll, which Windows would take from the exe's folder first"
        ;;
    esac
done <"$work/dlls"

# Windows 8 (and 7 with its update) brought the first three, Windows 10 1607
# GetDpiForWindow; the program looks them up at run time, since an import of
# any would keep it from starting on older systems.
for function in RegisterSuspendResumeNotification UnregisterSuspendResumeNotification \
    SetDefaultDllDirectories GetDpiForWindow; do
    if grep -qw "$function" "$work/headers"; then
        fail "imports $function, so the exe would not start on older systems"
    else
        ok "looks $function up at run time"
    fi
done

# wrestool writes the icon group out as an .ico file, which icotool lists.
if wrestool -x --type=14 --name=104 -o "$work/icon.ico" "$exe" 2>/dev/null &&
    [ -s "$work/icon.ico" ]; then
    images=$(icotool -l "$work/icon.ico" 2>/dev/null |
        sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\) --bit-depth=\([0-9]*\).*/\1x\2x\3/p' |
        sort -n | tr '\n' ' ' | sed 's/ $//')
    expected="16x16x4 20x20x4 24x24x4 32x32x4 40x40x4 48x48x4 64x64x4 256x256x32"
    if [ "$images" = "$expected" ]; then
        ok "icon 104: 16, 20, 24, 32, 40, 48 and 64 pixels at 4 bpp, 256 at 32"
    else
        fail "icon 104: expected '$expected' (width x height x bpp), found '$images'"
    fi
else
    fail "icon 104: no such icon group"
fi

wrestool -x --raw --type=24 --name=1 "$exe" >"$work/manifest" 2>/dev/null || true
if [ ! -s "$work/manifest" ]; then
    fail "manifest 1: no such resource"
elif cmp -s "$work/manifest" "$manifest"; then
    ok "manifest 1 equals $manifest"
else
    fail "manifest 1 differs from $manifest"
fi

# Aware of the display scale on each monitor: Windows 8.1 and later would
# otherwise stretch the windows as bitmaps, and blur their text. dpiAware
# speaks to Windows Vista to 8.1, dpiAwareness to Windows 10 1607 and later.
tr -d '\r\n' <"$work/manifest" >"$work/manifest.line"
settings='<application xmlns="urn:schemas-microsoft-com:asm.v3"> *<windowsSettings>(.*)</windowsSettings> *</application>'
for pair in \
    'dpiAware|http://schemas.microsoft.com/SMI/2005/WindowsSettings|true/pm' \
    'dpiAwareness|http://schemas.microsoft.com/SMI/2016/WindowsSettings|PerMonitorV2, PerMonitor'; do
    element=${pair%%|*}
    value=${pair##*|}
    namespace=${pair#*|}
    namespace=${namespace%|*}
    if sed -nE "s#.*$settings.*#\\1#p" "$work/manifest.line" |
        grep -qF "<$element xmlns=\"$namespace\">$value</$element>"; then
        ok "manifest 1 declares $element $value"
    else
        fail "manifest 1 does not declare $element $value in its windowsSettings"
    fi
done

# A program that declares no execution level counts as one from before
# Vista: Windows redirects its writes in protected folders such as Program
# Files to the user's VirtualStore, where suspend.ini would silently live.
trust='<trustInfo xmlns="urn:schemas-microsoft-com:asm.v3"> *<security> *<requestedPrivileges> *(.*)</requestedPrivileges> *</security> *</trustInfo>'
if sed -nE "s#.*$trust.*#\\1#p" "$work/manifest.line" |
    grep -qF '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>'; then
    ok "manifest 1 requests the execution level asInvoker, without UI access"
else
    fail "manifest 1 does not request the execution level asInvoker in its trustInfo"
fi

# The version the project declares; the exe must carry the same.
case $version in
*.*) ;;
*) fatal "version: expected MAJOR.MINOR, got '$version'" ;;
esac

wrestool -x --raw --type=16 "$exe" >"$work/version" 2>/dev/null || true
if [ ! -s "$work/version" ]; then
    fail "version: no version resource"
else
    # The strings are UTF-16: without the zero bytes a key runs straight into its value.
    tr -d '\000' <"$work/version" >"$work/version.txt"
    for pair in "ProductName Somnivo" "FileVersion $version" "ProductVersion $version"; do
        key=${pair% *}
        value=${pair#* }
        if grep -aqF "$key$value" "$work/version.txt"; then
            ok "version: $key is $value"
        else
            fail "version: $key is not $value"
        fi
    done
    # VS_FIXEDFILEINFO: its signature, the structure version, then FILEVERSION's
    # high word pair, all little-endian.
    old_ifs=$IFS
    IFS=.
    # shellcheck disable=SC2086 # the split on dots is the point
    set -- $version
    IFS=$old_ifs
    le16() { printf '%02x %02x' $(($1 & 255)) $(($1 >> 8)); }
    fixed="bd 04 ef fe 00 00 01 00 $(le16 "$2") $(le16 "$1")"
    if od -An -v -tx1 "$work/version" | tr -s ' \n' '  ' | grep -q "$fixed"; then
        ok "version: FILEVERSION starts $1.$2"
    else
        fail "version: FILEVERSION does not start $1.$2"
    fi
fi

echo "size: $(wc -c <"$exe" | tr -d ' ') bytes ($exe)"
if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed for $exe" >&2
    exit 1
fi
echo "all checks passed for $exe"
