#pragma once

// Ours against the plain tool in one run: every benchmark named
// "<name>/ours" that has a "<name>/plain" beside it gets a line after the
// table with the ratio of their times (CPU time, which other work on the
// machine disturbs less than wall time; both are printed). With several
// runs of each (--benchmark_repetitions, or the same name registered more
// than once) the medians are compared, and a second line gives the spread:
// each side's quartiles, and the ratios of the k-th run of ours to the k-th
// run of the plain tool (neighbours in time when the two were registered
// taking turns). A benchmark whose work runs in another process (a plain
// tool started as a program) gives that work's CPU seconds per iteration in
// the counter "cpu_s", which then stands for its CPU time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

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
            if (run.run_type == Run::RT_Iteration)
            {
                time.cpuSamples.push_back(CpuTime(run));
                time.wallSamples.push_back(run.GetAdjustedRealTime());
                if (!time.fromMedian)
                {
                    time.cpu = Quartile(time.cpuSamples, 0.5);
                    time.wall = Quartile(time.wallSamples, 0.5);
                }
            }
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            {
                time.cpu = CpuTime(run);
                time.wall = run.GetAdjustedRealTime();
                time.fromMedian = true;
            }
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
                        time.fromMedian || time.cpuSamples.size() > 1 ? ", medians" : "");
            PrintSpread(time, plain->second);
        }
        std::fflush(stdout);
    }

private:
    struct STime
    {
        double cpu = 0;
        double wall = 0;
        bool fromMedian = false;
        std::vector<double> cpuSamples; // one per run, in the order they ran
        std::vector<double> wallSamples;
    };

    // In the run's time unit, as GetAdjustedCPUTime.
    static double CpuTime(const Run& run)
    {
        const auto counted = run.counters.find("cpu_s");
        if (counted == run.counters.end())
            return run.GetAdjustedCPUTime();
        return counted->second.value * benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    // The value a quarter (q = 0.25) or three quarters into the sorted samples.
    static double Quartile(std::vector<double> samples, double q)
    {
        std::sort(samples.begin(), samples.end());
        const double at = q * static_cast<double>(samples.size() - 1);
        const auto below = static_cast<std::size_t>(at);
        const std::size_t above = std::min(below + 1, samples.size() - 1);
        return samples[below] + (samples[above] - samples[below]) * (at - static_cast<double>(below));
    }

    static void PrintSpread(const STime& ours, const STime& plain)
    {
        const std::size_t pairs = std::min(ours.cpuSamples.size(), plain.cpuSamples.size());
        if (pairs < 4)
            return;
        std::vector<double> ratios;
        for (std::size_t k = 0; k < pairs; ++k)
        {
            if (plain.cpuSamples[k] > 0)
                ratios.push_back(ours.cpuSamples[k] / plain.cpuSamples[k]);
        }
        if (ratios.empty())
            return;
        std::printf("      CPU of %zu runs each, quartiles: ours %.4g-%.4g, plain %.4g-%.4g; "
                    "k-th run against k-th run: median %.2fx, quartiles %.2fx-%.2fx\n",
                    pairs, Quartile(ours.cpuSamples, 0.25), Quartile(ours.cpuSamples, 0.75),
                    Quartile(plain.cpuSamples, 0.25), Quartile(plain.cpuSamples, 0.75), Quartile(ratios, 0.5),
                    Quartile(ratios, 0.25), Quartile(ratios, 0.75));
    }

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
