// Shared by the benchmarks: a reporter that keeps each benchmark's CPU time per iteration,
// and the ratio lines printed after the runs. CPU time, because the machine may be shared:
// other processes lengthen wall time, not this thread's CPU time. With
// --benchmark_repetitions the median of the repetitions is kept.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0)
                continue;
            const std::string name = run.run_name.str();
            const double perIteration = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    medians_[name] = perIteration;
            } else {
                seconds_[name] = perIteration;
            }
        }
    }

    double lookup(const std::string& name) const
    {
        if (const auto median = medians_.find(name); median != medians_.end())
            return median->second;
        const auto last = seconds_.find(name);
        return last == seconds_.end() ? 0 : last->second;
    }

    // One line: subject time over baseline time, and whether it keeps to `target` (none
    // when target is 0). Nothing when either was not run.
    void printRatio(const char* label, const std::string& subject, const std::string& baseline, double target = 0) const
    {
        const double subjectTime = lookup(subject);
        const double baselineTime = lookup(baseline);
        if (subjectTime <= 0 || baselineTime <= 0)
            return;
        const double ratio = subjectTime / baselineTime;
        std::printf("  %-52s %8.4f  %s\n", label, ratio,
                    target <= 0           ? ""
                        : ratio <= target ? "(within target)"
                                          : "(ABOVE TARGET)");
    }

    static void printHeading()
    {
        std::printf("\nRatios (same run; CPU time of the first over CPU time of the second)\n");
    }

private:
    std::map<std::string, double> seconds_;
    std::map<std::string, double> medians_;
};
