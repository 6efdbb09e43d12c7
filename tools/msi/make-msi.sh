#!/bin/sh
# Builds the Windows Installer package of one architecture from tools/msi/somnivo.wxs.
#
#   make-msi.sh --arch win32|win64 --version VERSION --file-version N.N.N.N
#               --manufacturer NAME --output FILE.msi FILE...
#
# FILE... are the files the package installs, by their names; the exes among
# them carry N.N.N.N as their file version, as their VERSIONINFO does.
#
# The same files give the same package, byte for byte, wherever and whenever it
# is built. wixl writes the clock's time and a random package code into the
# summary information: it runs here on a fixed clock (SOURCE_DATE_EPOCH, as for
# the zips), and the package code is then derived from the package's own bytes,
# so it changes exactly when the package does, as Windows Installer expects.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=tools/source-date-epoch.sh
. "$root/tools/source-date-epoch.sh"

usage() {
    echo "usage: make-msi.sh --arch win32|win64 --version VERSION --file-version N.N.N.N" \
        "--manufacturer NAME --output FILE.msi FILE..." >&2
    exit 2
}

arch='' version='' file_version='' manufacturer='' output=''
while [ $# -gt 0 ]; do
    case "$1" in
    --arch) arch=$2 && shift 2 ;;
    --version) version=$2 && shift 2 ;;
    --file-version) file_version=$2 && shift 2 ;;
    --manufacturer) manufacturer=$2 && shift 2 ;;
    --output) output=$2 && shift 2 ;;
    -*) usage ;;
    *) break ;;
    esac
done
case "$arch" in
win32) platform=x86 processor=Intel ;;
win64) platform=x64 processor=x64 ;;
*) usage ;;
esac
if [ -z "$version" ] || [ -z "$file_version" ] || [ -z "$manufacturer" ] || [ -z "$output" ] || [ $# -eq 0 ]; then
    usage
fi

# uuid_of TEXT: a name-based UUID (the layout of RFC 4122's version 5, from
# SHA-256): the same text gives the same UUID on every machine.
uuid_of() {
    hash=$(printf '%s' "$1" | sha256sum | cut -c1-32)
    variant=$(printf '%x' $((0x$(echo "$hash" | cut -c17) & 3 | 8)))
    echo "$hash" | sed -E "s/^(.{8})(.{4}).(.{3}).(.{3})(.{12})$/\1-\2-5\3-$variant\4-\5/" |
        tr 'a-f' 'A-F'
}

# Each file gets the fixed time and permissions in a folder of its own: the
# cabinet keeps every file's time. wixl finds them there by their names.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
exes=""
for file in "$@" "$root/res/somnivo.ico"; do
    name=$(basename "$file")
    cp "$file" "$stage/$name"
    pin_file "$stage/$name"
    case "$name" in *.exe) exes="$exes $name" ;; esac
done

# The clock stands still at that time, in UTC everywhere; files show their own
# times (the cabinet takes them from the files).
export TZ=UTC NO_FAKE_STAT=1
clock=$(date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')
unsealed=$stage/unsealed.msi
(cd "$stage" && faketime -f "$clock" wixl --arch "$platform" \
    -D Arch="$arch" -D Version="$version" -D Manufacturer="$manufacturer" \
    -D ProductCode="$(uuid_of "Somnivo $arch $version")" \
    -o "$unsealed" "$root/tools/msi/somnivo.wxs")

# What wixl 0.101 cannot say in the source. An exe is a versioned file: Windows
# Installer compares versions, and keeps no hash of it. The Startup shortcut
# comes unless STARTWITHWINDOWS is "0".
queries="UPDATE \`Component\` SET \`Condition\` = 'STARTWITHWINDOWS <> \"0\"' WHERE \`Component\` = 'StartupShortcut'"
# A file's key in the package is its name, with "_" for the "-" that keys
# cannot hold.
for exe in $exes; do
    key=$(echo "$exe" | tr - _)
    queries="$queries;UPDATE \`File\` SET \`Version\` = '$file_version' WHERE \`File\` = '$key'"
    queries="$queries;DELETE FROM \`MsiFileHash\` WHERE \`File_\` = '$key'"
done
# A component of the 64-bit package is another component than its 32-bit
# namesake, with a GUID of its own, and says that it is 64-bit; wixl derives
# the GUID from the component's place alone.
if [ "$arch" = win64 ]; then
    attributes=260 # a registry key path (4), 64-bit (256)
else
    attributes=4
fi
for component in $(msiinfo export "$unsealed" Component | tail -n +4 | cut -f1); do
    queries="$queries;UPDATE \`Component\` SET \`ComponentId\` = '{$(uuid_of "Somnivo $arch $component")}', \`Attributes\` = $attributes WHERE \`Component\` = '$component'"
done
faketime -f "$clock" msibuild "$unsealed" -q "$queries"

title="Somnivo $version ($arch)"
template="$processor;1033"
faketime -f "$clock" msibuild "$unsealed" -s "$title" "$manufacturer" "$template" \
    "{00000000-0000-0000-0000-000000000000}"
package_code=$(uuid_of "$(sha256sum <"$unsealed")")
faketime -f "$clock" msibuild "$unsealed" -s "$title" "$manufacturer" "$template" \
    "{$package_code}"
mv "$unsealed" "$output"
