#!/bin/sh
# README.md is read on the web as it stands, so it names the downloads with
# their version written out: every such name must carry the project's
# version, and there must be some, or a renamed download would go unchecked.
#
#   readme_names_version_test.sh README.md VERSION
set -eu

readme=$1
version=$2

names=$(grep -n -o 'somnivo-[0-9][0-9.]*-win\(32\|64\)\.\(zip\|msi\)' "$readme" || true)
if [ -z "$names" ]; then
    echo "FAILED: $readme names no download (somnivo-VERSION-win32.zip and the like)" >&2
    exit 1
fi

wrong=0
for found in $names; do
    case ${found#*:} in
    "somnivo-$version-"*) ;;
    *)
        echo "FAILED: $readme line ${found%%:*} names ${found#*:}, not version $version" >&2
        wrong=1
        ;;
    esac
done
[ "$wrong" = 0 ] || exit 1
echo "$(printf '%s\n' "$names" | wc -l) names of downloads, all of version $version"
