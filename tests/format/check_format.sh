#!/bin/sh
# Every tracked C and C++ source against the repository's .clang-format,
# without changing a file: fails, naming the lines, on any source that
# clang-format would lay out differently.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
for tool in git clang-format; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "check_format: $tool not found" >&2
        exit 1
    }
done
sources=$(git ls-files '*.c' '*.cpp' '*.h')
if [ -z "$sources" ]; then
    echo "check_format: no tracked sources in $root; is it a git checkout?" >&2
    exit 1
fi
# One name a line: no tracked source has a line break in its name.
printf '%s\n' "$sources" | xargs -d '\n' clang-format --dry-run --Werror
echo "check_format: $(printf '%s\n' "$sources" | wc -l) files formatted as .clang-format says"
