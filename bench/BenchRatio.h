#pragma once

// Ours against the plain tool in one run: every benchmark named
// "<name>/ours" that has a "<name>/plain" beside it gets a line after the
// table, "ratio <name> ours/plain X.XXx", with the ratio of their times
// (CPU time, which other work on the machine disturbs less than wall time;
// the wall ratio follows). A benchmark registered several times, taking
// turns with its plain side, has one time per turn: the median of that
// turn's runs (--benchmark_repetitions), whether the runs or only their
// aggregates are reported. The k-th turn of ours is set against the k-th
// of the plain tool (neighbours in time), and the line gives the median of
// those per-turn ratios with their min and max. A benchmark whose work
// runs in another process (a plain tool started as a program) gives that
// work's CPU seconds per iteration in the counter "cpu_s", which then
// stands for its CPU time. Benchmarks that measure on their own (child
// processes, memory) print their lines with PrintRatioLine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench
{
// The median of values (0 for none).
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The ratios of the k-th value of ours to the k-th plain one.
inline std::vector<double> TurnRatios(const std::vector<double>& ours, const std::vector<double>& plain)
{
    std::vector<double> ratios;
    for (size_t k = 0; k < std::min(ours.size(), plain.size()); ++k)
        if (plain[k] > 0)
            ratios.push_back(ours[k] / plain[k]);
    return ratios;
}

// One ratio line from each side's value per turn, in the order they ran:
// the median of the per-turn ratios, their min and max, and each side's
// median value (scaled by scale, in unit). what names the measure ("CPU").
// Nothing is printed without a pair of turns.
inline void PrintRatioLine(const std::string& name, const std::vector<double>& ours, const std::vector<double>& plain,
                           const char* what, double scale, const char* unit, const std::string& extra = {})
{
    const std::vector<double> ratios = TurnRatios(ours, plain);
    if (ratios.empty())
        return;
    const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("ratio %-40s ours/plain %.2fx (%s; median of %zu turn%s, min %.2fx, max %.2fx; %.4g %s / %.4g %s, "
                "medians%s)\n",
                name.c_str(), Median(ratios), what, ratios.size(), ratios.size() == 1 ? "" : "s", *least, *most,
                Median(ours) * scale, unit, Median(plain) * scale, unit, extra.c_str());
}

class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    // Each call brings the runs of one turn of one benchmark, with their
    // aggregates if repeated (or only those).
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        std::map<std::string, STurn> turns;
        for (const Run& run : runs)
        {
            if (run.error_occurred)
                continue;
            STurn& turn = turns[run.run_name.function_name];
            turn.unit = benchmark::GetTimeUnitString(run.time_unit);
            if (run.run_type == Run::RT_Iteration)
            {
                turn.cpuRuns.push_back(CpuTime(run));
                turn.wallRuns.push_back(run.GetAdjustedRealTime());
            }
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            {
                turn.cpuMedian = CpuTime(run);
                turn.wallMedian = run.GetAdjustedRealTime();
            }
        }
        for (const auto& [name, turn] : turns)
        {
            const bool runs = !turn.cpuRuns.empty();
            if (!runs && turn.cpuMedian < 0)
                continue;
            STimes& times = m_times[name];
            times.cpu.push_back(runs ? Median(turn.cpuRuns) : turn.cpuMedian);
            times.wall.push_back(runs ? Median(turn.wallRuns) : turn.wallMedian);
            times.unit = turn.unit;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // The table's last colour reset stands at the start of the next
        // line: the ratio lines begin on one of their own.
        std::printf("\n");
        const std::string ours = "/ours";
        for (const auto& [name, times] : m_times)
        {
            if (name.size() <= ours.size() || name.compare(name.size() - ours.size(), ours.size(), ours) != 0)
                continue;
            std::string base = name.substr(0, name.size() - ours.size());
            auto plain = m_times.find(base + "/plain");
            if (plain == m_times.end())
                continue;
            const std::vector<double> wallRatios = TurnRatios(times.wall, plain->second.wall);
            char wall[64];
            std::snprintf(wall, sizeof wall, "; wall %.2fx", Median(wallRatios));
            PrintRatioLine(base, times.cpu, plain->second.cpu, "CPU", 1, times.unit.c_str(),
                           wallRatios.empty() ? std::string() : wall);
        }
        std::fflush(stdout);
    }

private:
    struct STurn
    {
        std::vector<double> cpuRuns;
        std::vector<double> wallRuns;
        double cpuMedian = -1;
        double wallMedian = -1;
        std::string unit;
    };
    // A value per turn, in the order they ran.
    struct STimes
    {
        std::vector<double> cpu;
        std::vector<double> wall;
        std::string unit;
    };

    // In the run's time unit, as GetAdjustedCPUTime.
    static double CpuTime(const Run& run)
    {
        const auto counted = run.counters.find("cpu_s");
        if (counted == run.counters.end())
            return run.GetAdjustedCPUTime();
        return counted->second.value * benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    std::map<std::string, STimes> m_times;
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
