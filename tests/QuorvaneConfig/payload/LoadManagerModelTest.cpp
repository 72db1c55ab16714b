// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/payload/LoadManagerModel.h"
#include "common/FileSystem.h"
#include "common/Ini.h"
#include "common/Paths.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::config {
namespace {

using quorvane::test::TempDir;

// The A320 has two possible aircraft files. This one comes first in AircraftFiles(), and the model
// takes the values it shows from it; a save goes to both where present.
constexpr const char* kA320Cfm = "SimObjects/Airplanes/Halvorn ZKT A320/Aircraft.cfg";
constexpr const char* kA320Iae = "SimObjects/Airplanes/Halvorn ZKT A320IAE/Aircraft.cfg";

// Puts the keys under the section header the payload code reads. Line ends are CRLF, and tests
// comparing whole files depend on that.
std::string Cfg(std::string_view body) { return "[WEIGHT_AND_BALANCE]\r\n" + std::string(body); }

TEST(LoadManagerModel, OpeningClampsToTheSliderRanges) {
    TempDir dir;
    // 20 business passengers, 150 economy, holds above 100 percent.
    dir.Write(kA320Cfm, Cfg("empty_weight=93500\r\nstation_load.4=3307\r\nstation_load.5=24802\r\n"
                            "station_load.2=10000\r\nstation_load.3=20000\r\n"));
    LoadManagerModel model(AircraftType::kA320, dir.Path());
    ASSERT_TRUE(model.Installed());
    model.Open();
    // ReadValues() keeps what the file said, while FirstPax() and the other getters give the
    // slider positions. That is why 20 and 12 stand side by side here, as do 133 and 100 percent.
    EXPECT_EQ(model.ReadValues().firstPax, 20);
    EXPECT_EQ(model.ReadValues().secondPax, 150);
    EXPECT_EQ(model.ReadValues().forwardPercent, 133);
    EXPECT_EQ(model.FirstPax(), 12u);
    EXPECT_EQ(model.SecondPax(), 138u);
    EXPECT_EQ(model.ForwardPercent(), 100u);
    EXPECT_EQ(model.AftPercent(), 100u);
    EXPECT_EQ(model.EmptyWeightKg(), 42412u);
    EXPECT_EQ(model.Figures().paxTotal, 11250u);
    // The sum of the kilogram figures: 42412 empty, 11250 for 150 passengers at 75 kg, and 7938
    // for the full holds make 61600.
    EXPECT_EQ(model.CurrentZeroFuelWeightKg(), 61600);

    // OK writes the clamped values.
    const PayloadSaveResult saved = model.SavePayload();
    EXPECT_TRUE(saved.Ok());
    // Reads the file back apart from the model, so the check covers what reached the disk and not
    // what the model remembers.
    const PayloadValues back = ReadPayload(dir / kA320Cfm, *FindCatalogueEntry(AircraftType::kA320));
    EXPECT_EQ(back.firstPax, 12);
    EXPECT_EQ(back.secondPax, 138);
    EXPECT_EQ(back.forwardPercent, 100);
    EXPECT_EQ(back.aftPercent, 100);
    EXPECT_NE(dir.Read(kA320Cfm).find("station_load.4=\"1984,   26.0, 0.0, 0.0, First\"\r\n"), std::string::npos);
}

TEST(LoadManagerModel, SlidersClampAndEveryChangeRecomputes) {
    TempDir dir;
    dir.Write("a318.cfg", Cfg("empty_weight=86650\r\n"));
    LoadManagerModel model(AircraftType::kA318, std::vector<std::string>{dir / "a318.cfg"});
    model.Open();
    EXPECT_EQ(model.EmptyWeightKg(), 39304u);
    // With no station loads in the file the payload is zero, and the zero fuel weight equals the
    // empty weight.
    EXPECT_EQ(model.CurrentZeroFuelWeightKg(), 39304);

    struct Move {
        void (LoadManagerModel::*set)(std::int64_t);
        std::int64_t value;
        std::uint32_t (LoadManagerModel::*get)() const;
        std::uint32_t expected;
    };
    // The moves run in order on one model, so the rows depend on each other: First is set to 8
    // again at the end because an earlier row took it to 0. The negative rows show that clamping
    // happens before the value becomes unsigned; a -1 converted first would be huge and end at 8
    // instead of 0.
    const Move moves[] = {
        {&LoadManagerModel::SetFirstPax, 8, &LoadManagerModel::FirstPax, 8},
        {&LoadManagerModel::SetFirstPax, 9, &LoadManagerModel::FirstPax, 8},
        {&LoadManagerModel::SetFirstPax, -1, &LoadManagerModel::FirstPax, 0},
        {&LoadManagerModel::SetSecondPax, 1000000000000, &LoadManagerModel::SecondPax, 99},
        {&LoadManagerModel::SetForwardPercent, 101, &LoadManagerModel::ForwardPercent, 100},
        {&LoadManagerModel::SetAftPercent, -2147483648LL, &LoadManagerModel::AftPercent, 0},
        {&LoadManagerModel::SetAftPercent, 50, &LoadManagerModel::AftPercent, 50},
        {&LoadManagerModel::SetForwardPercent, 50, &LoadManagerModel::ForwardPercent, 50},
        {&LoadManagerModel::SetFirstPax, 8, &LoadManagerModel::FirstPax, 8},
    };
    for (const Move& m : moves) {
        (model.*m.set)(m.value);
        EXPECT_EQ((model.*m.get)(), m.expected);
    }
    // 8 and 99 passengers, both holds at 50 percent.
    EXPECT_EQ(model.Figures().paxTotal, 8025u);
    EXPECT_EQ(model.Figures().cargoTotal, 1872u);
    // 39304 empty plus 8025 for 107 passengers at 75 kg plus 1872 of cargo.
    EXPECT_EQ(model.CurrentZeroFuelWeightKg(), 49201);
}

TEST(LoadManagerModel, UnitSwitchChangesOnlyTheWeights) {
    TempDir dir;
    dir.Write("a320.cfg", Cfg("empty_weight=93500\r\n"));
    LoadManagerModel model(AircraftType::kA320, std::vector<std::string>{dir / "a320.cfg"});
    model.Open();
    model.SetFirstPax(12);
    model.SetSecondPax(138);
    model.SetForwardPercent(100);
    model.SetAftPercent(100);
    // empty_weight present: 42412 kg.
    EXPECT_EQ(model.Figures().zeroFuelWeightShown, 61600u);
    model.SetUnit(WeightUnit::kPounds);
    EXPECT_EQ(model.UnitFactor(), kPoundDisplayFactor);
    // The same 12 passengers as before: 900 kg shown as 1984 lb. The counts and percentages do not
    // depend on the unit.
    EXPECT_EQ(model.Figures().firstWeight, 1984u);
    EXPECT_EQ(model.Figures().cargoTotal, 17500u);
    // One kilogram below the 61600 of the kilogram display, through rounding on the way over the
    // pound figures. A comparison of this weight is therefore exact only within the same unit.
    EXPECT_EQ(model.CurrentZeroFuelWeightKg(), 61599);
    model.SetUnit(WeightUnit::kKilograms);
    EXPECT_EQ(model.FirstPax(), 12u);
    EXPECT_EQ(model.SecondPax(), 138u);
    EXPECT_EQ(model.ForwardPercent(), 100u);
    EXPECT_EQ(model.AftPercent(), 100u);
    EXPECT_EQ(model.Figures().firstWeight, 900u);
    EXPECT_EQ(model.CurrentZeroFuelWeightKg(), 61600);

    // Opening again starts in kilograms.
    model.SetUnit(WeightUnit::kPounds);
    model.Open();
    EXPECT_EQ(model.Unit(), WeightUnit::kKilograms);
}

// Switching the unit there and back gives the same figures and the same
// zero fuel weight: they are recomputed from the kilograms, never converted.
TEST(LoadManagerModel, UnitRoundTripGivesBackEveryFigure) {
    struct Case {
        const char* emptyWeight;
        std::int64_t first, second, forward, aft;
    };
    // Empty and full aircraft, single passengers and single percents where rounding weighs most,
    // odd weights, and an empty weight just under 2147483648, the limit of a signed 32-bit number.
    const Case cases[] = {{"0", 0, 0, 0, 0},
                          {"1", 1, 0, 0, 1},
                          {"2", 0, 1, 1, 0},
                          {"441", 2, 3, 50, 49},
                          {"93500", 12, 138, 100, 100},
                          {"123456", 7, 61, 33, 1},
                          {"2000000000", 12, 138, 100, 100}};
    auto figures = [](const LoadManagerModel& m) { return std::pair{m.Figures(), m.CurrentZeroFuelWeightKg()}; };
    for (const Case& c : cases) {
        // Either unit serves as the starting point, since a rounding loss could show in one
        // direction and not in the other.
        for (const WeightUnit first : {WeightUnit::kKilograms, WeightUnit::kPounds}) {
            SCOPED_TRACE(std::string(c.emptyWeight) + (first == WeightUnit::kKilograms ? " from kg" : " from lb"));
            const WeightUnit other = first == WeightUnit::kKilograms ? WeightUnit::kPounds : WeightUnit::kKilograms;
            TempDir dir;
            dir.Write("a320.cfg", Cfg(std::string("empty_weight=") + c.emptyWeight + "\r\n"));
            LoadManagerModel model(AircraftType::kA320, std::vector<std::string>{dir / "a320.cfg"});
            model.Open();
            model.SetFirstPax(c.first);
            model.SetSecondPax(c.second);
            model.SetForwardPercent(c.forward);
            model.SetAftPercent(c.aft);
            model.SetUnit(first);
            const auto before = figures(model);
            // Several rounds, because an error that is lost in rounding the first time could add
            // up with repeated switching.
            for (int round = 0; round < 3; ++round) {
                model.SetUnit(other);
                model.SetUnit(first);
                EXPECT_EQ(figures(model), before) << "round " << round;
            }
        }
    }
}

TEST(LoadManagerModel, OkWithoutMovingRewritesTheValuesRead) {
    TempDir dir;
    dir.Write("a320.cfg",
              Cfg("station_load.4=1320\r\nstation_load.5=100\r\nstation_load.2=1\r\nstation_load.3=4000\r\n"));
    LoadManagerModel model(AircraftType::kA320, std::vector<std::string>{dir / "a320.cfg"});
    model.Open();
    ASSERT_TRUE(model.SavePayload().Ok());
    // Loads pass through whole passengers and whole percents, so they are not copied literally:
    // 100 becomes 165, the weight of one passenger, 1 becomes 0 and 4000 becomes 3999. The keys
    // keep the order of the file, and no missing key such as empty_weight is added.
    EXPECT_EQ(dir.Read("a320.cfg"), Cfg("station_load.4=\"1322,   26.0, 0.0, 0.0, First\"\r\n"
                                        "station_load.5=\"165,  0.0, 0.0, 0.0, Coach\"\r\n"
                                        "station_load.2=\"0,   16.0, 0.0, 0.0, Baggage\"\r\n"
                                        "station_load.3=\"3999,   0.0, 0.0, 0.0, Cargo\"\r\n"));
}

TEST(LoadManagerModel, WritesEveryPresentFileFirstThenSecond) {
    TempDir dir;
    dir.Write(kA320Cfm, Cfg(""));
    dir.Write(kA320Iae, Cfg(""));
    LoadManagerModel model(AircraftType::kA320, dir.Path());
    ASSERT_EQ(model.AircraftFiles().size(), 2u);
    model.Open();
    model.SetFirstPax(5);
    const PayloadSaveResult saved = model.SavePayload();
    EXPECT_TRUE(saved.Ok());
    EXPECT_EQ(saved.written, model.AircraftFiles());
    // Both files started out equal, so equal bytes afterwards show that the same values went into
    // each.
    EXPECT_EQ(dir.Read(kA320Cfm), dir.Read(kA320Iae));
    EXPECT_EQ(ReadPayload(dir / kA320Iae, *FindCatalogueEntry(AircraftType::kA320)).firstPax, 5);
}

TEST(LoadManagerModel, OnlyTheSecondFilePresent) {
    TempDir dir;
    dir.Write(kA320Iae, Cfg("empty_weight=90000\r\nstation_load.4=1322\r\n"));
    LoadManagerModel model(AircraftType::kA320, dir.Path());
    EXPECT_TRUE(model.Installed());
    model.Open();
    // The first file is read: every key is missing.
    EXPECT_EQ(model.EmptyWeightKg(), 42411u);
    EXPECT_EQ(model.FirstPax(), 0u);
    model.SetSecondPax(10);
    const PayloadSaveResult saved = model.SavePayload();
    ASSERT_EQ(saved.written.size(), 1u);
    EXPECT_EQ(saved.written[0], model.AircraftFiles()[1]);
    // Saving updates files that exist; it must not create one for a variant that is not installed.
    EXPECT_FALSE(fs::FileExists(dir / kA320Cfm));
    EXPECT_EQ(ReadPayload(dir / kA320Iae, *FindCatalogueEntry(AircraftType::kA320)).secondPax, 10);
}

TEST(LoadManagerModel, FileThatVanishesWhileOpenIsAFailureAndIsNotCreated) {
    TempDir dir;
    dir.Write(kA320Cfm, Cfg(""));
    dir.Write(kA320Iae, Cfg(""));
    LoadManagerModel model(AircraftType::kA320, dir.Path());
    model.Open();
    // Removed after Open(), when the model has already found both files. The save must then report
    // the second as failed instead of passing over it, and the first is still written.
    std::filesystem::remove_all(dir / "SimObjects/Airplanes/Halvorn ZKT A320IAE");
    model.SetFirstPax(3);
    const PayloadSaveResult saved = model.SavePayload();
    EXPECT_EQ(saved.written, std::vector<std::string>{model.AircraftFiles()[0]});
    EXPECT_EQ(saved.failed, std::vector<std::string>{model.AircraftFiles()[1]});
    EXPECT_FALSE(fs::FileExists(dir / kA320Iae));
}

// Opening, OK and the figures shown after it: the first file is read once to
// open and once to merge the save, the second once to merge, and the figures
// after the save come from the file as saved, the same as from the disk.
TEST(LoadManagerModel, OpenSaveAndReopenReadEachFileOncePerStep) {
    TempDir dir;
    dir.Write(kA320Cfm, Cfg("empty_weight=93500\r\nmax_gross_weight=170000\r\nstation_load.4=1322\r\n"));
    dir.Write(kA320Iae, Cfg("max_gross_weight=160000\r\n"));
    // The counter is asked by resolved path, so the names are resolved the same way before
    // counting.
    const std::string first = paths::Resolve(dir / kA320Cfm);
    const std::string second = paths::Resolve(dir / kA320Iae);
    // Counting starts after the files are written and before the model exists, so the installed
    // test in the constructor is covered too.
    test::ReadCounter reads;
    const auto expectReads = [&](int firstReads, int secondReads, const char* step) {
        EXPECT_EQ(reads.ReadsOf(first), firstReads) << step;
        EXPECT_EQ(reads.ReadsOf(second), secondReads) << step;
    };

    LoadManagerModel model(AircraftType::kA320, dir.Path());
    expectReads(0, 0, "installed test");
    model.Open();
    expectReads(1, 0, "open");
    // The first file has its own max_gross_weight, so the limits need nothing from the second,
    // whose read count stays at 0 on opening.
    EXPECT_TRUE(model.Limits().takeoffFromFile);
    model.SetFirstPax(7);
    model.SetAftPercent(40);
    std::optional<ini::Document> firstSaved;
    ASSERT_TRUE(model.SavePayload(&firstSaved).Ok());
    ASSERT_TRUE(firstSaved.has_value());
    expectReads(2, 1, "save");
    // The returned document must match the disk byte for byte, otherwise a model opened from it
    // could show other figures than one opened from the file.
    EXPECT_EQ(firstSaved->Bytes(), dir.Read(kA320Cfm));

    LoadManagerModel after(AircraftType::kA320, dir.Path());
    // Handing over the saved document replaces reading the first file, so the counts stay at 2 and
    // 1. The third model below reads from the disk and serves as the yardstick for the
    // comparisons.
    after.Open(&*firstSaved);
    expectReads(2, 1, "reopened from the file as saved");

    LoadManagerModel fromDisk(AircraftType::kA320, dir.Path());
    fromDisk.Open();
    expectReads(3, 1, "reopened from the disk");
    EXPECT_EQ(after.FirstPax(), 7u);
    EXPECT_EQ(after.AftPercent(), fromDisk.AftPercent());
    EXPECT_EQ(after.ReadValues().emptyWeightKg, fromDisk.ReadValues().emptyWeightKg);
    EXPECT_EQ(after.Figures().zeroFuelWeightShown, fromDisk.Figures().zeroFuelWeightShown);
    EXPECT_EQ(after.Limits().maxTakeoffWeightKg, fromDisk.Limits().maxTakeoffWeightKg);
    EXPECT_EQ(after.ZeroFuelWeightLimitText(), fromDisk.ZeroFuelWeightLimitText());
}

// Without the first file, its absence costs no read; the limits and the save
// read the second once each, and there is no first file as saved.
TEST(LoadManagerModel, AbsentFirstFileIsNotReadAndTheSecondOncePerStep) {
    TempDir dir;
    dir.Write(kA320Iae, Cfg("max_gross_weight=160000\r\n"));
    const std::string second = paths::Resolve(dir / kA320Iae);
    test::ReadCounter reads;
    LoadManagerModel model(AircraftType::kA320, dir.Path());
    model.Open();
    // The one read is for the limits, which fall back to the max_gross_weight of the second file
    // when the first is absent.
    EXPECT_EQ(reads.ReadsOf(second), 1);
    // A single entry means that no other path was read, not even an attempt on the missing first
    // file.
    EXPECT_EQ(reads.reads.size(), 1u);
    std::optional<ini::Document> firstSaved;
    ASSERT_TRUE(model.SavePayload(&firstSaved).Ok());
    EXPECT_FALSE(firstSaved.has_value());
    EXPECT_EQ(reads.ReadsOf(second), 2);
}

TEST(LoadManagerModel, InstalledTestAndLetterCase) {
    TempDir dir;
    EXPECT_FALSE(LoadManagerModel(AircraftType::kA318, dir.Path()).Installed());
    // A folder without its aircraft file does not count.
    dir.MakeDir("SimObjects/Airplanes/Halvorn ZKT A318");
    EXPECT_FALSE(LoadManagerModel(AircraftType::kA318, dir.Path()).Installed());
    TempDir other;
    // The path is all lower case, unlike the catalogue's spelling. On a file system that tells
    // case apart, the model has to match the names itself to find it.
    other.Write("simobjects/airplanes/halvorn zkt a319cj/aircraft.cfg", Cfg("station_load.4=165\r\n"));
    LoadManagerModel acj(AircraftType::kACJ, other.Path());
    EXPECT_TRUE(acj.Installed());
    ASSERT_EQ(acj.AircraftFiles().size(), 1u);
    acj.Open();
    // 165 is the load of one person, and for this type the first station is labelled as crew.
    EXPECT_EQ(acj.FirstPax(), 1u);
    EXPECT_EQ(acj.Aircraft()->firstStationLabel, "Crew");
}

TEST(LoadManagerModel, FailedWriteIsReportedWithItsFile) {
    TempDir dir;
    const std::string original = Cfg("station_load.4=1322\r\n");
    dir.Write(kA320Cfm, original);
    dir.Write(kA320Iae, original);
    const std::string cfm = dir / kA320Cfm;
    // Readable but not writable, so Open() succeeds and the failure comes up only on saving.
    ASSERT_EQ(::chmod(cfm.c_str(), 0444), 0);
    LoadManagerModel model(AircraftType::kA320, dir.Path());
    model.Open();
    model.SetFirstPax(12);
    const PayloadSaveResult saved = model.SavePayload();
    EXPECT_FALSE(saved.Ok());
    EXPECT_EQ(saved.failed, std::vector<std::string>{model.AircraftFiles()[0]});
    // The first file fails and the second is still written: one failure does not end the save, and
    // the result names each file on its own side.
    EXPECT_EQ(saved.written, std::vector<std::string>{model.AircraftFiles()[1]});
    // The failed file keeps its old content in full, with no half-written state.
    EXPECT_EQ(dir.Read(kA320Cfm), original);
    EXPECT_EQ(ReadPayload(dir / kA320Iae, *FindCatalogueEntry(AircraftType::kA320)).firstPax, 12);
}

TEST(LoadManagerModel, NoTypeGivesAnEmptyModel) {
    // Without a type there is no catalogue entry, so Aircraft() is null. Opening, moving a slider
    // and saving must still work: the 5 ends at 0 and the save has no file to write.
    LoadManagerModel model(AircraftType::kNone, std::vector<std::string>{});
    model.Open();
    model.SetFirstPax(5);
    EXPECT_EQ(model.Aircraft(), nullptr);
    EXPECT_FALSE(model.Installed());
    EXPECT_EQ(model.FirstPax(), 0u);
    EXPECT_TRUE(model.SavePayload().written.empty());
}

}  // namespace
}  // namespace quorvane::config
