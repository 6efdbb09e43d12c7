#!/bin/sh
# tools/bench/record_run.sh on a small page and two small reports: the last
# report lands whole between its markers, each run's verdicts side by side
# between theirs, and the prose around them stays byte for byte; a page
# without its markers, or a file that is no report, leaves the page as it
# was.
#
#   record_run_test.sh SOURCE_DIR
set -eu

record=$1/tools/bench/record_run.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# report DATE START-UP-RATIO START-UP-VERDICT: the lines of bench.sh's
# report that the script reads, laid out as bench.sh lays them out.
report() {
    cat <<EOF
Somnivo benchmark, $1
machine:  a test
load:     0.50 0.40 0.30 before, 1.50 0.90 0.60 after (1, 5, 15 min averages)

figure                             | Somnivo              | baseline             | ratio [95% CI]   | goal    | verdict | rounds
-----------------------------------+----------------------+----------------------+------------------+---------+---------+-------
3 start-up (vs the design's floor) | 80.8 ms [48.1-463.5] | 85.5 ms [47.3-350.9] | $2 | <= 1.10 | $3  | 50
3 start-up (vs bare_window)        | 80.8 ms [48.1-463.5] | 63.6 ms [40.2-460.4] | 1.27 [1.05-1.35] | -       | -       | 50
4 idle CPU per 10 s, shown         | 0 ms [0-0]           | 0 ms [0-0]           | -                | 0 ms    | met     | 3

Notes:
- a note.

Run time: 231 s: 3 s of builds and Wine start-up, then 228 s of measuring.
EOF
}

report "2026-12-13 04:38 UTC" "0.97 [0.79-1.09]" met >"$work/first.txt"
report "2026-12-13 04:45 UTC" "1.02 [0.95-1.12]" unsure >"$work/second.txt"

prose() {
    printf '# Benchmarks\n\nBefore the verdicts.\n%s\nold verdicts\n%s\n\nBetween.\n' \
        "<!-- begin: verdicts -->" "<!-- end: verdicts -->"
    printf '%s\nold run\n%s\nAfter the run.\n' \
        "<!-- begin: printed run -->" "<!-- end: printed run -->"
}
prose >"$work/page.md"
"$record" --docs "$work/page.md" "$work/first.txt" "$work/second.txt" 2>/dev/null ||
    fail "record_run.sh refused a page with its markers"

# The page without what lies between the markers: the prose alone.
outside() {
    awk '/^<!-- end: / { inside = 0 } !inside { print } /^<!-- begin: / { inside = 1 }' "$1"
}
prose >"$work/expected.md"
outside "$work/expected.md" >"$work/expected-prose.txt"
outside "$work/page.md" >"$work/prose.txt"
cmp -s "$work/expected-prose.txt" "$work/prose.txt" || {
    diff "$work/expected-prose.txt" "$work/prose.txt" >&2 || true
    fail "the prose around the markers changed"
}

# The last report, whole, in a code block of its own.
awk '/^<!-- end: printed run/ { inside = 0 } inside { print } /^<!-- begin: printed run/ { inside = 1 }' \
    "$work/page.md" | sed '/^$/d; /^```$/d' >"$work/printed.txt"
sed '/^$/d' "$work/second.txt" >"$work/expected-printed.txt"
cmp -s "$work/expected-printed.txt" "$work/printed.txt" || {
    diff "$work/expected-printed.txt" "$work/printed.txt" >&2 || true
    fail "the printed run is not the last report, whole"
}
grep -q '^old run$\|^old verdicts$' "$work/page.md" && fail "an old block survived"

# Each figure's ratio, or its value where it has none, with the verdict,
# one column per run in the order given.
for row in \
    "| figure | 2026-12-13 04:38 UTC | 2026-12-13 04:45 UTC, the printed run |" \
    "| load, 1 min average, before → after | 0.50 → 1.50 | 0.50 → 1.50 |" \
    "| run time | 231 s | 231 s |" \
    "| 3 start-up (vs the design's floor) | 0.97 [0.79-1.09] met | 1.02 [0.95-1.12] unsure |" \
    "| 3 start-up (vs bare_window) | 1.27 [1.05-1.35] | 1.27 [1.05-1.35] |" \
    "| 4 idle CPU per 10 s, shown | 0 ms [0-0] met | 0 ms [0-0] met |"; do
    grep -qxF "$row" "$work/page.md" || fail "no verdict row '$row'"
done

# Refusals leave the page as it was.
cp "$work/page.md" "$work/before.md"
echo "not a report" >"$work/other.txt"
if "$record" --docs "$work/page.md" "$work/other.txt" 2>/dev/null; then
    fail "a file that is no report was taken"
fi
cmp -s "$work/before.md" "$work/page.md" || fail "a refused report changed the page"
for marker in "<!-- begin: printed run" "<!-- end: verdicts"; do
    grep -vF "$marker" "$work/before.md" >"$work/broken.md"
    cp "$work/broken.md" "$work/unchanged.md"
    if "$record" --docs "$work/broken.md" "$work/first.txt" 2>/dev/null; then
        fail "a page without '$marker' was written"
    fi
    cmp -s "$work/unchanged.md" "$work/broken.md" || fail "a page without '$marker' changed"
done
echo "record_run_test: passed"
