#include "bench_report.h"

#include <stdarg.h>
#include <stdio.h>

namespace {

void PrintRow(const std::string &figure, const std::string &somnivo, const std::string &baseline,
              const std::string &ratio, const Goal &goal, bool met) {
    printf("ROW\t%s\t%s\t%s\t%s\t%s\t%s\n", figure.c_str(), somnivo.c_str(), baseline.c_str(),
           ratio.c_str(), Format(goal.format, goal.limit).c_str(), met ? "met" : "missed");
    fflush(stdout);
}

} // namespace

std::string Format(const char *format, ...) {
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
         const std::string &ratio, const Goal &goal, double value) {
    PrintRow(figure, somnivo, baseline, ratio, goal, value <= goal.limit);
}

void UnmeasuredRow(const std::string &figure, const Goal &goal, const char *ratio) {
    PrintRow(figure, "n/a", "n/a", ratio, goal, false);
}

void Note(const std::string &text) {
    printf("NOTE\t%s\n", text.c_str());
    fflush(stdout);
}

std::string Cell(const Summary &summary, const char *unit, int decimals) {
    return Format("%.*f %s [%.*f-%.*f]", decimals, summary.median, unit, decimals, summary.low,
                  decimals, summary.high);
}

std::string Ratio(double value) {
    return Format("%.2f", value);
}
