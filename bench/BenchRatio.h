#pragma once

// Ours against the plain tool in one run: every benchmark named
// "<name>/ours" that has a "<name>/plain" beside it gets a line after the
// table with the ratio of their times (CPU time, which other work on the
// machine disturbs less than wall time; both are printed). With
// --benchmark_repetitions the medians are compared.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace bench
{
class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.error_occurred)
                continue;
            STime& time = m_times[run.run_name.function_name];
            if (run.run_type == Run::RT_Iteration && !time.fromMedian)
                time = {run.GetAdjustedCPUTime(), run.GetAdjustedRealTime(), false};
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                time = {run.GetAdjustedCPUTime(), run.GetAdjustedRealTime(), true};
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const std::string ours = "/ours";
        for (const auto& [name, time] : m_times)
        {
            if (name.size() <= ours.size() || name.compare(name.size() - ours.size(), ours.size(), ours) != 0)
                continue;
            std::string base = name.substr(0, name.size() - ours.size());
            auto plain = m_times.find(base + "/plain");
            if (plain == m_times.end() || plain->second.cpu <= 0 || plain->second.wall <= 0)
                continue;
            std::printf("ratio %-40s ours/plain %.2fx (CPU), %.2fx (wall)%s\n", base.c_str(),
                        time.cpu / plain->second.cpu, time.wall / plain->second.wall,
                        time.fromMedian ? ", medians" : "");
        }
        std::fflush(stdout);
    }

private:
    struct STime
    {
        double cpu = 0;
        double wall = 0;
        bool fromMedian = false;
    };
    std::map<std::string, STime> m_times;
};

// Runs the benchmarks the command line names and prints the ratios.
inline int RunWithRatios(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
} // namespace bench
