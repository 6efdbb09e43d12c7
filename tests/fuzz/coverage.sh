#!/bin/sh
# coverage.sh OUT_DIR CORPUS_DIR...
# The line coverage of the settings reader and writer that a corpus reaches:
# configures a clang build without sanitizers in OUT_DIR with
# SOMNIVO_FUZZ_COVERAGE, builds the fuzzer there, runs each input of the
# corpora once, and prints llvm-cov's report for src/settings/.
# e.g. tests/fuzz/coverage.sh build/fuzz-coverage \
#          build/host-asan/tests/fuzz/long-run/corpus tests/fuzz/corpus
set -eu

if [ $# -lt 2 ]; then
    echo "usage: $0 OUT_DIR CORPUS_DIR..." >&2
    exit 2
fi
out=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
src=$root/src
llvm=/usr/lib/llvm-14/bin

mkdir -p "$out"
out=$(cd "$out" && pwd)
{
    cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang-14 \
        -DCMAKE_CXX_COMPILER=clang++-14 -DSOMNIVO_FUZZ_COVERAGE=ON &&
        cmake --build "$out" --target settings_fuzzer_coverage -j2
} >"$out/build.log" 2>&1 || {
    tail -n 20 "$out/build.log" >&2
    exit 1
}
fuzzer=$out/tests/fuzz/settings_fuzzer_coverage

rm -f "$out/inputs.profraw"
LLVM_PROFILE_FILE="$out/inputs.profraw" "$fuzzer" -runs=0 "$@" >"$out/run.log" 2>&1 || {
    cat "$out/run.log" >&2
    exit 1
}
"$llvm/llvm-profdata" merge -sparse "$out/inputs.profraw" -o "$out/inputs.profdata"
"$llvm/llvm-cov" report "$fuzzer" -instr-profile="$out/inputs.profdata" \
    "$src/settings/settings_format.cpp" "$src/settings/text.cpp"
