// SPDX-License-Identifier: GPL-3.0-or-later
// A run of the upgrade or of the restore killed, or failing, at any of its
// steps and file operations: the next run ends in the state of a run that was
// never interrupted (the same files with the same digests, no temporary file,
// the same verdict).
#include "QuorvaneUpgrade2/UpgradeRestore.h"
#include "tests/QuorvaneUpgrade2/Interruption.h"
#include "tests/QuorvaneUpgrade2/UpgradeProcedureTest.h"

namespace quorvane::upgrade {
namespace {

using test::upgrade::FolderState;
using test::upgrade::Interruption;
using test::upgrade::InterruptionPoints;
using test::upgrade::RunInterrupted;

const std::string kLogName = "Install_v2_Vol1.log";

class InterruptedRunTest : public UpgradeProcedureTest {
protected:
    // An aircraft and a stand-alone gauge: every kind of step, and fewer points to walk.
    InterruptedRunTest() {
        m_targets = {m_targets[0], m_targets[3]};
        Reset();
    }

    struct Outcome {
        std::map<std::string, std::string> files;
        bool success = false;
        std::string verdict;  // the closing line
    };

    Outcome Current(bool success) const {
        const auto& lines = m_host.lines;
        return {FolderState(Root(), kLogName), success, lines.size() >= 2 ? lines[lines.size() - 2] : ""};
    }
    Outcome Upgrade() {
        m_host = FakeHost{};
        m_host.program = FakePatcher;
        m_procedure.reset();
        Run();
        return Current(Procedure().Succeeded());
    }
    Outcome Restore() {
        m_host = FakeHost{};
        UpgradeRestore restore(Root(), m_host, m_targets);
        const bool success = restore.Run();
        // The restore's last line is its verdict; keep the same position as the upgrade's.
        m_host.lines.emplace_back();
        return Current(success);
    }

    // The upgrade in the child, through the points.
    void UpgradeThrough(InterruptionPoints& points) {
        FakeHost host;
        host.program = [&points](const std::vector<std::string>& argv) {
            return points.RunProgram([&argv] { return FakePatcher(argv); },
                                     [&argv] { WriteBytes(argv[6], "GAUGE half written"); });
        };
        UpgradeProcedure procedure(Root(), host, m_targets);
        procedure.SetFileOperations(&points);
        procedure.Open();
        procedure.Start();
        for (int ticks = 0; procedure.CurrentState() == UpgradeProcedure::State::kRunning && ticks < 1000; ++ticks) {
            points.Between();
            procedure.Tick();
        }
        procedure.Finish();
    }
    void RestoreThrough(InterruptionPoints& points) {
        FakeHost host;
        UpgradeRestore restore(Root(), host, m_targets);
        restore.SetFileOperations(&points);
        restore.Run();
    }

    // Stops `run` at each of its points in turn, each time on the files that
    // `setup` makes, reruns with `rerun` and compares with `uninterrupted`.
    void EveryPoint(const std::function<void()>& setup, const std::function<void(InterruptionPoints&)>& run,
                    const std::function<Outcome()>& rerun, const Outcome& uninterrupted) {
        for (Interruption how : {Interruption::kKill, Interruption::kFail}) {
            int point = 1;
            for (;; ++point) {
                Reset();
                setup();
                if (!RunInterrupted(point, how, run)) break;
                SCOPED_TRACE(std::string(test::upgrade::Name(how)) + " at point " + std::to_string(point));
                const Outcome outcome = rerun();
                EXPECT_EQ(outcome.files, uninterrupted.files);
                EXPECT_EQ(outcome.success, uninterrupted.success);
                EXPECT_EQ(outcome.verdict, uninterrupted.verdict);
                if (HasFailure()) return;  // one case shown is enough
            }
            // Every target passes copies, the patching program and saves.
            EXPECT_GT(point, static_cast<int>(m_targets.size()) * 4) << test::upgrade::Name(how);
        }
    }
};

TEST_F(InterruptedRunTest, UpgradeStoppedAnywhereIsFinishedByTheNextRun) {
    const struct {
        const char* name;
        std::function<void()> setup;
    } cases[] = {
        {"every gauge upgraded", [this] { InstallAll(); }},
        // The generated gauge is faulty: deleted, and the backup moved back.
        {"a faulty generated gauge",
         [this] {
             InstallAll();
             WriteBytes(Patch(0), DigestText(V1("Alpha_Gauge")) + "\nnot the Upgrade v2 gauge");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.setup();
        const Outcome uninterrupted = Upgrade();
        EXPECT_EQ(uninterrupted.success, std::string(c.name) == "every gauge upgraded");
        EveryPoint(
            c.setup, [this](InterruptionPoints& points) { UpgradeThrough(points); }, [this] { return Upgrade(); },
            uninterrupted);
    }
}

TEST_F(InterruptedRunTest, RestoreStoppedAnywhereIsFinishedByTheNextRestore) {
    const auto upgraded = [this] {
        InstallAll();
        Upgrade();
    };
    upgraded();
    const Outcome uninterrupted = Restore();
    EXPECT_TRUE(uninterrupted.success);
    EveryPoint(
        upgraded, [this](InterruptionPoints& points) { RestoreThrough(points); }, [this] { return Restore(); },
        uninterrupted);
}

// The state the issue was found in: a run killed between deleting the faulty
// generated gauge and moving the backup back.
TEST_F(InterruptedRunTest, MissingGaugeWithItsUpgradeV1BackupIsRestoredFirst) {
    m_targets.resize(1);
    Install(0, V1("Alpha_Gauge"));
    WriteBytes(Patch(0), DigestText(V1("Alpha_Gauge")) + "\nnot the Upgrade v2 gauge");
    const Outcome uninterrupted = Upgrade();
    EXPECT_EQ(uninterrupted.verdict, kErrorsLine);

    stdfs::rename(Gauge(0), Backup(0));
    const Outcome rerun = Upgrade();
    EXPECT_EQ(rerun.files, uninterrupted.files);
    EXPECT_EQ(rerun.verdict, kErrorsLine);
    const Lines& lines = m_host.lines;
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(Lines(lines.begin() + 6, lines.begin() + 9),
              (Lines{"Restoring the backup gauge...", "Gauge restore completed.", Start(0, false)[0]}));

    // A backup that is not the Upgrade v1 gauge is left alone: the target is absent.
    Reset();
    WriteBytes(Backup(0), "something else");
    EXPECT_EQ(Run(), Concat(Absent(0), Closing(true)));
    EXPECT_EQ(ReadBytes(Backup(0)), "something else");

    // A backup that cannot be moved back fails the target and stays.
    Reset();
    WriteBytes(Backup(0), V1("Alpha_Gauge"));
    ::chmod(GaugeFolder(0).c_str(), 0555);
    Run();
    ::chmod(GaugeFolder(0).c_str(), 0755);
    EXPECT_EQ(m_host.boxes,
              (std::vector<std::pair<std::string, std::string>>{{"Error", "The backup gauge could not be restored"}}));
    EXPECT_EQ(ReadBytes(Backup(0)), V1("Alpha_Gauge"));
    EXPECT_FALSE(Procedure().Succeeded());
}

}  // namespace
}  // namespace quorvane::upgrade
