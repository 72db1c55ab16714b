// SPDX-License-Identifier: GPL-3.0-or-later
// A run over every kind of target: each upgraded, each left alone when it
// already is, backups found and made, folders in any letter case.
#include "tests/QuorvaneUpgrade2/UpgradeProcedureTest.h"

namespace quorvane::upgrade {
namespace {

TEST_F(UpgradeProcedureTest, FullRunUpgradesEveryTarget) {
    InstallAll();
    const Lines lines = Run();
    EXPECT_EQ(lines, Concat(Upgraded(0), Upgraded(1), Upgraded(2), Upgraded(3), Closing(true)));
    EXPECT_TRUE(Procedure().Succeeded());
    EXPECT_TRUE(m_host.boxes.empty());

    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ReadBytes(Gauge(i)), V2(m_targets[i].gaugeName));
        EXPECT_EQ(ReadBytes(Backup(i)), V1(m_targets[i].gaugeName));
        const Lines argv{m_dir / "QuorvaneUpgrade/patch.bin", "-d", "-f", "-s", Backup(i), Patch(i), Gauge(i)};
        EXPECT_EQ(m_host.runs[i], argv);
        if (m_targets[i].standaloneGauge) continue;
        EXPECT_EQ(ReadBytes(CfgBackup(i)), kAircraftCfg);
        EXPECT_EQ(ReadBytes(Cfg(i)), kAircraftCfgUpdated);
    }
    // The sound comes after the run has ended and before the closing lines.
    const auto ended = std::find(m_host.events.begin(), m_host.events.end(), "ended");
    ASSERT_NE(ended, m_host.events.end());
    EXPECT_EQ(*(ended + 1), "sound");
    EXPECT_EQ(*(ended + 2), "line  ");
    EXPECT_EQ(std::count(m_host.events.begin(), m_host.events.end(), "sound"), 1);
    // The log holds every line, CR LF ended.
    EXPECT_EQ(SplitLines(Log(), "\r\n"), m_host.lines);
    EXPECT_TRUE(Log().ends_with("Press 'End' to exit.\r\n"));
}

TEST_F(UpgradeProcedureTest, AlreadyUpgradedGaugeIsLeftAloneWithItsAircraftFile) {
    Install(0, V2("Alpha_Gauge"));
    WriteBytes(Cfg(0), kAircraftCfgUpdated);  // an upgrade that finished
    Install(3, V2("Night_Gauge"));
    UpgradeProcedure& p = Procedure();
    p.Open();
    p.Start();
    p.Tick();
    p.Tick();
    EXPECT_EQ(p.Step(), 9);  // straight to the end of the target
    const Lines lines = Run();
    const Lines already{"Upgrade v2 already installed."};
    EXPECT_EQ(lines, Concat(already, Finished(0), Absent(1), Absent(2), already, Finished(3), Closing(true)));
    EXPECT_FALSE(stdfs::exists(Backup(0)));
    EXPECT_FALSE(stdfs::exists(CfgBackup(0)));
    EXPECT_EQ(ReadBytes(Cfg(0)), kAircraftCfgUpdated);
    EXPECT_TRUE(m_host.runs.empty());
}

TEST_F(UpgradeProcedureTest, LeftoverBackupIsTheSourceAndIsNeverOverwritten) {
    InstallAll();
    // An earlier run left the Upgrade v1 backup; the installed gauge holds anything.
    WriteBytes(Backup(0), V1("Alpha_Gauge"));
    WriteBytes(Gauge(0), "half-written gauge");
    const Lines lines = Run();
    EXPECT_EQ(lines, Concat(Start(0, true), BaseCheck(0, true), Lines{"Valid.", "Creating the new gauge...", "Done."},
                            NewCheck(0), Lines{"Successful.", "No panel update needed."}, Aircraft(0, true),
                            Lines{"Aircraft updated (ADF2 added)."}, Finished(0), Upgraded(1), Upgraded(2), Upgraded(3),
                            Closing(true)));
    EXPECT_EQ(m_host.runs[0][4], Backup(0));
    EXPECT_EQ(ReadBytes(Backup(0)), V1("Alpha_Gauge"));
    EXPECT_EQ(ReadBytes(Gauge(0)), V2("Alpha_Gauge"));
}

TEST_F(UpgradeProcedureTest, SharedGaugeIsUpgradedInEachFolderWithTheSamePatch) {
    InstallAll();
    Run();
    EXPECT_EQ(m_host.runs[1][5], m_host.runs[2][5]);
    EXPECT_NE(m_host.runs[1][6], m_host.runs[2][6]);
    EXPECT_EQ(ReadBytes(Gauge(1)), ReadBytes(Gauge(2)));
}

TEST_F(UpgradeProcedureTest, FoldersAndFilesAreFoundInAnyLetterCase) {
    m_targets.resize(1);
    WriteBytes(m_dir / "AIRCRAFT/halvorn alpha/Panel/alpha_gauge.GAU", V1("Alpha_Gauge"));
    WriteBytes(m_dir / "AIRCRAFT/halvorn alpha/Aircraft.CFG", kAircraftCfg);
    stdfs::rename(m_dir / "QuorvaneUpgrade", m_dir / "quorvaneupgrade");
    const Lines lines = Run();
    const std::string folder = m_dir / "AIRCRAFT/halvorn alpha";
    EXPECT_EQ(lines[4], folder + "/Panel/alpha_gauge.GAU");
    EXPECT_EQ(lines[7], "Copying " + folder + "/Panel/alpha_gauge.GAU to " + folder + "/Panel/Alpha_Gauge.upg1");
    EXPECT_EQ(m_host.runs[0][0], m_dir / "quorvaneupgrade/patch.bin");
    EXPECT_EQ(ReadBytes(folder + "/Panel/alpha_gauge.GAU"), V2("Alpha_Gauge"));
    EXPECT_EQ(ReadBytes(folder + "/Aircraft.CFG"), kAircraftCfgUpdated);
    EXPECT_TRUE(Procedure().Succeeded());
    // The log went into the existing installer folder.
    EXPECT_TRUE(stdfs::exists(m_dir / "quorvaneupgrade/Install_v2_Vol1.log"));
}

}  // namespace
}  // namespace quorvane::upgrade
