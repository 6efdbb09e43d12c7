#!/bin/sh
# Puts reports of `make bench` into docs/benchmarks.md as they were printed:
# the last one whole, and the figures and verdicts of all of them side by
# side, each between its pair of markers. Nothing else in the file changes,
# and nothing at all when a marker is missing or a file is no report.
#
#   tools/bench/record_run.sh [--docs FILE] REPORT...
#
# The reports are those that bench.sh keeps in build/bench-runs/, oldest
# first. The two latest runs:
#
#   tools/bench/record_run.sh $(ls build/bench-runs/*.txt | tail -n 2)
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
docs=$root/docs/benchmarks.md
if [ "${1:-}" = --docs ]; then
    docs=$2
    shift 2
fi
if [ $# -eq 0 ]; then
    echo "usage: record_run.sh [--docs FILE] REPORT..." >&2
    exit 2
fi
for report in "$@"; do
    if ! head -n 1 "$report" | grep -q '^Somnivo benchmark, '; then
        echo "record_run: $report is no report of make bench" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for report in "$@"; do last=$report; done
{
    echo
    echo '```'
    cat "$last"
    echo '```'
    echo
} >"$work/printed"

# One column per run, headed by its date: its load and run time, then each
# figure's ratio (or, where it has none, Somnivo's value) with its verdict.
awk '
    function trim(text) {
        sub(/^ +/, "", text)
        sub(/ +$/, "", text)
        return text
    }
    function remember(name) {
        if (!(name in known)) {
            known[name] = 1
            names[++nameCount] = name
        }
    }
    FNR == 1 {
        run++
        inTable = 0
        sub(/^Somnivo benchmark, /, "")
        date[run] = $0
    }
    /^load: / { load[run] = $2 " → " $6 }
    /^Run time: / { runTime[run] = $3 " s" }
    inTable && $0 == "" { inTable = 0 }
    inTable {
        split($0, cells, / [|] /)
        name = trim(cells[1])
        value = trim(cells[4]) == "-" ? trim(cells[2]) : trim(cells[4])
        verdict = trim(cells[6])
        remember(name)
        cellOf[run, name] = value (verdict == "-" ? "" : " " verdict)
    }
    /^-+-[+]-/ { inTable = 1 }
    END {
        print ""
        line = "| figure |"
        rule = "|---|"
        for (column = 1; column <= run; column++) {
            line = line " " date[column] (column == run ? ", the printed run" : "") " |"
            rule = rule "---|"
        }
        print line
        print rule
        line = "| load, 1 min average, before → after |"
        for (column = 1; column <= run; column++) line = line " " load[column] " |"
        print line
        line = "| run time |"
        for (column = 1; column <= run; column++) line = line " " runTime[column] " |"
        print line
        for (row = 1; row <= nameCount; row++) {
            name = names[row]
            line = "| " name " |"
            for (column = 1; column <= run; column++)
                line = line " " ((column, name) in cellOf ? cellOf[column, name] : "–") " |"
            print line
        }
        print ""
    }' "$@" >"$work/verdicts"

# Each block between its markers is replaced whole; both markers of both
# blocks must be there, once each and in order.
if ! awk -v printed="$work/printed" -v verdicts="$work/verdicts" '
    function put(file,    line) {
        while ((getline line < file) > 0) print line
        close(file)
    }
    function begin(block, file) {
        print
        if (inside != "") broken = 1
        put(file)
        inside = block
        begun[block]++
    }
    function end(block) {
        if (inside != block) broken = 1
        inside = ""
        ended[block]++
    }
    /^<!-- begin: printed run/ { begin("printed", printed); next }
    /^<!-- begin: verdicts/ { begin("verdicts", verdicts); next }
    /^<!-- end: printed run/ { end("printed") }
    /^<!-- end: verdicts/ { end("verdicts") }
    inside == "" { print }
    END {
        if (broken || inside != "" || begun["printed"] != 1 || ended["printed"] != 1 ||
            begun["verdicts"] != 1 || ended["verdicts"] != 1)
            exit 1
    }' "$docs" >"$work/docs"; then
    echo "record_run: $docs needs one pair of each of the markers" \
        "'<!-- begin: printed run -->' ... '<!-- end: printed run -->' and" \
        "'<!-- begin: verdicts -->' ... '<!-- end: verdicts -->'; it is unchanged" >&2
    exit 1
fi
cp "$work/docs" "$docs"
echo "record_run: $# run(s) put into ${docs#"$root"/}, the last one printed whole" >&2
