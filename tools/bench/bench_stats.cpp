#include "bench_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const double CONFIDENCE = 0.95;

// Linear interpolation between the two nearest ranks, so the median of an
// even count is the mean of the middle two.
double Quantile(const std::vector<double> &sorted, double fraction) {
    double position = fraction * static_cast<double>(sorted.size() - 1);
    size_t below = static_cast<size_t>(position);
    if (below + 1 >= sorted.size())
        return sorted.back();
    double weight = position - static_cast<double>(below);
    return sorted[below] + (sorted[below + 1] - sorted[below]) * weight;
}

// Each sample lies below the true median with probability one half, so the
// number below it is binomial(count, 1/2). The interval from the k-th
// smallest to the k-th largest sample misses the median only when fewer
// than k samples fall on one side of it: this is the largest k whose chance
// of that stays within the error allowed on each side, or 0 when even the
// smallest and the largest sample are not enough.
size_t OrderStatisticRank(size_t count) {
    const double errorPerSide = (1.0 - CONFIDENCE) / 2.0;
    const double n = static_cast<double>(count);
    // The chance that at most k samples fall below the median.
    double atMost = 0.0;
    size_t rank = 0;
    for (size_t k = 0; k < count; ++k) {
        double kk = static_cast<double>(k);
        atMost += std::exp(std::lgamma(n + 1.0) - std::lgamma(kk + 1.0) -
                           std::lgamma(n - kk + 1.0) - n * std::log(2.0));
        if (atMost > errorPerSide)
            break;
        rank = k + 1;
    }
    return rank;
}

// A failed measurement is recorded as NaN, so that the rounds stay paired;
// it is no sample.
void LeaveOutFailures(std::vector<double> &samples) {
    samples.erase(std::remove_if(samples.begin(), samples.end(),
                                 [](double sample) { return std::isnan(sample); }),
                  samples.end());
}

} // namespace

Spread Summarize(std::vector<double> samples) {
    LeaveOutFailures(samples);
    Spread spread = {0.0, 0.0, 0.0, 0.0, 0.0, static_cast<int>(samples.size())};
    if (samples.empty())
        return spread;
    std::sort(samples.begin(), samples.end());
    spread.median = Quantile(samples, 0.5);
    spread.minimum = samples.front();
    spread.maximum = samples.back();
    spread.lowerQuartile = Quantile(samples, 0.25);
    spread.upperQuartile = Quantile(samples, 0.75);
    return spread;
}

MedianInterval MedianWithInterval(std::vector<double> samples) {
    LeaveOutFailures(samples);
    const double infinity = std::numeric_limits<double>::infinity();
    MedianInterval interval = {std::numeric_limits<double>::quiet_NaN(), -infinity, infinity,
                               static_cast<int>(samples.size())};
    if (samples.empty())
        return interval;
    std::sort(samples.begin(), samples.end());
    interval.median = Quantile(samples, 0.5);
    size_t rank = OrderStatisticRank(samples.size());
    if (rank > 0) {
        interval.lowerBound = samples[rank - 1];
        interval.upperBound = samples[samples.size() - rank];
    }
    return interval;
}

std::vector<double> PairedRatios(const std::vector<double> &numerators,
                                 const std::vector<double> &denominators) {
    std::vector<double> ratios;
    for (size_t index = 0; index < numerators.size() && index < denominators.size(); ++index) {
        double ratio = numerators[index] / denominators[index];
        if (denominators[index] > 0.0 && !std::isnan(ratio))
            ratios.push_back(ratio);
    }
    return ratios;
}

Verdict Judge(const MedianInterval &ratio, double goal) {
    if (ratio.upperBound <= goal)
        return Verdict::Met;
    if (ratio.lowerBound > goal)
        return Verdict::Missed;
    return Verdict::Unsure;
}

const char *VerdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Met:
        return "met";
    case Verdict::Missed:
        return "missed";
    case Verdict::Unsure:
        return "unsure";
    }
    return "unsure";
}
