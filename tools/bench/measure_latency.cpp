// Figure 2: how long Somnivo takes to answer each power event when it has
// nothing to run, against a WM_NULL round trip to the same window.
#include <windows.h>

#include <string>
#include <vector>

#include "bench_clock.h"
#include "bench_report.h"
#include "bench_stats.h"
#include "measurements.h"
#include "somnivo_under_test.h"

namespace {

const Goal LATENCY_GOAL = {"<= %.1f", 1.2};

std::string LatencyFigure(WPARAM code) {
    return Format("2 answer, code %u (vs WM_NULL)", static_cast<unsigned>(code));
}

double TimeMessage(HWND window, UINT message, WPARAM wParam, LRESULT &answer) {
    LONGLONG start = Now();
    answer = SendMessageA(window, message, wParam, 0);
    return Microseconds(Now() - start);
}

} // namespace

void MeasureLatency(const Config &config, const Paths &paths) {
    const WPARAM codes[] = {PBT_APMQUERYSUSPEND, PBT_APMSUSPEND, PBT_APMRESUMESUSPEND,
                            PBT_APMRESUMEAUTOMATIC};
    const LRESULT expected[] = {TRUE, 0, 0, 0};
    const int codeCount = 4;
    Progress("latency: codes 0, 4, 7 and 18 with empty boxes against WM_NULL, %d times each",
             config.latencyCount);
    Program somnivo = {};
    if (!StartSomnivo(paths, "latency", "", "", false, somnivo)) {
        for (WPARAM code : codes)
            UnmeasuredRow(LatencyFigure(code), LATENCY_GOAL);
        return;
    }
    std::vector<double> answerTimes[codeCount], nullTimes[codeCount];
    int wrongAnswers = 0;
    const int warmup = 20;
    for (int round = -warmup; round < config.latencyCount; ++round) {
        // Each code is paired with a WM_NULL sent right next to it, first
        // one then the other, so both see the same moment of the machine.
        for (int step = 0; step < codeCount; ++step) {
            int index = (round + step + warmup) % codeCount;
            LRESULT answer, ignored;
            double answerTime, nullTime;
            if (round % 2 == 0) {
                answerTime = TimeMessage(somnivo.window, WM_POWERBROADCAST, codes[index], answer);
                nullTime = TimeMessage(somnivo.window, WM_NULL, 0, ignored);
            } else {
                nullTime = TimeMessage(somnivo.window, WM_NULL, 0, ignored);
                answerTime = TimeMessage(somnivo.window, WM_POWERBROADCAST, codes[index], answer);
            }
            if (answer != expected[index])
                ++wrongAnswers;
            if (round >= 0) {
                answerTimes[index].push_back(answerTime);
                nullTimes[index].push_back(nullTime);
            }
        }
    }
    // Codes 0 and 7 look the box up before reading it; the cost of that
    // look-up, timed from here, shows what part of their answer it is.
    std::vector<double> lookups;
    for (int round = 0; round < 200; ++round) {
        LONGLONG start = Now();
        GetDlgItem(somnivo.window, IDC_SUSPEND_EDIT);
        lookups.push_back(Microseconds(Now() - start));
    }
    StopAndCheck(somnivo, "somnivo.exe (latency)");
    for (int index = 0; index < codeCount; ++index) {
        Summary answer = Summarize(answerTimes[index], SpreadKind::Interquartile);
        Summary null = Summarize(nullTimes[index], SpreadKind::Interquartile);
        double ratio = answer.median / null.median;
        Row(LatencyFigure(codes[index]), Cell(answer, "us", 1), Cell(null, "us", 1), Ratio(ratio),
            LATENCY_GOAL, ratio);
    }
    Note(Format("latency: %d SendMessageA round trips per code, each paired with a WM_NULL "
                "round trip to the same window sent just before or after it (alternating); "
                "the spread of these rows is the interquartile range.",
                config.latencyCount));
    Summary lookup = Summarize(lookups, SpreadKind::Interquartile);
    Note(Format("latency: the codes come in the order 0, 4, 7, 18, so 0 and 7 look up and read "
                "an empty box while 4 (the flag set by 0) and 18 run nothing; one GetDlgItem on "
                "the settings window, timed from the bench, takes %.1f us [IQR %.1f-%.1f].",
                lookup.median, lookup.low, lookup.high));
    if (wrongAnswers)
        Note(Format("latency: %d answers were not the expected ones (1 to code 0, 0 otherwise).",
                    wrongAnswers));
}
