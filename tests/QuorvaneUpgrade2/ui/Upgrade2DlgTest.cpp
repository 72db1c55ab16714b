// SPDX-License-Identifier: GPL-3.0-or-later
// The installer window on the offscreen platform: its controls and states,
// the refused close, and the run driven by its timer.
#include "QuorvaneUpgrade2/Digest.h"
#include "QuorvaneUpgrade2/UpgradeCheck.h"
#include "QuorvaneUpgrade2/UpgradeTargets.h"
#include "QuorvaneUpgrade2/ui/Upgrade2Dlg.h"
#include "common/discovery/RememberedChoice.h"
#include "common/ui/SimulatorChooser.h"
#include "tests/QuorvaneUpgrade2/UpgradeTestSupport.h"
#include "tests/support/Accessibility.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDialogDriver.h"
#include "tests/support/TabWalk.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::upgrade {
namespace {

using test::MessageRecorder;
using test::TempDir;
using test::upgrade::ReadBytes;
using test::upgrade::SplitLines;
using test::upgrade::WriteBytes;
namespace stdfs = std::filesystem;

// Drives the installer window as a user would, by mouse, keyboard and accessible actions, and
// checks its list, buttons, boxes and log. Open builds the window on a temporary folder and looks
// up the list and button that ListLines, WaitForEnd and TryToClose use, so one of these comes only
// after it or after the same steps done by hand. The run advances on a timer, so tests wait in
// WaitForEnd, which keeps events flowing until the button offers End. Message boxes land in
// m_recorder, whose onMessage hook lets a test act while a box is open.
const char* const kAbortText = "You can not exit now before the aircraft gauge has \nbeen upgraded to version 2.";

class Upgrade2DlgTest : public ::testing::Test {
protected:
    // The log is written into this folder as soon as a window opens, so it has to exist first.
    Upgrade2DlgTest() { m_dir.MakeDir("QuorvaneUpgrade"); }

    // One millisecond between steps keeps a run short; tests that act in the middle of a run pass
    // 5 to have more time.
    void Open(int intervalMs = 1) {
        m_window = std::make_unique<Upgrade2Dlg>(m_dir.Path(), nullptr, intervalMs);
        m_window->show();
        m_list = m_window->findChild<QListWidget*>("progressList");
        m_button = m_window->findChild<QPushButton*>("actionButton");
        ASSERT_NE(m_list, nullptr);
        ASSERT_NE(m_button, nullptr);
    }
    std::vector<std::string> ListLines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < m_list->count(); ++i) lines.push_back(m_list->item(i)->text().toStdString());
        return lines;
    }
    // Always the log of the fixture's own folder, even after the window has moved to another one.
    std::string Log() const { return ReadBytes(m_dir / "QuorvaneUpgrade/Install_v2_Vol1.log"); }
    // Waits (running the event loop) until the run has ended.
    bool WaitForEnd(int timeoutMs = 20000) {
        // The text changes from START to End only when the run is over, so it serves as the end
        // signal.
        return QTest::qWaitFor([&] { return m_button->text() == "End"; }, timeoutMs);
    }
    // Every way a user can try to close the window; each must show the ABORT box only.
    void TryToClose() {
        const std::size_t before = m_recorder.messages.size();
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        m_window->close();
        // Sent by hand so that its accepted flag can be read afterwards.
        QCloseEvent event;
        QApplication::sendEvent(m_window.get(), &event);
        EXPECT_FALSE(event.isAccepted());
        // Escape, close() and the bare close event must each give one box, hence three more than
        // before. Fatal, because the loop below reads exactly these messages.
        ASSERT_EQ(m_recorder.messages.size(), before + 3);
        for (std::size_t i = before; i < m_recorder.messages.size(); ++i) {
            EXPECT_EQ(m_recorder.messages[i].text.toStdString(), kAbortText);
            EXPECT_EQ(m_recorder.messages[i].caption, "ABORT");
            EXPECT_EQ(m_recorder.messages[i].icon, ui::MessageIcon::kExclamation);
            EXPECT_EQ(m_recorder.messages[i].parent, m_window.get());
        }
        EXPECT_TRUE(m_window->isVisible());
    }

    // Declared before the window, so it is destroyed after it: the folder and the recorder outlive
    // the window that uses them.
    TempDir m_dir;
    MessageRecorder m_recorder;
    std::unique_ptr<Upgrade2Dlg> m_window;
    // Both pointers belong to the window and are valid only while it lives.
    QListWidget* m_list = nullptr;
    QPushButton* m_button = nullptr;
};

using test::upgrade::kIntroLines;

TEST_F(Upgrade2DlgTest, OpensReadyWithItsControlsAndTheIntroLogged) {
    Open();
    EXPECT_EQ(m_window->windowTitle(), "Quorvane Upgrade v2 Installer");
    auto* intro = m_window->findChild<QLabel*>("introText");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->text(),
              "This application installs the Quorvane Upgrade v2 and upgrades all the aircrafts accordingly.");
    EXPECT_EQ(m_list->accessibleName(), "Progress lines");
    EXPECT_EQ(m_list->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_FALSE(m_list->isSortingEnabled());
    EXPECT_EQ(m_button->text(), "START");
    EXPECT_EQ(m_button->accessibleName(), "START");
    EXPECT_TRUE(m_button->isEnabled());
    // With neither default nor auto-default set, Enter pressed elsewhere in the dialog does not
    // start the upgrade.
    EXPECT_FALSE(m_button->isDefault());
    EXPECT_FALSE(m_button->autoDefault());
    EXPECT_EQ(ListLines(), kIntroLines);
    // Logged though START was never pressed, CR LF ended.
    EXPECT_EQ(Log(), [] {
        std::string text;
        for (const auto& line : kIntroLines) text += line + "\r\n";
        return text;
    }());
    // Closing is refused even before START.
    TryToClose();
    // Nothing runs before START.
    QTest::qWait(30);
    // The wait spans many ticks of the 1 ms timer, yet only the six intro lines are there.
    EXPECT_EQ(m_list->count(), 6);
}

TEST_F(Upgrade2DlgTest, ANewWindowRewritesTheLog) {
    // Far longer than the intro, so a log that was overwritten without being cut would still show
    // the old tail.
    m_dir.Write("QuorvaneUpgrade/Install_v2_Vol1.log", "an earlier run\r\n" + std::string(5000, 'x'));
    Open();
    EXPECT_EQ(SplitLines(Log(), "\r\n"), kIntroLines);
}

TEST_F(Upgrade2DlgTest, RunsWithStartDisabledThenOffersEndAndCloses) {
    Open(5);
    m_button->setFocus();
    QTest::mouseClick(m_button, Qt::LeftButton);
    // Read straight after the click, before the event loop gives the timer a turn: START is
    // disabled at once but keeps its text.
    EXPECT_FALSE(m_button->isEnabled());
    EXPECT_EQ(m_button->text(), "START");
    // The three boxes must not disturb the run, which still has to reach its normal end below.
    TryToClose();
    // A click on the disabled button does nothing.
    QTest::mouseClick(m_button, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(m_button->isEnabled());
    EXPECT_EQ(m_button->accessibleName(), "End");
    const std::vector<std::string> lines = ListLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{" ", "Installation of Upgrade v2 successfully completed !!",
                                        "Press 'End' to exit."}));
    // Nothing installed: two lines per target.
    EXPECT_EQ(lines.size(), 6 + 2 * UpgradeTargets().size() + 3);
    // The newest line is in view.
    const QRect last = m_list->visualItemRect(m_list->item(m_list->count() - 1));
    // The item's rectangle is in viewport coordinates, so its centre lies inside the viewport only
    // if the list has scrolled down to it.
    EXPECT_TRUE(m_list->viewport()->rect().contains(last.center()));
    // The finished run does not lift the refusal; End is the one way out.
    TryToClose();

    // Set up before the click, since the signal is sent while the click is handled.
    QSignalSpy finished(m_window.get(), &QDialog::finished);
    QTest::mouseClick(m_button, Qt::LeftButton);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(m_window->result(), QDialog::Accepted);
    // The lines were taken before closing, so this also shows that End adds nothing to the log.
    EXPECT_EQ(SplitLines(Log(), "\r\n"), lines);
}

TEST_F(Upgrade2DlgTest, ErrorBoxesUseTheStopIconAndTheRunGoesOn) {
    // Row 8 is the A318 Night Panel, a standalone gauge in Gauges. A file with the wrong content
    // counts as installed but fails its digest check.
    const UpgradeTarget& night = UpgradeTargets()[8];
    WriteBytes(m_dir / "Gauges/A318_Night.gau", "not the Upgrade v1 gauge");
    Open();
    std::size_t linesAtBox = 0;
    m_recorder.onMessage = [&](const ui::MessageRequest& request) {
        if (request.caption == "ABORT") return;
        // The timer keeps ticking while the box is open; it must change nothing.
        linesAtBox = static_cast<std::size_t>(m_list->count());
        // Lets the 1 ms timer tick many times while the box is still open; a step that ran then
        // would add lines to the list.
        QTest::qWait(30);
        EXPECT_EQ(static_cast<std::size_t>(m_list->count()), linesAtBox);
    };
    QTest::mouseClick(m_button, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd());
    // The nine other targets are not installed and are skipped without a box.
    ASSERT_EQ(m_recorder.messages.size(), 1u);
    EXPECT_EQ(m_recorder.messages[0].text.toStdString(),
              "The " + night.gaugeName + " gauge is not the right one.\nPlease install Upgrade v1 first.");
    EXPECT_EQ(m_recorder.messages[0].caption, "Failure");
    EXPECT_EQ(m_recorder.messages[0].icon, ui::MessageIcon::kError);
    // Proves that the hook ran; otherwise its check of the line count would never have been made.
    EXPECT_GT(linesAtBox, 0u);
    EXPECT_EQ(ListLines().back(), "Press 'End' to exit.");
    EXPECT_EQ(ListLines()[ListLines().size() - 2],
              "Errors occured, please see the log file: QuorvaneUpgrade/Install_v2_Vol1.log");
    // The box text has a bare "\n" between its sentences, which the log writes as CR LF.
    EXPECT_NE(
        Log().find("\r\nERROR: The A318_Night gauge is not the right one.\r\nPlease install Upgrade v1 first.\r\n"),
        std::string::npos);
}

TEST_F(Upgrade2DlgTest, WindowKeepsAnsweringWhileThePatchingProgramRuns) {
    // The demo package with a slow patching program, and only the A318 CFM installed.
    const std::string root = m_dir / "fs9";
    // The empty second argument asks for the package without the Upgrade v2 gauges.
    test::upgrade::MakeDemoPackage(root, "");
    const UpgradeTarget& a318 = UpgradeTargets()[0];
    const std::string gauge = root + "/Aircraft/Halvorn ZKT A318/panel/A318CFM_Halvorn.gau";
    // The digests are compiled in from a file the builder can replace. With another table the demo
    // gauge would fail its check and the patching program would never start.
    if (CheckFileDigest(gauge, a318.baseDigest) != DigestResult::kMatch)
        GTEST_SKIP() << "built with a digest table other than the demo package's";
    for (const auto& t : UpgradeTargets()) {
        if (&t == &a318) continue;
        std::string folder = t.folder;
        // The table uses backslashes: "Aircraft\Halvorn ZKT A319" has to become "Aircraft/Halvorn
        // ZKT A319" before "/panel" and the gauge file are added.
        for (char& c : folder)
            if (c == '\\') c = '/';
        stdfs::remove(root + "/" + folder + (t.standaloneGauge ? "" : "/panel") + "/" + t.gaugeName + ".gau");
    }
    // Sleeps half a second, then hands its arguments to xdelta3, so the patch is real but slow
    // enough for the probe below to fire several times.
    WriteBytes(root + "/QuorvaneUpgrade/patch.bin", "#!/bin/sh\nsleep 0.5\nexec xdelta3 \"$@\"\n");
    // A file written through a stream is not executable, and the installer has to run this one.
    stdfs::permissions(root + "/QuorvaneUpgrade/patch.bin", stdfs::perms::owner_all);

    // Done by hand because Open always uses the fixture's own folder.
    m_window = std::make_unique<Upgrade2Dlg>(root, nullptr, 1);
    m_window->show();
    m_list = m_window->findChild<QListWidget*>("progressList");
    m_button = m_window->findChild<QPushButton*>("actionButton");

    int checks = 0;
    QTimer probe;
    // At 100 ms the probe can fire about five times during the half-second sleep.
    probe.setInterval(100);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // Counts only while "Creating the new gauge..." is the newest line, which is when the
        // patching program is running.
        if (m_list->count() == 0 || m_list->item(m_list->count() - 1)->text() != "Creating the new gauge...") return;
        // Events are delivered during the wait, and no step runs ahead.
        ++checks;
        // The step number must stand still for the whole wait although the window's timer keeps
        // ticking.
        EXPECT_EQ(m_window->Procedure().Step(), 6);
        EXPECT_FALSE(m_button->isEnabled());
    });
    probe.start();
    QTest::mouseClick(m_button, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd());
    probe.stop();
    // The probe needs the event loop, so a run that blocked the window would give no checks. Two
    // of about five leaves room for a slow machine.
    EXPECT_GE(checks, 2);
    EXPECT_TRUE(m_recorder.messages.empty());
    const std::vector<std::string> lines = ListLines();
    const auto done = std::find(lines.begin(), lines.end(), "Done.");
    // Fatal, because the neighbours of the found line are read next.
    ASSERT_NE(done, lines.end());
    EXPECT_EQ(*(done - 1), "Creating the new gauge...");
    EXPECT_EQ(*(done + 1), "Checking the signature of the generated gauge...");
    // The installed gauge now has the new digest, so the slow program's result was really put in
    // place.
    EXPECT_EQ(CheckFileDigest(gauge, a318.newDigest), DigestResult::kMatch);
    EXPECT_EQ(lines[lines.size() - 2], "Installation of Upgrade v2 successfully completed !!");
}

TEST_F(Upgrade2DlgTest, ProgramRefusesARootThatIsNoFolderWithOneBoxAndWritesNothing) {
    const std::string missing = m_dir / "No Such FS9";
    // A path that exists but is a file must be refused with the same text as a missing one.
    const std::string file = m_dir.Write("fs9.txt", "x");
    struct Case {
        std::string root;
        std::string text;
    };
    const Case cases[] = {
        {"", "No simulator folder was given on the command line."},
        {missing, "The simulator folder was not found:\n" + missing},
        {file, "The simulator folder was not found:\n" + file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        // Cleared so that the count of one box holds for each case by itself.
        m_recorder.messages.clear();
        EXPECT_EQ(RunInstaller(c.root), 1);
        ASSERT_EQ(m_recorder.messages.size(), 1u);
        EXPECT_EQ(m_recorder.messages[0].text.toStdString(), c.text);
        EXPECT_EQ(m_recorder.messages[0].caption, "ERROR");
        EXPECT_EQ(m_recorder.messages[0].icon, ui::MessageIcon::kError);
    }
    // A refused root is not created, and no log appears in the surrounding folder either.
    EXPECT_FALSE(stdfs::exists(missing));
    EXPECT_FALSE(stdfs::exists(m_dir / "QuorvaneUpgrade/Install_v2_Vol1.log"));
}

TEST_F(Upgrade2DlgTest, ProgramRunsTheWindowUntilEnd) {
    m_recorder.onMessage = [](const ui::MessageRequest&) { ADD_FAILURE() << "no box expected"; };
    // Press START, then End once it is offered, from inside the window's own loop.
    test::ModalDialogDriver modals;
    // Registered first, because RunInstaller does not return until the window closes, so the
    // clicks have to come from inside its loop.
    modals.Expect<Upgrade2Dlg>([](Upgrade2Dlg& window) {
        auto* button = window.findChild<QPushButton*>("actionButton");
        ASSERT_NE(button, nullptr);
        button->click();
        // Waits for both text and enabled state, as a click on a disabled button would be lost and
        // the window would stay open.
        ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled() && button->text() == "End"; }, 20000));
        button->click();
    });
    EXPECT_EQ(RunInstaller(m_dir.Path(), 1), 0);
    // Shows that the window really opened and the clicks above were made.
    EXPECT_TRUE(modals.Done());
    const std::vector<std::string> log = SplitLines(Log(), "\r\n");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Press 'End' to exit.");
}

TEST_F(Upgrade2DlgTest, CheckListsWhatStartWouldDoAndWritesNothing) {
    WriteBytes(m_dir / "Gauges/A318_Night.gau", "not the Upgrade v1 gauge");
    Open();
    auto* check = m_window->findChild<QPushButton*>("checkButton");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), "Check");
    EXPECT_EQ(check->accessibleName(), "Check");
    EXPECT_FALSE(check->autoDefault());
    // Tab follows the window down: "Change…" of the folder line, then the row: Check, START.
    EXPECT_EQ(test::TabWalk(*m_window, m_button, 3),
              (std::vector<std::string>{"changeFolderButton", "checkButton", "actionButton"}));

    // Taken before the first press, to be compared after the third.
    const std::string logBefore = Log();
    const std::vector<std::string> expected = CheckLines(CheckUpgrade(m_dir.Path()));
    // One line for each target and one more at the end.
    ASSERT_EQ(expected.size(), UpgradeTargets().size() + 1);
    // The wrong gauge is foretold here as a failure, without the box that a run would open.
    EXPECT_EQ(expected[8], "A318 Night Panel: would fail: the gauge is not the Upgrade v1 gauge (wrong digest)");
    // Mouse, keyboard and screen reader alike.
    QTest::mouseClick(check, Qt::LeftButton);
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
    EXPECT_TRUE(test::DoAccessibleAction(check, QAccessibleActionInterface::pressAction()));
    std::vector<std::string> lines = kIntroLines;
    // Each of the three presses adds the whole report again: with ten targets 6 + 3 * 11 = 39
    // lines.
    for (int i = 0; i < 3; ++i) lines.insert(lines.end(), expected.begin(), expected.end());
    // A screen reader's press is an animated click: it lands a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return static_cast<std::size_t>(m_list->count()) == lines.size(); }, 2000));
    EXPECT_EQ(ListLines(), lines);
    EXPECT_EQ(Log(), logBefore);
    EXPECT_TRUE(m_recorder.messages.empty());

    QTest::mouseClick(m_button, Qt::LeftButton);
    // Check goes off with START and stays off after the end, so no report can mix with the lines
    // of a run.
    EXPECT_FALSE(check->isEnabled());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_FALSE(check->isEnabled());
}

TEST_F(Upgrade2DlgTest, ProgressBarUnderTheListFollowsTheRunAndIsFullAtTheEnd) {
    Open(5);
    auto* bar = m_window->findChild<QProgressBar*>("progressBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->accessibleName(), "Progress");
    // The bar has to lie below the list and above the buttons.
    EXPECT_GT(bar->geometry().top(), m_list->geometry().bottom());
    EXPECT_LT(bar->geometry().bottom(), m_button->geometry().top());
    EXPECT_EQ(bar->value(), bar->minimum());

    std::vector<int> values;
    // Connected before START so that the first change is recorded too.
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) { values.push_back(value); });
    QTest::mouseClick(m_button, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd());
    // At least one change per target, so the bar moves during the run and does not just jump to
    // full at the end.
    ASSERT_GE(values.size(), UpgradeTargets().size());
    // The bar never goes back, not even between two targets.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(bar->value(), bar->maximum());
    // Ten units per target, which makes 100 for the ten targets.
    EXPECT_EQ(bar->maximum(), 10 * static_cast<int>(UpgradeTargets().size()));
    EXPECT_EQ(bar->text(), "Target 10 of 10");
    EXPECT_EQ(test::AccessibleText(bar, QAccessible::Name), "Progress");
    // The progress text reaches a screen reader as the description, while the name stays
    // "Progress".
    EXPECT_EQ(test::AccessibleText(bar, QAccessible::Description), "Target 10 of 10");
}

// The folder to be upgraded is shown before START and can be changed until then.
TEST_F(Upgrade2DlgTest, ShowsTheFolderAndChangesItUntilStart) {
    test::TempDir other;
    other.MakeDir("QuorvaneUpgrade");
    Open(5);
    auto* text = m_window->findChild<QLabel*>("simulatorFolderText");
    auto* change = m_window->findChild<QPushButton*>("changeFolderButton");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->accessibleName(), "Change\u2026");
    // The whole path is read from the tooltip and the accessible description; of the visible text
    // only the beginning is checked.
    EXPECT_EQ(text->toolTip().toStdString(), m_dir.Path());
    EXPECT_EQ(text->accessibleDescription().toStdString(), m_dir.Path());
    EXPECT_EQ(text->accessibleName(), text->text());
    EXPECT_TRUE(text->text().startsWith("Simulator folder: "));
    // Above the buttons, and Tab goes on from it to Check and START.
    EXPECT_LT(change->geometry().bottom(), m_button->geometry().top());
    EXPECT_EQ(test::TabWalk(*m_window, change, 2), (std::vector<std::string>{"checkButton", "actionButton"}));

    // Used up in order: a cancelled choice, a folder that does not exist, then a good one.
    std::vector<std::optional<std::string>> answers = {std::nullopt, m_dir / "no such folder", other.Path()};
    int asked = 0;
    m_window->SetFolderChooser([&](QWidget* parent) {
        EXPECT_EQ(parent, m_window.get());
        // A fourth question would make at() throw, so an unexpected call cannot pass unnoticed.
        return answers.at(static_cast<std::size_t>(asked++));
    });
    // Cancelled: nothing changes.
    QTest::mouseClick(change, Qt::LeftButton);
    // Not a folder: one box, the folder kept.
    change->setFocus();
    QTest::keyClick(change, Qt::Key_Space);
    // One box in total, which also shows that the cancelled choice before it gave none.
    ASSERT_EQ(m_recorder.messages.size(), 1u);
    EXPECT_EQ(m_recorder.messages[0].text.toStdString(),
              "The simulator folder was not found:\n" + (m_dir / "no such folder"));
    EXPECT_EQ(m_recorder.messages[0].caption, "ERROR");
    // A refused choice keeps the folder and adds no lines to the list.
    EXPECT_EQ(m_window->Root(), m_dir.Path());
    EXPECT_EQ(ListLines(), kIntroLines);
    // Another folder: its own intro and log, and the line shows it.
    EXPECT_TRUE(test::DoAccessibleAction(change, QAccessibleActionInterface::pressAction()));
    // The accessible press lands a moment later, so the test waits for the third question before
    // it looks at the folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 3; }, 2000));
    EXPECT_EQ(m_window->Root(), other.Path());
    EXPECT_EQ(text->accessibleDescription().toStdString(), other.Path());
    EXPECT_EQ(text->accessibleName(), text->text());
    // The intro appears once, not twice: the list starts over for the new folder.
    EXPECT_EQ(ListLines(), kIntroLines);
    EXPECT_EQ(SplitLines(ReadBytes(other / "QuorvaneUpgrade/Install_v2_Vol1.log"), "\r\n"), kIntroLines);

    // START settles it: "Change…" is off, and the run works in the chosen folder.
    QTest::mouseClick(m_button, Qt::LeftButton);
    EXPECT_FALSE(change->isEnabled());
    QTest::mouseClick(change, Qt::LeftButton);
    // The click on the disabled button asked nothing, so the count is still three.
    EXPECT_EQ(asked, 3);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_FALSE(change->isEnabled());
    const std::vector<std::string> log = SplitLines(ReadBytes(other / "QuorvaneUpgrade/Install_v2_Vol1.log"), "\r\n");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Press 'End' to exit.");
    // The first folder kept only the intro of its opening.
    EXPECT_EQ(SplitLines(Log(), "\r\n"), kIntroLines);
}

// "Change…" with the real chooser: nothing found, so the picker; the folder picked is used and remembered.
TEST_F(Upgrade2DlgTest, ChangeAsksWithThePickerAndRemembersTheFolder) {
    test::TempDir home;
    // The home folder is left empty and FS9 lies beside it, so the search finds no simulator and
    // the picker has to ask.
    home.MakeDir("home");
    const std::string fs9 = home / "FS9";
    home.MakeDir("FS9/Aircraft");
    home.MakeDir("FS9/QuorvaneUpgrade");
    test::EnvironmentScope environment;
    // Set before the window opens, so that both the search and the remembered choice stay inside
    // the temporary folder.
    environment.Set("HOME", home / "home");
    environment.Unset("WINEPREFIX");
    environment.Unset("XDG_CONFIG_HOME");
    Open();

    test::ModalDialogDriver modals;
    // Registered before the click on "Change…", which returns only once the picker has closed.
    modals.Expect<ui::SimulatorFolderPicker>([&](ui::SimulatorFolderPicker& picker) {
        auto* field = picker.findChild<QLineEdit*>("folderField");
        ASSERT_NE(field, nullptr);
        field->setText(QString::fromStdString(fs9));
        auto* ok = picker.findChild<QPushButton*>("okButton");
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    auto* change = m_window->findChild<QPushButton*>("changeFolderButton");
    ASSERT_NE(change, nullptr);
    QTest::mouseClick(change, Qt::LeftButton);
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(m_window->Root(), fs9);
    EXPECT_EQ(m_window->findChild<QLabel*>("simulatorFolderText")->accessibleDescription().toStdString(), fs9);
    // The picked folder gets its own intro log, just as with a chooser set by the test.
    EXPECT_EQ(SplitLines(ReadBytes(home / "FS9/QuorvaneUpgrade/Install_v2_Vol1.log"), "\r\n"), kIntroLines);
    // Describes the same surroundings as the environment above: the temporary home and the two
    // unset variables as nullopt. Otherwise the lookup could search another place than the one
    // written to.
    const discovery::SearchEnvironment env{home / "home", std::nullopt, std::nullopt};
    EXPECT_EQ(discovery::RememberedFolder(env, discovery::Edition::kFs2004), fs9);
    // The choice is remembered for its own edition only.
    EXPECT_EQ(discovery::RememberedFolder(env, discovery::Edition::kFsx), std::nullopt);
}

}  // namespace
}  // namespace quorvane::upgrade
