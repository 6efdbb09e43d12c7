// What the bench prints: one tab-separated line per figure (ROW) and per
// remark (NOTE) on stdout, for tools/bench/bench.sh to lay out, and its
// progress on stderr.
#ifndef SOMNIVO_BENCH_BENCH_REPORT_H
#define SOMNIVO_BENCH_BENCH_REPORT_H

#include <string>

#include "bench_stats.h"

// The most a figure's value may be. The goal column is printed from the
// same limit the verdict is judged against, so the two cannot drift apart.
struct Goal {
    // How the table shows the limit, as a printf format of one double.
    const char *format;
    double limit;
};

std::string Format(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Progress(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Rows are printed as soon as known, so a run that fails later keeps what
// it measured. The last column says how many rounds (or windows, or
// cycles) the figure took.

// A figure with one value held against its limit: met or missed.
void Row(const std::string &figure, const std::string &somnivo, const std::string &baseline,
         const std::string &ratio, const Goal &goal, double value, const std::string &rounds);
// A ratio figure: the median of its per-round ratios, whose interval
// decides met, missed or unsure.
void RatioRow(const std::string &figure, const std::string &somnivo, const std::string &baseline,
              const MedianInterval &ratio, const Goal &goal);
// A ratio shown for what it tells, judged against no goal.
void UnjudgedRatioRow(const std::string &figure, const std::string &somnivo,
                      const std::string &baseline, const MedianInterval &ratio);
// A figure the run could not measure: it misses its goal.
void UnmeasuredRow(const std::string &figure, const Goal &goal, const char *ratio = "n/a");
void Note(const std::string &text);

// "median unit [minimum-maximum]", for the rounds of a figure.
std::string RangeCell(const Spread &spread, const char *unit, int decimals);
// "median unit [lower quartile-upper quartile]", for thousands of samples.
std::string QuartilesCell(const Spread &spread, const char *unit, int decimals);
// "median [lower-upper]" of a ratio and its 95 % interval, the ends rounded
// outward; "median [too few]" when the rounds were too few to bound it.
std::string RatioCell(const MedianInterval &ratio);
std::string Ratio(double value);

#endif
