/*
 * Tests RatioCell, which prints a MedianInterval as the median plus its interval to two decimals.
 * The lower bound is rounded down and the upper bound up, so the interval only widens. Infinite
 * bounds print "too few", and a count of 0 prints "n/a".
 */
#include "bench_report.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(RatioCell, ShowsTheMedianAndTheIntervalRoundedOutward) {
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        MedianInterval ratio;
        const char *cell;
    };
    // For example, 0.9751 rounds down to 0.97 and 1.1201 rounds up to 1.13.
    const Case cases[] = {
        {{1.04, 0.97, 1.12, 30}, "1.04 [0.97-1.12]"},
        {{1.04, 0.9751, 1.1201, 30}, "1.04 [0.97-1.13]"},
        {{1.30, 1.2503, 1.42, 160}, "1.30 [1.25-1.42]"},
        {{1.10, 1.10, 1.10, 6}, "1.10 [1.10-1.10]"},
        {{0.95, -infinity, infinity, 5}, "0.95 [too few]"},
        {{0.0, -infinity, infinity, 0}, "n/a"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.cell);
        EXPECT_EQ(RatioCell(test.ratio), test.cell);
    }
}

} // namespace
