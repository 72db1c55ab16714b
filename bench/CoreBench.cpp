// SPDX-License-Identifier: GPL-3.0-or-later
// One fuel plan and one payload save, the two costs a user waits for.
#include "QuorvaneConfig/fuel/FuelPlan.h"
#include "QuorvaneConfig/payload/PayloadFile.h"
#include "bench/BenchFolder.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace quorvane::config;

void BM_PlanFuel(benchmark::State& state) {
    FuelPlanInput input{AircraftType::kA320, 500, 33000, 50, 55000, 200, 5, 1000, 0, 0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(input);
        FuelPlan plan = PlanFuel(input);
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_PlanFuel);

// A temporary aircraft file of realistic size, removed afterwards.
class TempAircraftFile {
public:
    TempAircraftFile() : m_path(m_folder.File("aircraft.cfg")) {
        std::ofstream out(m_path, std::ios::binary);
        out << "[fltsim.0]\r\ntitle=Halvorn ZKT A320\r\n\r\n";
        for (int section = 0; section < 40; ++section) {
            out << "[SECTION_" << section << "]\r\n";
            for (int key = 0; key < 12; ++key) out << "key_" << key << "=" << section * key << ", 0.0, 0.0\r\n";
            out << "\r\n";
        }
        out << "[WEIGHT_AND_BALANCE]\r\nempty_weight=93500\r\nstation_load.4=0\r\nstation_load.5=0\r\n"
               "station_load.2=0\r\nstation_load.3=0\r\n";
    }
    const std::string& Path() const { return m_path; }

private:
    quorvane::bench::BenchFolder m_folder;
    std::string m_path;
};

void BM_WritePayload(benchmark::State& state) {
    TempAircraftFile file;
    std::uint32_t pax = 0;
    for (auto _ : state) {
        // A different payload each time, so that every save really writes.
        pax = (pax + 1) % 139;
        if (!WritePayload(file.Path(), 12, pax, 50, 50, 3402, 4536)) {
            state.SkipWithError("the payload could not be saved");
            break;
        }
    }
}
BENCHMARK(BM_WritePayload)->Unit(benchmark::kMicrosecond);

}  // namespace
