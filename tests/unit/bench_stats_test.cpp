/*
 * Tests the benchmark statistics. PairedRatios divides two per-round sample lists, dropping failed
 * rounds marked by NaN. MedianWithInterval gives the median and an interval taken from order
 * statistics, and Judge compares that interval with a goal. Summarize gives the extremes and the
 * quartiles of one sample list.
 */
#include "bench_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// 1, 2, ..., count, out of order, so the k-th order statistic is k.
std::vector<double> OneTo(int count) {
    // Builds count down to 1, then rotates by count / 3. For count 6, the list 6,5,4,3,2,1 becomes
    // 4,3,2,1,6,5. For count 0 the rotation is by zero on an empty vector.
    std::vector<double> samples;
    for (int value = count; value >= 1; --value)
        samples.push_back(value);
    std::rotate(samples.begin(), samples.begin() + count / 3, samples.end());
    return samples;
}

// For count 6, k is 1, so the interval runs from 1 to 6. For count 100, k is 40, giving 40 to 61.
// The median of an even count is the mean of the middle two values, for example 3.5 for count 6.
TEST(MedianWithInterval, TakesTheOrderStatisticsTheBinomialAllows) {
    struct Case {
        int count;
        double median;
        double low;
        double high;
    };
    // The k-th smallest to the k-th largest, with k the largest rank whose
    // binomial(count, 1/2) tail stays within 2.5 % on each side.
    const Case cases[] = {
        {6, 3.5, 1, 6},    {9, 5, 2, 8},       {10, 5.5, 2, 9},
        {20, 10.5, 6, 15}, {30, 15.5, 10, 21}, {100, 50.5, 40, 61},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.count);
        MedianInterval estimate = MedianWithInterval(OneTo(test.count));
        EXPECT_EQ(estimate.count, test.count);
        EXPECT_DOUBLE_EQ(estimate.median, test.median);
        EXPECT_DOUBLE_EQ(estimate.lowerBound, test.low);
        EXPECT_DOUBLE_EQ(estimate.upperBound, test.high);
    }
}

// With 5 samples even the smallest rank has a tail of 1/32, about 3.1 %, which exceeds 2.5 %, so
// the bounds open to minus and plus infinity. With 6 samples the tail is 1/64, about 1.6 %, which
// is why count 6 is the first bounded case above.
TEST(MedianWithInterval, BoundsNothingWithTooFewSamples) {
    for (int count = 0; count <= 5; ++count) {
        SCOPED_TRACE(count);
        MedianInterval estimate = MedianWithInterval(OneTo(count));
        EXPECT_TRUE(std::isinf(estimate.lowerBound) && estimate.lowerBound < 0);
        EXPECT_TRUE(std::isinf(estimate.upperBound) && estimate.upperBound > 0);
    }
}

TEST(MedianWithInterval, LeavesFailedMeasurementsOut) {
    std::vector<double> samples = OneTo(6);
    // Three NaNs are inserted in the middle, yet count and bounds match plain OneTo(6).
    // Summarize's maximum of 6 shows it drops NaN too.
    samples.insert(samples.begin() + 2, 3, std::nan(""));
    MedianInterval estimate = MedianWithInterval(samples);
    EXPECT_EQ(estimate.count, 6);
    EXPECT_DOUBLE_EQ(estimate.median, 3.5);
    EXPECT_DOUBLE_EQ(estimate.lowerBound, 1);
    EXPECT_DOUBLE_EQ(estimate.upperBound, 6);
    EXPECT_DOUBLE_EQ(Summarize(samples).maximum, 6);
}

TEST(Summarize, GivesTheExtremesAndTheQuartilesApart) {
    struct Case {
        int count;
        double median;
        double minimum;
        double maximum;
        double lowerQuartile;
        double upperQuartile;
    };
    // Quartiles between the two nearest ranks, as the median of an even count.
    const Case cases[] = {
        {9, 5, 1, 9, 3, 7},
        {4, 2.5, 1, 4, 1.75, 3.25},
        {1, 1, 1, 1, 1, 1},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.count);
        Spread spread = Summarize(OneTo(test.count));
        EXPECT_EQ(spread.count, test.count);
        EXPECT_DOUBLE_EQ(spread.median, test.median);
        EXPECT_DOUBLE_EQ(spread.minimum, test.minimum);
        EXPECT_DOUBLE_EQ(spread.maximum, test.maximum);
        EXPECT_DOUBLE_EQ(spread.lowerQuartile, test.lowerQuartile);
        EXPECT_DOUBLE_EQ(spread.upperQuartile, test.upperQuartile);
    }
}

TEST(PairedRatios, DividesWithinEachRoundAndSkipsFailedRounds) {
    const double failed = std::nan("");
    // The rounds give 2/1, 9/3 and 5/10. The round 4/0 is left out as well as the two rounds with
    // NaN. When the lists differ in length, rounds past the shorter one are ignored.
    EXPECT_EQ(PairedRatios({2, 9, 4, 5, failed, 7}, {1, 3, 0, 10, 2, failed}),
              (std::vector<double>{2, 3, 0.5}));
    EXPECT_EQ(PairedRatios({2, 9, 4}, {1, 3}), (std::vector<double>{2, 3}));
}

TEST(Judge, DecidesOnlyWhenTheWholeIntervalIsOnOneSideOfTheGoal) {
    struct Case {
        const char *what;
        double low;
        double high;
        Verdict verdict;
    };
    const double goal = 1.10;
    // Met needs high ≤ goal and Missed needs low > goal. A lower bound exactly at 1.10 is
    // therefore Unsure, not Missed.
    const Case cases[] = {
        {"under the goal", 0.90, 1.05, Verdict::Met},
        {"up to the goal", 0.90, 1.10, Verdict::Met},
        {"across the goal", 1.00, 1.20, Verdict::Unsure},
        {"from the goal up", 1.10, 1.30, Verdict::Unsure},
        {"over the goal", 1.15, 1.40, Verdict::Missed},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        // The median is under the goal every time: it alone decides nothing.
        MedianInterval ratio = {1.0, test.low, test.high, 30};
        EXPECT_EQ(Judge(ratio, goal), test.verdict);
    }
}

TEST(Judge, TooFewRoundsAreUnsureNeverMet) {
    // Ratios far under and far over the goal, each a handful of rounds.
    const std::vector<double> samples[] = {{0.5, 0.5, 0.5, 0.5, 0.5}, {3, 3, 3, 3, 3}, {0.5}, {}};
    for (const std::vector<double> &ratios : samples) {
        SCOPED_TRACE(ratios.size());
        EXPECT_EQ(Judge(MedianWithInterval(ratios), 1.10), Verdict::Unsure);
    }
}

} // namespace
