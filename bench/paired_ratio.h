// Interleaved timing of a subject against its baseline, for benchmarks on a shared machine:
// each round runs both, in turns first, so a burst of load from elsewhere hits both sides
// alike instead of one side's repetitions; the ratio is reported as its range
// over the rounds (lowest, median, highest). Times are this thread's CPU time.
#pragma once

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

struct PairedRatio {
    double lowest = 0;
    double median = 0;
    double highest = 0;
    double subjectMs = 0;  // median
    double baselineMs = 0; // median
};

inline double threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

inline double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

inline PairedRatio measurePaired(const std::function<void()>& subject, const std::function<void()>& baseline,
                                 int rounds = 5)
{
    subject(); // warm caches and lazily built tables on both sides first
    baseline();
    std::vector<double> ratios, subjects, baselines;
    for (int round = 0; round < rounds; ++round) {
        // The side that runs second finds the allocator and the caches as the first left them
        // (freed pages kept, thresholds raised), which can be worth a third of a search that
        // fills a big list; so the order alternates, and neither side gets it every round.
        const bool baselineFirst = round % 2 == 0;
        const double start = threadCpuMilliseconds();
        baselineFirst ? baseline() : subject();
        const double middle = threadCpuMilliseconds();
        baselineFirst ? subject() : baseline();
        const double end = threadCpuMilliseconds();
        const double baselineMs = baselineFirst ? middle - start : end - middle;
        const double subjectMs = baselineFirst ? end - middle : middle - start;
        baselines.push_back(baselineMs);
        subjects.push_back(subjectMs);
        ratios.push_back(subjectMs / std::max(baselineMs, 1e-6));
    }
    PairedRatio result;
    result.lowest = *std::min_element(ratios.begin(), ratios.end());
    result.highest = *std::max_element(ratios.begin(), ratios.end());
    result.median = medianOf(ratios);
    result.subjectMs = medianOf(subjects);
    result.baselineMs = medianOf(baselines);
    return result;
}

// One line: the median ratio with its range, and whether the median keeps to `target`
// (no verdict when target is 0).
inline void printPaired(const char* label, const PairedRatio& ratio, double target = 0)
{
    std::printf("  %-50s %7.3f  [%6.3f .. %6.3f]  %s\n", label, ratio.median, ratio.lowest, ratio.highest,
                target <= 0                  ? ""
                    : ratio.median <= target ? "(within target)"
                                             : "(ABOVE TARGET)");
}
