// SPDX-License-Identifier: GPL-3.0-or-later
// The aircraft file step: its backup made once, the two keys written into
// whatever file there is.
#include "tests/QuorvaneUpgrade2/UpgradeProcedureTest.h"

namespace quorvane::upgrade {
namespace {

// Runs the upgrade on a prepared simulator folder and reads back the first target's aircraft file
// and its backup. The tests put these two files, or the gauge, into a certain state and then call
// Run(). Together they pin two rules: a backup that is already there keeps its bytes, and the two
// keys end up in the aircraft file whatever it held before.
TEST_F(UpgradeProcedureTest, AircraftFileBackupIsMadeOnceAndKept) {
    InstallAll();
    WriteBytes(CfgBackup(0), "the aircraft file before the first upgrade");
    const Lines lines = Run();
    // The compared stretch is one line shorter than Upgraded(0), because the aircraft backup
    // exists already.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(Upgraded(0).size()) - 1),
              Concat(Start(0, false), BaseCheck(0, false), Lines{"Valid."}, MakeBackup(0),
                     Lines{"Creating the new gauge...", "Done."}, NewCheck(0),
                     Lines{"Successful.", "No panel update needed."}, Aircraft(0, false),
                     Lines{"Aircraft updated (ADF2 added)."}, Finished(0)));
    EXPECT_EQ(ReadBytes(CfgBackup(0)), "the aircraft file before the first upgrade");
    EXPECT_EQ(ReadBytes(Cfg(0)), kAircraftCfgUpdated);
}

TEST_F(UpgradeProcedureTest, AircraftFileWithoutTheSectionsGainsThem) {
    InstallAll();
    const std::string bare = "[General]\r\natc_model=TEST\r\n";
    WriteBytes(Cfg(0), bare);
    Run();
    EXPECT_EQ(ReadBytes(CfgBackup(0)), bare);
    const std::string updated = ReadBytes(Cfg(0));
    // Missing sections go behind the old text, whose bytes stay untouched.
    EXPECT_TRUE(updated.starts_with(bare)) << updated;
    EXPECT_EQ(ini::ReadString(Cfg(0), "electrical", "ELECTRIC_ALWAYS_AVAILABLE", "", 99), "0");
    EXPECT_EQ(ini::ReadString(Cfg(0), "Radios", "adf.2", "", 99), "1");
    EXPECT_LT(updated.find("[Electrical]"), updated.find("[Radios]"));
}

TEST_F(UpgradeProcedureTest, MissingAircraftFileWithABackupIsCreatedWithTheTwoKeys) {
    InstallAll();
    WriteBytes(CfgBackup(0), kAircraftCfg);
    stdfs::remove(Cfg(0));
    Run();
    EXPECT_TRUE(Procedure().Succeeded());
    const std::string created = ReadBytes(Cfg(0));
    // One '[' per section header: just the two new sections, so nothing was copied over from the
    // backup.
    EXPECT_EQ(std::count(created.begin(), created.end(), '['), 2) << created;
    EXPECT_EQ(ini::ReadString(Cfg(0), "Electrical", "electric_always_available", "", 99), "0");
    EXPECT_EQ(ini::ReadString(Cfg(0), "Radios", "Adf.2", "", 99), "1");
    EXPECT_EQ(ReadBytes(CfgBackup(0)), kAircraftCfg);
}

TEST_F(UpgradeProcedureTest, ALaterRunAfterARestoreWritesTheSameKeysAgain) {
    InstallAll();
    Run();
    const std::string afterFirst = ReadBytes(Cfg(0));
    // The user restored the Upgrade v1 gauge by hand (the backup stays).
    WriteBytes(Gauge(0), V1("Alpha_Gauge"));
    // The second run starts from a new host and a new procedure, so it can only learn of the first
    // run from the files on disk.
    m_host = FakeHost{};
    m_host.program = FakePatcher;
    m_procedure.reset();
    Run();
    EXPECT_EQ(ReadBytes(Cfg(0)), afterFirst);
    EXPECT_EQ(ReadBytes(CfgBackup(0)), kAircraftCfg);
    EXPECT_TRUE(Procedure().Succeeded());
}

}  // namespace
}  // namespace quorvane::upgrade
