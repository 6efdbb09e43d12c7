/*
 * Formats and prints the bench's output: ROW and NOTE lines on stdout and progress lines on
 * stderr, each flushed at once. The public row functions all reach PrintRow, which writes seven
 * tab-separated columns, while the cell helpers build column text from a Spread or a
 * MedianInterval. Format is the shared printf-to-string step behind almost every column.
 */
#include "bench_report.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>

namespace {

void PrintRow(const std::string &figure, const std::string &somnivo, const std::string &baseline,
              const std::string &ratio, const std::string &goal, const char *verdict,
              const std::string &rounds) {
    printf("ROW\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", figure.c_str(), somnivo.c_str(), baseline.c_str(),
           ratio.c_str(), goal.c_str(), verdict, rounds.c_str());
    fflush(stdout);
}

std::string SpreadCell(double median, double low, double high, const char *unit, int decimals) {
    // With median 12.34, low 10.0, high 15.0, unit "ms" and one decimal this gives "12.3 ms
    // [10.0-15.0]".
    return Format("%.*f %s [%.*f-%.*f]", decimals, median, unit, decimals, low, decimals, high);
}

} // namespace

std::string Format(const char *format, ...) {
    // Text beyond 1023 characters is cut off, and vsnprintf still ends the buffer with a null.
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

void Progress(const char *format, ...) {
    va_list arguments;
    va_start(arguments, format);
    fputs("bench: ", stderr);
    vfprintf(stderr, format, arguments);
    fputc('\n', stderr);
    va_end(arguments);
    fflush(stderr);
}

void Row(const std::string &figure, const std::string &somnivo, const std::string &baseline,
         const std::string &ratio, const Goal &goal, double value, const std::string &rounds) {
    // The check is inclusive: a value equal to the limit counts as met.
    PrintRow(figure, somnivo, baseline, ratio, Format(goal.format, goal.limit),
             value <= goal.limit ? "met" : "missed", rounds);
}

void RatioRow(const std::string &figure, const std::string &somnivo, const std::string &baseline,
              const MedianInterval &ratio, const Goal &goal) {
    PrintRow(figure, somnivo, baseline, RatioCell(ratio), Format(goal.format, goal.limit),
             VerdictName(Judge(ratio, goal.limit)), Format("%d", ratio.count));
}

void UnjudgedRatioRow(const std::string &figure, const std::string &somnivo,
                      const std::string &baseline, const MedianInterval &ratio) {
    // Dashes fill the goal and verdict columns so the line keeps all seven.
    PrintRow(figure, somnivo, baseline, RatioCell(ratio), "-", "-", Format("%d", ratio.count));
}

void UnmeasuredRow(const std::string &figure, const Goal &goal, const char *ratio) {
    // The rounds column reads 0 because nothing was measured.
    PrintRow(figure, "n/a", "n/a", ratio, Format(goal.format, goal.limit), "missed", "0");
}

void Note(const std::string &text) {
    printf("NOTE\t%s\n", text.c_str());
    fflush(stdout);
}

std::string RangeCell(const Spread &spread, const char *unit, int decimals) {
    return SpreadCell(spread.median, spread.minimum, spread.maximum, unit, decimals);
}

std::string QuartilesCell(const Spread &spread, const char *unit, int decimals) {
    return SpreadCell(spread.median, spread.lowerQuartile, spread.upperQuartile, unit, decimals);
}

std::string RatioCell(const MedianInterval &ratio) {
    if (ratio.count == 0)
        return "n/a";
    if (isinf(ratio.lowerBound) || isinf(ratio.upperBound))
        return Format("%.2f [too few]", ratio.median);
    // Rounded outward, so the interval shown holds the one judged; an end
    // shown equal to the goal may still lie just beyond it.
    const double hundredths = 100.0, slack = 1e-9;
    // A lower bound of 1.0349 becomes floor(103.49) / 100 = 1.03 and an upper bound of 1.0901
    // becomes ceil(109.01) / 100 = 1.10; the slack keeps a bound already on a hundredth, such as
    // 1.1, whose product is 110.00000000000001, from being pushed out to 1.11.
    return Format("%.2f [%.2f-%.2f]", ratio.median,
                  floor(ratio.lowerBound * hundredths + slack) / hundredths,
                  ceil(ratio.upperBound * hundredths - slack) / hundredths);
}

std::string Ratio(double value) {
    return Format("%.2f", value);
}
