// Figure 2: how long Somnivo takes to answer each power event when it has
// nothing to run, against a WM_NULL round trip to the same window and, for
// the codes that read a box, against a bare window reading an empty box.
#include <windows.h>

#include <string>
#include <vector>

#include "bench_clock.h"
#include "bench_report.h"
#include "bench_rounds.h"
#include "bench_stats.h"
#include "measurements.h"
#include "somnivo_under_test.h"

namespace {

const Goal LATENCY_GOAL = {"<= %.1f", 1.2};

// In the order Windows sends them: code 4 follows the 0 that set the flag,
// so it runs nothing, and 18 follows the 7 that cleared it.
struct Code {
    WPARAM code;
    LRESULT expected;
    // Looks up the box of its command and reads its length: the same work
    // as the bare box reader's.
    bool readsBox;
};
const Code CODES[] = {
    {PBT_APMQUERYSUSPEND, TRUE, true},
    {PBT_APMSUSPEND, 0, false},
    {PBT_APMRESUMESUSPEND, 0, true},
    {PBT_APMRESUMEAUTOMATIC, 0, false},
};
const int CODE_COUNT = sizeof CODES / sizeof CODES[0];

struct CodeTimes {
    std::vector<double> answer;
    std::vector<double> null;
    std::vector<double> reader;
};

std::string LatencyFigure(const Code &code, const char *baseline) {
    return Format("2 answer, code %u (vs %s)", static_cast<unsigned>(code.code), baseline);
}

double TimeMessage(HWND window, UINT message, WPARAM wParam, LRESULT &answer) {
    LONGLONG start = Now();
    answer = SendMessageA(window, message, wParam, 0);
    return Microseconds(Now() - start);
}

void UnmeasuredRows() {
    for (const Code &code : CODES)
        UnmeasuredRow(LatencyFigure(code, code.readsBox ? "box reader" : "WM_NULL"), LATENCY_GOAL);
}

// The rows judged against the goal: each box-reading code against the bare
// box reader, the others against WM_NULL.
MedianInterval JudgedRatio(const Code &code, const CodeTimes &times) {
    return MedianWithInterval(
        PairedRatios(times.answer, code.readsBox ? times.reader : times.null));
}

} // namespace

void MeasureLatency(const Config &config, const Paths &paths) {
    Progress("latency: codes 0, 4, 7 and 18 with empty boxes against WM_NULL, and 0 and 7 against "
             "a bare window reading an empty box, %d rounds, more while unsure for up to %d s",
             config.latencyCount, config.latencyBudgetSeconds);
    Program somnivo = {}, reader = {};
    DWORD inputIdle;
    if (!StartSomnivo(paths, "latency", "", "", false, somnivo)) {
        UnmeasuredRows();
        return;
    }
    if (!StartProgram(paths.bareWindow, Folder(paths, "latency-reader"), SW_SHOWNORMAL, BARE_CLASS,
                      reader, PART_BOX_READER) ||
        !WaitUntilReady(reader, Shown::Yes, inputIdle)) {
        StopAndCheck(somnivo, "somnivo.exe (latency)");
        StopAndCheck(reader, "bare_window.exe box-reader (latency)");
        UnmeasuredRows();
        return;
    }
    CodeTimes times[CODE_COUNT];
    int wrongAnswers = 0;
    // Each code is paired with a WM_NULL to the same window sent right next
    // to it, and a box-reading code with the same code to the box reader,
    // in one order and then the other, so all see the same moment of the
    // machine.
    auto round = [&](int index) {
        for (int step = 0; step < CODE_COUNT; ++step) {
            const Code &code = CODES[step];
            LRESULT answer, readerAnswer = code.expected, ignored;
            double answerTime, nullTime, readerTime = 0.0;
            if (index % 2 == 0) {
                answerTime = TimeMessage(somnivo.window, WM_POWERBROADCAST, code.code, answer);
                nullTime = TimeMessage(somnivo.window, WM_NULL, 0, ignored);
                if (code.readsBox)
                    readerTime =
                        TimeMessage(reader.window, WM_POWERBROADCAST, code.code, readerAnswer);
            } else {
                if (code.readsBox)
                    readerTime =
                        TimeMessage(reader.window, WM_POWERBROADCAST, code.code, readerAnswer);
                nullTime = TimeMessage(somnivo.window, WM_NULL, 0, ignored);
                answerTime = TimeMessage(somnivo.window, WM_POWERBROADCAST, code.code, answer);
            }
            if (answer != code.expected || readerAnswer != code.expected)
                ++wrongAnswers;
            if (index >= 0) {
                times[step].answer.push_back(answerTime);
                times[step].null.push_back(nullTime);
                if (code.readsBox)
                    times[step].reader.push_back(readerTime);
            }
        }
    };
    auto unsure = [&] {
        for (int step = 0; step < CODE_COUNT; ++step) {
            if (Judge(JudgedRatio(CODES[step], times[step]), LATENCY_GOAL.limit) == Verdict::Unsure)
                return true;
        }
        return false;
    };
    const int warmup = 20;
    RoundsTaken taken =
        RunRounds(warmup, config.latencyCount, 250, config.latencyBudgetSeconds, round, unsure);
    // Codes 0 and 7 look the box up before reading it; the cost of that
    // look-up, timed from here, shows what part of their answer it is.
    std::vector<double> lookups;
    for (int index = 0; index < 200; ++index) {
        LONGLONG start = Now();
        GetDlgItem(somnivo.window, IDC_SUSPEND_EDIT);
        lookups.push_back(Microseconds(Now() - start));
    }
    StopAndCheck(somnivo, "somnivo.exe (latency)");
    StopAndCheck(reader, "bare_window.exe box-reader (latency)");
    for (int step = 0; step < CODE_COUNT; ++step) {
        const Code &code = CODES[step];
        std::string answer = QuartilesCell(Summarize(times[step].answer), "us", 1);
        std::string null = QuartilesCell(Summarize(times[step].null), "us", 1);
        if (code.readsBox) {
            RatioRow(LatencyFigure(code, "box reader"), answer,
                     QuartilesCell(Summarize(times[step].reader), "us", 1),
                     JudgedRatio(code, times[step]), LATENCY_GOAL);
            UnjudgedRatioRow(
                LatencyFigure(code, "WM_NULL, the floor"), answer, null,
                MedianWithInterval(PairedRatios(times[step].answer, times[step].null)));
        } else {
            RatioRow(LatencyFigure(code, "WM_NULL"), answer, null, JudgedRatio(code, times[step]),
                     LATENCY_GOAL);
        }
    }
    Note("latency: SendMessageA round trips, each paired with a WM_NULL round trip to the same "
         "window sent just before or after it (alternating); the spread of these rows' times is "
         "the interquartile range.");
    Note("latency: the codes come in the order 0, 4, 7, 18, so 0 and 7 look up and read an "
         "empty box while 4 (the flag set by 0) and 18 run nothing. The box reader is "
         "bare_window.exe box-reader: one empty edit box, looked up with GetDlgItem and its "
         "length read with GetWindowTextLengthA at each WM_POWERBROADCAST, as Somnivo reads its "
         "boxes; sent the same code right next to Somnivo's. Codes 0 and 7 are judged against it; "
         "their WM_NULL ratio is shown as the floor no answer can go under.");
    Spread lookup = Summarize(lookups);
    Note(Format("latency: one GetDlgItem on the settings window, timed from the bench, takes "
                "%.1f us [IQR %.1f-%.1f].",
                lookup.median, lookup.lowerQuartile, lookup.upperQuartile));
    Note(RoundsNote("latency", taken, config.latencyCount, config.latencyBudgetSeconds));
    if (wrongAnswers)
        Note(Format("latency: %d answers were not the expected ones (1 to code 0, 0 otherwise).",
                    wrongAnswers));
}
