// The summaries the benchmark prints: a median with a spread around it, and
// for a ratio figure the median of the per-round ratios with its 95 %
// confidence interval and the verdict that interval allows. No platform
// header, so the host build tests it.
#ifndef SOMNIVO_BENCH_BENCH_STATS_H
#define SOMNIVO_BENCH_BENCH_STATS_H

#include <vector>

// The median of the samples and how far they spread: from the smallest to
// the largest, and the middle half between the quartiles. Min-max suits a
// handful of rounds, where every one is worth seeing; the quartiles suit
// thousands, where the extremes are mostly the scheduler's doing.
struct Spread {
    double median;
    double minimum;
    double maximum;
    double lowerQuartile;
    double upperQuartile;
    int count;
};

// Samples that are NaN, each a measurement that failed, are left out of
// this and of MedianWithInterval.
Spread Summarize(std::vector<double> samples);

// The median of the samples with a distribution-free interval that holds the
// true median with at least 95 % probability: a pair of order statistics
// chosen with the binomial distribution. Fewer samples than that needs (6)
// bound nothing: the bounds are then -infinity and +infinity.
struct MedianInterval {
    double median;
    double lowerBound;
    double upperBound;
    int count;
};

MedianInterval MedianWithInterval(std::vector<double> samples);

// Each numerator over the denominator measured in the same round, so a
// moment when the machine was slow weighs on both sides of one ratio.
// Pairs run as far as the shorter side; a pair with a failed measurement
// (NaN) or a denominator that is not positive is left out.
std::vector<double> PairedRatios(const std::vector<double> &numerators,
                                 const std::vector<double> &denominators);

enum class Verdict { Met, Missed, Unsure };

// Met when even the interval's upper end is within the goal, missed when
// even its lower end is beyond it; the data cannot tell otherwise.
Verdict Judge(const MedianInterval &ratio, double goal);
const char *VerdictName(Verdict verdict);

#endif
