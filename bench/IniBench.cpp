// SPDX-License-Identifier: GPL-3.0-or-later
// INI reads and writes against their floor: one read of the file and a durable
// rewrite of its bytes (temporary file, fsync, rename), measured in the same
// run. The counters cpu_x and wall_x are the ratios to that floor (the saves
// run several times: median, min and max of them); MB/s the read speed.
#include "QuorvaneConfig/keys/CommandTable.h"
#include "QuorvaneConfig/options/PreferencesFile.h"
#include "QuorvaneConfig/payload/LoadManagerModel.h"
#include "bench/BenchFolder.h"
#include "common/FileSystem.h"
#include "common/Ini.h"

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace quorvane;

double Seconds(clockid_t clock) {
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Cost {
    double cpuSeconds = 0;
    double wallSeconds = 0;
};

using bench::BenchFolder;

// An aircraft-file-like text of about the given size: sections of twelve
// entries, the entry looked for in the last section.
std::string IniText(std::size_t bytes) {
    std::string text = "[fltsim.0]\r\ntitle=Halvorn ZKT A320\r\n\r\n";
    for (int section = 0; text.size() + 400 < bytes; ++section) {
        text += "[SECTION_" + std::to_string(section) + "]\r\n";
        for (int key = 0; key < 12; ++key)
            text += "key_" + std::to_string(key) + "=" + std::to_string(section * key) + ", 0.0, 0.0\r\n";
        text += "\r\n";
    }
    text += "[WEIGHT_AND_BALANCE]\r\nempty_weight=93500\r\nstation_load.4=0\r\nstation_load.5=0\r\n";
    return text;
}

// The median cost of a step, run a number of times.
template <typename Step>
Cost MedianCost(int runCount, Step step) {
    std::vector<Cost> runs;
    for (int i = 0; i < runCount; ++i) {
        const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        const double wall = Seconds(CLOCK_MONOTONIC);
        step();
        runs.push_back({Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu, Seconds(CLOCK_MONOTONIC) - wall});
    }
    auto median = [&](double Cost::*field) {
        std::vector<double> values;
        for (const Cost& run : runs) values.push_back(run.*field);
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    return {median(&Cost::cpuSeconds), median(&Cost::wallSeconds)};
}

// Times the benchmark loop itself, for the ratios to the floor.
class LoopClock {
public:
    LoopClock() : m_cpu(Seconds(CLOCK_PROCESS_CPUTIME_ID)), m_wall(Seconds(CLOCK_MONOTONIC)) {}
    void Report(benchmark::State& state, const Cost& floor) const {
        const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        const double cpu = (Seconds(CLOCK_PROCESS_CPUTIME_ID) - m_cpu) / iterations;
        const double wall = (Seconds(CLOCK_MONOTONIC) - m_wall) / iterations;
        state.counters["cpu_x"] = floor.cpuSeconds > 0 ? cpu / floor.cpuSeconds : 0;
        state.counters["wall_x"] = floor.wallSeconds > 0 ? wall / floor.wallSeconds : 0;
    }

private:
    double m_cpu;
    double m_wall;
};

// Sums the cost of the step and of its floor taken in turns, so that both see
// the same load and the same state of the caches. Only the step counts in the
// benchmark's own time.
class TurnClock {
public:
    template <typename Work>
    void Step(Work work) {
        Add(m_step, work);
    }
    // What any update must do: read the file once and write it back durably
    // (the file at path holds the same bytes as the one the step updates).
    void Floor(benchmark::State& state, const std::string& path) {
        state.PauseTiming();
        Add(m_floor, [&] {
            const std::optional<std::string> bytes = fs::ReadFile(path);
            if (!bytes || !fs::ReplaceFile(path, *bytes)) std::abort();
        });
        state.ResumeTiming();
    }
    void Report(benchmark::State& state) const {
        state.counters["cpu_x"] = m_floor.cpuSeconds > 0 ? m_step.cpuSeconds / m_floor.cpuSeconds : 0;
        state.counters["wall_x"] = m_floor.wallSeconds > 0 ? m_step.wallSeconds / m_floor.wallSeconds : 0;
    }

private:
    template <typename Work>
    static void Add(Cost& sum, Work work) {
        const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        const double wall = Seconds(CLOCK_MONOTONIC);
        work();
        sum.cpuSeconds += Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
        sum.wallSeconds += Seconds(CLOCK_MONOTONIC) - wall;
    }
    Cost m_step;
    Cost m_floor;
};

// Several runs of a save, reported as their median and range.
void Repeated(benchmark::internal::Benchmark* bench) {
    bench->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

void IniSizes(benchmark::internal::Benchmark* bench) {
    for (std::int64_t size : {1 << 10, 100 << 10, 10 << 20}) bench->Arg(size);
}

// One key of the last section, file read included: linear in the file's size.
void BM_IniReadOneKey(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = folder.File("aircraft.cfg");
    const std::string text = IniText(static_cast<std::size_t>(state.range(0)));
    if (!fs::ReplaceFile(path, text)) std::abort();
    for (auto _ : state) {
        const std::int32_t value = ini::ReadInt(path, "WEIGHT_AND_BALANCE", "station_load.5", -1);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_IniReadOneKey)->Apply(IniSizes)->Unit(benchmark::kMicrosecond);

// One key written (a new value each time), against a durable rewrite.
void BM_IniWriteOneKey(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = folder.File("aircraft.cfg");
    const std::string text = IniText(static_cast<std::size_t>(state.range(0)));
    if (!fs::ReplaceFile(path, text)) std::abort();
    const std::string floorPath = folder.File("floor.cfg");
    if (!fs::ReplaceFile(floorPath, text)) std::abort();
    int value = 0;
    TurnClock turns;
    for (auto _ : state) {
        bool written = false;
        turns.Step([&] {
            written = ini::WriteString(path, "WEIGHT_AND_BALANCE", "station_load.5", std::to_string(++value % 1000));
        });
        if (!written) {
            state.SkipWithError("the key could not be written");
            break;
        }
        turns.Floor(state, floorPath);
    }
    turns.Report(state);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_IniWriteOneKey)->Apply(IniSizes)->Apply(Repeated)->Unit(benchmark::kMicrosecond);

// The key assignments' save: 182 entries into Prefs.cfg, one save.
void BM_PrefsKeySave(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = folder.File("Prefs.cfg");
    const config::PreferencesFile prefs(path);
    config::CommandTable slots = config::DefaultCommandTable();
    if (!prefs.WriteKeys(slots)) std::abort();
    const std::string floorPath = folder.File("floor.cfg");
    if (!fs::ReplaceFile(floorPath, fs::ReadFile(path).value_or(""))) std::abort();
    std::int32_t round = 0;
    TurnClock turns;
    for (auto _ : state) {
        // Every slot changes, so that every entry is really rewritten.
        ++round;
        for (auto& slot : slots) slot.key = (slot.key + round) % 256;
        bool saved = false;
        turns.Step([&] { saved = prefs.WriteKeys(slots); });
        if (!saved) {
            state.SkipWithError("the keys could not be saved");
            break;
        }
        turns.Floor(state, floorPath);
    }
    turns.Report(state);
}
BENCHMARK(BM_PrefsKeySave)->Apply(Repeated)->Unit(benchmark::kMicrosecond);

// payload set on a 50 MB aircraft file, as the command runs it (installed
// test, opening, a slider move, OK, the figures after the save), against one
// read of the same file.
void BM_PayloadSet50MB(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = folder.File("aircraft.cfg");
    const std::string text = IniText(std::size_t{50} << 20);
    if (!fs::ReplaceFile(path, text)) std::abort();
    const Cost floor = MedianCost(5, [&] { benchmark::DoNotOptimize(fs::ReadFile(path)); });
    std::int64_t passengers = 0;
    const LoopClock clock;
    for (auto _ : state) {
        config::LoadManagerModel model(config::AircraftType::kA320, std::vector<std::string>{path});
        model.Open();
        model.SetSecondPax(++passengers % 100);
        std::optional<ini::Document> saved;
        if (!model.SavePayload(&saved).Ok()) {
            state.SkipWithError("the payload could not be saved");
            break;
        }
        config::LoadManagerModel after(config::AircraftType::kA320, std::vector<std::string>{path});
        after.Open(saved ? &*saved : nullptr);
        benchmark::DoNotOptimize(after.Figures());
    }
    clock.Report(state, floor);
}
BENCHMARK(BM_PayloadSet50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
