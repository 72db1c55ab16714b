// SPDX-License-Identifier: GPL-3.0-or-later
// The run driven by ticks: one step per tick, and nothing from a tick that
// comes while a box is open or the patching program runs.
#include "tests/QuorvaneUpgrade2/UpgradeProcedureTest.h"

namespace quorvane::upgrade {
namespace {

// Drives the procedure one Tick at a time and checks the step, the target, the lines and the
// progress after it. Open shows the six intro lines, Start makes the run ready to tick, and a
// target takes steps 0 to 9, with an absent one jumping from 0 to 9. The fake host's callbacks
// tick again from inside an open box or a running program, where nothing may move. Progress is
// counted in steps over all targets, and each report is paired with a line count.
TEST_F(UpgradeProcedureTest, EachStepRunsOnATickOfItsOwn) {
    m_targets.resize(1);
    Install(0, V1(m_targets[0].gaugeName));
    UpgradeProcedure& p = Procedure();
    p.Open();
    p.Start();
    // Lines added by the ticks of steps 0 to 9 (step 9 also closes the run).
    const std::size_t perStep[] = {0, 0, 3, 3, 2, 2, 3, 1, 4, 2 + 3};
    for (int step = 0; step <= 9; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(p.Step(), step);
        const std::size_t before = m_host.lines.size();
        p.Tick();
        EXPECT_EQ(m_host.lines.size() - before, perStep[step]);
    }
    EXPECT_EQ(p.CurrentState(), UpgradeProcedure::State::kFinished);
    EXPECT_EQ(m_host.runs.size(), 1u);
    // Nothing happens after the end.
    p.Tick();
    p.Start();
    p.Tick();
    // Six intro lines plus the 23 of the table: 3+3+2+2+3+1+4+5.
    EXPECT_EQ(m_host.lines.size(), 6 + 23u);
}

TEST_F(UpgradeProcedureTest, AbsentTargetsAddTwoLinesInTwoTicks) {
    Install(1, V1("Shared_Gauge"));
    UpgradeProcedure& p = Procedure();
    p.Open();
    p.Start();
    p.Tick();
    EXPECT_EQ(p.Step(), 9);
    p.Tick();
    EXPECT_EQ(p.TargetIndex(), 1);
    EXPECT_EQ(p.Step(), 0);
    EXPECT_EQ(Lines(m_host.lines.begin() + 6, m_host.lines.end()), Absent(0));
    // The absent targets take 2 ticks each and the installed one 10, so the run needs 16 in all;
    // the bound of 100 turns a stuck run into a failure instead of a hang.
    for (int i = 0; p.CurrentState() == UpgradeProcedure::State::kRunning && i < 100; ++i) p.Tick();
    EXPECT_EQ(Lines(m_host.lines.begin() + 6, m_host.lines.end()),
              Concat(Absent(0), Upgraded(1), Absent(2), Absent(3), Closing(true)));
    EXPECT_FALSE(stdfs::exists(m_dir / "Aircraft/Halvorn Alpha"));
}

TEST_F(UpgradeProcedureTest, TicksFromInsideABoxOrTheProgramRunNothing) {
    InstallAll();
    // The first line of a patch file must be the digest of its source gauge. "garbage" never
    // matches, so the fake patcher writes a broken gauge and the signature check opens a box.
    WriteBytes(Patch(0), "garbage\npatch");  // a box in step 6
    // Stays 0 unless the box callback runs, so the check after the run proves that a box was
    // opened.
    std::size_t linesAtBox = 0;
    m_host.whileBoxOpen = [&] {
        linesAtBox = m_host.lines.size();
        const int step = Procedure().Step();
        for (int i = 0; i < 5; ++i) Procedure().Tick();
        EXPECT_EQ(m_host.lines.size(), linesAtBox);
        EXPECT_EQ(Procedure().Step(), step);
        EXPECT_EQ(step, UpgradeProcedure::kStepStopped);
    };
    m_host.whileProgramRuns = [&] {
        const std::size_t before = m_host.lines.size();
        for (int i = 0; i < 5; ++i) Procedure().Tick();
        EXPECT_EQ(m_host.lines.size(), before);
        EXPECT_EQ(m_host.lines.back(), "Creating the new gauge...");
        // The step has already moved on to 6 while the tick of step 5 is still inside the program.
        EXPECT_EQ(Procedure().Step(), 6);
    };
    const Lines lines = Run();
    EXPECT_GT(linesAtBox, 0u);
    EXPECT_EQ(lines, Concat(Generated(),
                            Lines{"Faulty generated gauge deleted.", "Restoring the backup gauge...",
                                  "Gauge restore completed."},
                            Fatal(0), Upgraded(1), Upgraded(2), Upgraded(3), Closing(false)));
}

TEST_F(UpgradeProcedureTest, ProgressCountsTargetsAndStepsAndIsFullAtTheClosingLines) {
    Install(1, V1("Shared_Gauge"));
    Run();
    const auto& reports = m_host.progress;
    ASSERT_GE(reports.size(), 3u);
    // START: target 1 of 4, nothing done; an absent target is done in two ticks.
    const auto at = [&](std::size_t i) {
        const UpgradeProgress& p = reports[i].first;
        return std::vector<int>{p.target, p.targetCount, p.stepsDone, p.totalSteps};
    };
    EXPECT_EQ(at(0), (std::vector<int>{1, 4, 0, 40}));
    // Four targets of ten steps make 40. The first target is absent and jumps to step 9, so 9
    // steps count as done; its last tick brings the count to 10 and moves on to target 2.
    EXPECT_EQ(at(1), (std::vector<int>{1, 4, 9, 40}));
    EXPECT_EQ(at(2), (std::vector<int>{2, 4, 10, 40}));
    EXPECT_EQ(at(3), (std::vector<int>{2, 4, 11, 40}));
    for (std::size_t i = 1; i < reports.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(reports[i].first.stepsDone, reports[i - 1].first.stepsDone);
        EXPECT_GE(reports[i].first.target, reports[i - 1].first.target);
    }
    // Full before the closing lines, and nothing after them.
    EXPECT_EQ(at(reports.size() - 1), (std::vector<int>{4, 4, 40, 40}));
    // The line count stored with the last report leaves out exactly the closing lines, so the
    // report came before them.
    EXPECT_EQ(reports.back().second, m_host.lines.size() - Closing(true).size());
    EXPECT_EQ(ProgressText(reports.back().first), "Target 4 of 4");
    EXPECT_EQ(ProgressText(reports[2].first), "Target 2 of 4");
}

TEST_F(UpgradeProcedureTest, ProgressIsFullWhenTheLastTargetFails) {
    InstallAll();
    WriteBytes(Gauge(3), "not the night gauge");
    Run();
    ASSERT_FALSE(m_host.progress.empty());
    // The last target stops at its base check, yet the steps it skipped count as done.
    EXPECT_EQ(m_host.progress.back().first.stepsDone, 40);
    EXPECT_EQ(m_host.progress.back().second, m_host.lines.size() - Closing(false).size());
}

}  // namespace
}  // namespace quorvane::upgrade
