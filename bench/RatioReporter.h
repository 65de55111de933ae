#pragma once
// Console output as usual, then a table that sets each benchmark NAME/<ours> beside
// NAME/<theirs> with the ratio of their times. With --benchmark_repetitions the median stands
// for a benchmark.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    enum TClock { RealTime, CpuTime };

    TRatioReporter(std::string title, std::string ours, std::string theirs, TClock clock)
        : FTitle(std::move(title)), FOurs(std::move(ours)), FTheirs(std::move(theirs)),
          FClock(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            const double time =
                FClock == RealTime ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                FTimes[name] = time;
            else if (run.run_type == Run::RT_Iteration && !FTimes.contains(name))
                FTimes[name] = time;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-36s %12s %12s %7s\n", FTitle.c_str(), FOurs.c_str(), FTheirs.c_str(),
                    "ratio");
        double worst = 0;
        for (const auto& [name, ours] : FTimes) {
            const std::string suffix = "/" + FOurs;
            if (!name.ends_with(suffix)) continue;
            const std::string base = name.substr(0, name.size() - suffix.size());
            const auto theirs = FTimes.find(base + "/" + FTheirs);
            if (theirs == FTimes.end()) continue;
            const double ratio = ours / theirs->second;
            worst = std::max(worst, ratio);
            std::printf("%-36s %12.1f %12.1f %7.2f\n", base.c_str(), ours, theirs->second, ratio);
        }
        std::printf("worst ratio %.2f (%s time per iteration, in the benchmarks' unit)\n", worst,
                    FClock == RealTime ? "real" : "CPU");
    }

private:
    std::string FTitle, FOurs, FTheirs;
    TClock FClock;
    std::map<std::string, double> FTimes;
};
