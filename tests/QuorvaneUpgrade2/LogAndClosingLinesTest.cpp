// SPDX-License-Identifier: GPL-3.0-or-later
// The intro and closing lines of a run and the log that holds them.
#include "tests/QuorvaneUpgrade2/UpgradeProcedureTest.h"

namespace quorvane::upgrade {
namespace {

TEST_F(UpgradeProcedureTest, OpeningShowsAndLogsTheSixIntroLines) {
    Procedure().Open();
    EXPECT_EQ(m_host.lines, test::upgrade::kIntroLines);
    EXPECT_EQ(SplitLines(Log(), "\r\n"), test::upgrade::kIntroLines);
    EXPECT_EQ(Procedure().CurrentState(), UpgradeProcedure::State::kReady);
    // Ticks before START do nothing.
    Procedure().Tick();
    EXPECT_EQ(m_host.lines.size(), 6u);
}

TEST_F(UpgradeProcedureTest, NothingInstalledStillEndsWithTheSuccessLine) {
    EXPECT_EQ(Run(), Concat(Absent(0), Absent(1), Absent(2), Absent(3), Closing(true)));
    EXPECT_TRUE(m_host.runs.empty());
}

TEST_F(UpgradeProcedureTest, WithoutTheInstallerFolderLinesStillShowAndTheLogIsTriedAgain) {
    stdfs::remove_all(m_dir / "QuorvaneUpgrade");
    UpgradeProcedure& p = Procedure();
    p.Open();
    EXPECT_EQ(m_host.lines.size(), 6u);
    EXPECT_TRUE(m_host.boxes.empty());
    m_dir.MakeDir("QuorvaneUpgrade");
    p.Start();
    p.Tick();
    // The intro lines were dropped; the next lines reach the log.
    EXPECT_EQ(SplitLines(Log(), "\r\n"), Absent(0));
}

TEST_F(UpgradeProcedureTest, EachRunRewritesTheLog) {
    m_dir.Write("QuorvaneUpgrade/Install_v2_Vol1.log", std::string(100000, 'x'));
    Run();
    EXPECT_EQ(SplitLines(Log(), "\r\n"), m_host.lines);
}

TEST_F(UpgradeProcedureTest, EmptyTableEndsAtOnce) {
    m_targets.clear();
    EXPECT_EQ(Run(), Closing(true));
}

}  // namespace
}  // namespace quorvane::upgrade
