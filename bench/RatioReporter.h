// SPDX-License-Identifier: MIT
#pragma once
// Console output as usual, then a table that sets each benchmark NAME/<ours> beside
// NAME/<theirs> with the ratio of their times (for several ours, one row for each). With
// --benchmark_repetitions the median stands for a benchmark. Where both count the pixels they write
// (a counter "pixels" per iteration), the table also gives the ratio of their times per pixel, and
// a second table the time per pixel of every benchmark that counts them.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    enum TClock { RealTime, CpuTime };

    // theirsOf names the benchmark set beside NAME/<ours>, given NAME; by default NAME/<theirs>.
    TRatioReporter(std::string title, std::string ours, std::string theirs, TClock clock,
                   std::function<std::string(const std::string&)> theirsOf = nullptr)
        : TRatioReporter(std::move(title), std::vector<std::string>{std::move(ours)},
                         std::move(theirs), clock, std::move(theirsOf)) {}
    TRatioReporter(std::string title, std::vector<std::string> ours, std::string theirs,
                   TClock clock, std::function<std::string(const std::string&)> theirsOf = nullptr)
        : FTitle(std::move(title)), FOurs(std::move(ours)), FTheirs(std::move(theirs)),
          FClock(clock), FTheirsOf(std::move(theirsOf)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            const double time =
                FClock == RealTime ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            const auto pixels = run.counters.find("pixels");
            const TTimes times{time, 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit),
                               pixels == run.counters.end() ? 0.0 : pixels->second.value};
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                FTimes[name] = times;
            else if (run.run_type == Run::RT_Iteration && !FTimes.contains(name))
                FTimes[name] = times;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const bool counted = std::any_of(FTimes.begin(), FTimes.end(),
                                         [](const auto& entry) { return entry.second.Pixels > 0; });
        double worst = 0;
        for (const std::string& label : FOurs) {
            std::printf("\n%-36s %12s %12s %7s %9s\n", FTitle.c_str(), label.c_str(),
                        FTheirs.c_str(), "ratio", counted ? "per pixel" : "");
            for (const auto& [name, ours] : FTimes) {
                const std::string suffix = "/" + label;
                if (!name.ends_with(suffix)) continue;
                const std::string base = name.substr(0, name.size() - suffix.size());
                const auto theirs =
                    FTimes.find(FTheirsOf ? FTheirsOf(base) : base + "/" + FTheirs);
                if (theirs == FTimes.end()) continue;
                const double ratio = ours.Time / theirs->second.Time;
                worst = std::max(worst, ratio);
                std::printf("%-36s %12.1f %12.1f %7.2f", base.c_str(), ours.Time,
                            theirs->second.Time, ratio);
                if (ours.Pixels > 0 && theirs->second.Pixels > 0)
                    std::printf(" %9.2f", ours.PerPixel() / theirs->second.PerPixel());
                std::printf("\n");
            }
        }
        std::printf("worst ratio %.2f (%s time per iteration, in the benchmarks' unit)\n", worst,
                    FClock == RealTime ? "real" : "CPU");

        if (counted) std::printf("\n%-36s %12s %12s\n", "time per pixel", "pixels", "ns");
        for (const auto& [name, times] : FTimes) {
            if (times.Pixels <= 0) continue;
            std::printf("%-36s %12.0f %12.4f\n", name.c_str(), times.Pixels, times.PerPixel());
        }
    }

private:
    struct TTimes {
        double Time = 0; // in the benchmark's unit
        double NanosPerUnit = 1;
        double Pixels = 0; // per iteration; 0 where not counted
        double PerPixel() const { return Time * NanosPerUnit / Pixels; } // ns
    };

    std::string FTitle;
    std::vector<std::string> FOurs;
    std::string FTheirs;
    TClock FClock;
    std::function<std::string(const std::string&)> FTheirsOf;
    std::map<std::string, TTimes> FTimes;
};
