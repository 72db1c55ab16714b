// SPDX-License-Identifier: GPL-3.0-or-later
// The configurator's start when the root is not settled by itself: the chooser
// over several installed folders and the folder picker, on real windows.
#include "QuorvaneConfig/shell/ui/CConfiguratorDlg.h"
#include "QuorvaneConfig/shell/ui/RootChoice.h"
#include "common/discovery/RememberedChoice.h"
#include "common/ui/SimulatorChooser.h"
#include "common/ui/SimulatorFolderLine.h"
#include "tests/support/Accessibility.h"
#include "tests/support/ConfigWindowTest.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDialogDriver.h"
#include "tests/support/TabWalk.h"
#include "tests/support/TempDir.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <filesystem>

namespace quorvane::test {
namespace {

using config::AppState;
using config::RootEnvironment;
using ui::SimulatorChooser;
using ui::SimulatorFolderPicker;

// Drives SettleSimulatorRoot and the main menu's folder change through their modal dialogs, over
// folders made in a temporary directory. A test installs folders, queues one handler for each
// dialog it expects in a ModalDialogDriver, and then makes the call or click that blocks until the
// dialogs are done. The handlers run inside that call in the order queued, so they have to be
// queued first, and the last one has to end the dialog. The outcome is then read from m_state and
// from Remembered(), which asks the same m_env that the call was given.
class RootChoiceTest : public ::testing::Test {
protected:
    // The working folder is named but not created, so it can't supply a root of its own; whatever
    // is found comes from below the test's home.
    RootChoiceTest() {
        m_env.home = m_dir / "home";
        m_env.workingFolder = m_dir / "nowhere";
        m_dir.MakeDir("home");
    }
    // The path is what counts: an empty aircraft.cfg is enough for the chooser to report "1 of 5
    // aircraft types installed" for this root.
    void Install(const std::string& relativeRoot) {
        m_dir.Write(relativeRoot + "/SimObjects/Airplanes/Halvorn ZKT A318/aircraft.cfg", "");
    }
    // Two Steam installations, each a root that the search finds.
    static constexpr const char* kFirstRoot = "home/.local/share/Steam/steamapps/common/FSX";
    // Listed after kFirstRoot, so tests reach it as row 1.
    static constexpr const char* kSecondRoot = "home/.steam/debian-installation/steamapps/common/FSX";
    void TwoInstalled() {
        Install(kFirstRoot);
        Install(kSecondRoot);
    }
    // The process's own search (the main menu's) looks in the test's home only.
    void SearchTheTestHome(EnvironmentScope& environment) const {
        // The menu searches by the process environment and not by m_env. HOME is therefore pointed
        // at the test's home, and the two variables that could lead the search elsewhere are
        // removed. The scope belongs to the caller, which keeps it for the whole test body.
        environment.Set("HOME", *m_env.home);
        environment.Unset("WINEPREFIX");
        environment.Unset("XDG_CONFIG_HOME");
    }
    // Reads through the same search settings that SettleSimulatorRoot gets, so it sees what that
    // call stored. It is nullopt while no FSX folder is remembered.
    std::optional<std::string> Remembered() const {
        return discovery::RememberedFolder(m_env.Search(), discovery::Edition::kFsx);
    }
    // Replaces the whole text, because one picker may be given several folders in turn. ASSERT_NE
    // returns from this helper only; the calling test goes on after a failure here.
    static void TypeFolder(QWidget* picker, const std::string& folder) {
        auto* field = Find<QLineEdit>(picker, "folderField");
        ASSERT_NE(field, nullptr);
        field->clear();
        QTest::keyClicks(field, QString::fromStdString(folder));
    }
    static void Click(QWidget* dialog, const char* name) {
        auto* button = Find<QAbstractButton>(dialog, name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Declared first, so the directory outlives the environment and the state that hold paths into
    // it.
    TempDir m_dir;
    RootEnvironment m_env;
    AppState m_state;
};

TEST_F(RootChoiceTest, TheChooserListsEachFolderAndRemembersTheChoice) {
    TwoInstalled();
    ModalDialogDriver modals;
    modals.Expect<SimulatorChooser>([this](SimulatorChooser& chooser) {
        EXPECT_EQ(chooser.windowTitle(), "Choose your simulator");
        auto* list = Find<QListWidget>(&chooser, "folderList");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->accessibleName(), "Simulator folders");
        // Fatal on a mismatch, because item(0) is null in an empty list and is dereferenced below.
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text().toStdString(),
                  "FSX Steam Edition \u2014 Steam library \u2014 1 of 5 aircraft types installed\n"
                  "~/.local/share/Steam/steamapps/common/FSX");
        EXPECT_EQ(list->currentRow(), 0);
        // The full path where the row shortens it, and no sideways scrolling.
        EXPECT_EQ(list->item(0)->toolTip().toStdString(), m_dir / "home/.local/share/Steam/steamapps/common/FSX");
        EXPECT_EQ(list->item(0)->data(Qt::AccessibleDescriptionRole).toString(), list->item(0)->toolTip());
        EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(list->textElideMode(), Qt::ElideMiddle);
        EXPECT_GT(list->spacing(), 0);
        // Four steps from the list pass the three buttons and come back to the list, which shows
        // both the order and that the tab chain is closed.
        EXPECT_EQ(TabWalk(chooser, list, 4),
                  (std::vector<std::string>{"chooseAnotherButton", "okButton", "cancelButton", "folderList"}));
        list->setFocus();
        // Down goes from row 0, checked above as the starting row, to row 1, so OK takes the
        // second root.
        QTest::keyClick(list, Qt::Key_Down);
        Click(&chooser, "okButton");
    });
    ASSERT_TRUE(config::SettleSimulatorRoot(m_state, m_env));
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(m_state.simulatorRoot, m_dir / "home/.steam/debian-installation/steamapps/common/FSX");
    // The preferences path has to follow the root; a root settled without it would leave the two
    // fields pointing at different installations.
    EXPECT_EQ(m_state.prefsFilePath, m_state.simulatorRoot + "/Halvorn/Quorvane/Prefs.cfg");
    EXPECT_EQ(Remembered(), m_state.simulatorRoot);

    // Next start: no question.
    AppState again;
    // A fresh AppState knows no root, and two folders are still installed, so only the remembered
    // choice can settle this without a dialog. No handler is queued for one.
    ASSERT_TRUE(config::SettleSimulatorRoot(again, m_env));
    EXPECT_EQ(again.simulatorRoot, m_state.simulatorRoot);
}

// Three tries in one picker: "empty" exists but lacks SimObjects and gets the first warning,
// "missing" doesn't exist and gets a different one, and "mine" is accepted. "mine/SimObjects"
// holds no aircraft, so the SimObjects folder alone decides.
TEST_F(RootChoiceTest, AnotherFolderFromTheChooserWarnsUntilItHoldsSimObjects) {
    TwoInstalled();
    m_dir.MakeDir("empty");
    m_dir.MakeDir("mine/SimObjects");
    // Messages add up over the whole test, so the first refusal is messages[0] and the second
    // messages[1]. The picker's handler refers to this object, which must outlive the call that
    // runs it.
    MessageRecorder boxes;
    ModalDialogDriver modals;
    modals.Expect<SimulatorChooser>([](SimulatorChooser& chooser) { Click(&chooser, "chooseAnotherButton"); });
    modals.Expect<SimulatorFolderPicker>([this, &boxes](SimulatorFolderPicker& picker) {
        EXPECT_EQ(picker.windowTitle(), "Choose your FSX folder");
        const auto labels = picker.findChildren<QLabel*>();
        // One label means that the "not found" text is absent: coming from the chooser, folders
        // were found and the picker has nothing to explain.
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0]->text().toStdString(), "Choose your FSX folder \u2014 the one that holds SimObjects");
        TypeFolder(&picker, m_dir / "empty");
        Click(&picker, "okButton");
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0].text.toStdString(),
                  "This folder holds no SimObjects folder, so it is not your FSX folder:\n" + (m_dir / "empty") +
                      "\n\nChoose the folder that holds SimObjects.");
        EXPECT_EQ(boxes.messages[0].caption, "WARNING");
        EXPECT_TRUE(picker.isVisible()) << "the picker stays open for another folder";
        TypeFolder(&picker, m_dir / "missing");
        // Return in the field has to submit the folder just as the OK button does.
        QTest::keyClick(Find<QLineEdit>(&picker, "folderField"), Qt::Key_Return);
        ASSERT_EQ(boxes.messages.size(), 2u);
        EXPECT_EQ(boxes.messages[1].text.toStdString(),
                  "This folder was not found:\n" + (m_dir / "missing") + "\n\nChoose another one.");
        TypeFolder(&picker, m_dir / "mine");
        Click(&picker, "okButton");
    });
    ASSERT_TRUE(config::SettleSimulatorRoot(m_state, m_env));
    EXPECT_EQ(m_state.simulatorRoot, m_dir / "mine");
    EXPECT_EQ(Remembered(), m_dir / "mine");
}

// With no usable folder the chooser is skipped and the picker comes first, with a text that says
// why. There is no earlier dialog to go back to, so cancelling it makes SettleSimulatorRoot return
// false after one message.
TEST_F(RootChoiceTest, NothingInstalledAsksWithThePickerAndCancelEndsWithAMessage) {
    m_dir.MakeDir("home/.local/share/Steam/steamapps/common/FSX");  // found, but no type installed
    MessageRecorder boxes;
    ModalDialogDriver modals;
    modals.Expect<SimulatorFolderPicker>([](SimulatorFolderPicker& picker) {
        auto* notFound = Find<QLabel>(&picker, "notFoundText");
        ASSERT_NE(notFound, nullptr) << "it says why it opened";
        EXPECT_EQ(notFound->text().toStdString(),
                  "No FSX folder was found in the usual places (Wine prefixes, Steam, Lutris, Bottles).");
        auto* field = Find<QLineEdit>(&picker, "folderField");
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->accessibleName(), "Folder");
        EXPECT_EQ(TabWalk(picker, field, 4),
                  (std::vector<std::string>{"browseButton", "okButton", "cancelButton", "folderField"}));
        // Sent to the dialog itself; a QDialog treats Escape as a cancel.
        QTest::keyClick(&picker, Qt::Key_Escape);
    });
    EXPECT_FALSE(config::SettleSimulatorRoot(m_state, m_env));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text.toStdString(),
              "No FSX folder was chosen, so QuorvaneConfig ends.\n"
              "Start it again to choose one, or name it with --root DIR.");
    EXPECT_EQ(boxes.messages[0].caption, "WARNING");
    EXPECT_EQ(boxes.messages[0].icon, ui::MessageIcon::kExclamation) << "the icon matches the caption";
    // A cancelled start must store nothing, or a later start could take a folder that nobody
    // chose.
    EXPECT_EQ(Remembered(), std::nullopt);
}

// The expected order is chooser, picker, chooser. Cancelling the picker only undoes the step into
// it, and the root is still settled from the second chooser.
TEST_F(RootChoiceTest, ThePickerFromTheChooserGoesBackOnCancel) {
    TwoInstalled();
    ModalDialogDriver modals;
    modals.Expect<SimulatorChooser>([](SimulatorChooser& chooser) { Click(&chooser, "chooseAnotherButton"); });
    modals.Expect<SimulatorFolderPicker>([](SimulatorFolderPicker& picker) { Click(&picker, "cancelButton"); });
    modals.Expect<SimulatorChooser>([](SimulatorChooser& chooser) {
        // A double click (or Enter) on a row takes it.
        auto* list = Find<QListWidget>(&chooser, "folderList");
        ASSERT_NE(list, nullptr);
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
    });
    ASSERT_TRUE(config::SettleSimulatorRoot(m_state, m_env));
    EXPECT_EQ(m_state.simulatorRoot, m_dir / "home/.steam/debian-installation/steamapps/common/FSX");
}

// The main menu shows the folder in use and changes it with the chooser; the new one is remembered.
TEST_F(RootChoiceTest, TheMainMenuShowsTheFolderAndChangesIt) {
    TwoInstalled();
    EnvironmentScope environment;
    SearchTheTestHome(environment);
    const std::string first = m_dir / kFirstRoot;
    const std::string second = m_dir / kSecondRoot;
    // Set before the menu is built, since the menu's label is checked for this folder without any
    // further update.
    m_state.simulatorRoot = first;
    config::CConfiguratorDlg menu(m_state);
    menu.show();
    auto* text = Find<QLabel>(&menu, "simulatorFolderText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text().toStdString(), "Simulator folder: ~/.local/share/Steam/steamapps/common/FSX");
    // The label shortens the home part to "~", so the tooltip and the accessible description have
    // to carry the full path.
    EXPECT_EQ(text->toolTip().toStdString(), first);
    EXPECT_EQ(text->accessibleDescription().toStdString(), first);
    EXPECT_EQ(text->accessibleName(), text->text());  // what the screen shows, a screen reader hears

    ModalDialogDriver modals;
    modals.Expect<SimulatorChooser>([](SimulatorChooser& chooser) {
        auto* list = Find<QListWidget>(&chooser, "folderList");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 2);
        list->setCurrentRow(1);
        Click(&chooser, "okButton");
    });
    auto* change = Find<QAbstractButton>(&menu, "changeFolderButton");
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->accessibleName(), "Change\u2026");
    // The click returns after the chooser has closed, so the checks below see the finished change.
    QTest::mouseClick(change, Qt::LeftButton);
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(m_state.simulatorRoot, second);
    EXPECT_EQ(m_state.prefsFilePath, second + "/Halvorn/Quorvane/Prefs.cfg");
    EXPECT_EQ(text->text().toStdString(), "Simulator folder: ~/.steam/debian-installation/steamapps/common/FSX");
    EXPECT_EQ(text->accessibleDescription().toStdString(), second);
    // The accessible name is a separate property from the text and has to be updated with it;
    // otherwise a screen reader would still announce the first folder.
    EXPECT_EQ(text->accessibleName(), text->text());
    EXPECT_EQ(Remembered(), second);

    // Cancel changes nothing.
    modals.Expect<SimulatorChooser>([](SimulatorChooser& chooser) { Click(&chooser, "cancelButton"); });
    // The same driver takes another expectation after the first is used up, so the second Done()
    // speaks for this chooser.
    QTest::mouseClick(change, Qt::LeftButton);
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(m_state.simulatorRoot, second);
    EXPECT_EQ(Remembered(), second);
}

// "Change…" opens at once over the folders the menu found while it was read,
// then lists what is there by the time the chooser shows.
TEST_F(RootChoiceTest, TheChooserOpensOverTheFoldersFoundBeforeAndListsThoseFoundNow) {
    const std::string first = m_dir / kFirstRoot;
    const std::string second = m_dir / kSecondRoot;
    // Only the first root exists when the menu searches. A list of two rows can then come only
    // from a later search.
    Install(kFirstRoot);
    EnvironmentScope environment;
    SearchTheTestHome(environment);
    m_state.simulatorRoot = first;
    config::CConfiguratorDlg menu(m_state);
    menu.show();
    // The wait keeps the two searches apart. If the second root were installed before the menu's
    // search ran, that search could find both and the update of an open chooser would go untested.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::qWait(50);      // the menu's first paint and the search it leads to
    Install(kSecondRoot);  // after that search

    ModalDialogDriver modals;
    modals.Expect<SimulatorChooser>([&](SimulatorChooser& chooser) {
        auto* list = Find<QListWidget>(&chooser, "folderList");
        ASSERT_NE(list, nullptr);
        list->setCurrentRow(0);
        // QTRY_COMPARE keeps the event loop running until the second row arrives or its time is
        // up; a plain comparison could run while the list still has one row.
        QTRY_COMPARE(list->count(), 2);
        EXPECT_EQ(chooser.Rows().size(), 2u);
        EXPECT_EQ(chooser.ChosenFolder(), first) << "the chosen folder stays chosen";
        EXPECT_EQ(list->item(1)->toolTip().toStdString(), second);
        list->setCurrentRow(1);
        Click(&chooser, "okButton");
    });
    QTest::mouseClick(Find<QAbstractButton>(&menu, "changeFolderButton"), Qt::LeftButton);
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(m_state.simulatorRoot, second);
}

// A chooser told its rows anew keeps the folder chosen, or takes the first row
// when that folder is gone; no row left, nothing is chosen.
TEST(SimulatorChooserTest, NewRowsKeepTheChosenFolder) {
    // A row pairs a folder with its text, and ChosenFolder() gives back the folder. With b chosen,
    // the steps are {c, b, a}: still "/b"; {c}: "/b" is gone, so "/c"; no rows: nullopt, not an
    // empty path.
    const ui::ChooserRow a{"/a", "A"}, b{"/b", "B"}, c{"/c", "C"};
    SimulatorChooser chooser(discovery::Edition::kFsx, {a, b});
    auto* list = Find<QListWidget>(&chooser, "folderList");
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(1);
    chooser.ShowRows({c, b, a});
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "C");
    EXPECT_EQ(list->item(0)->toolTip(), "/c");
    EXPECT_EQ(chooser.ChosenFolder(), "/b");
    chooser.ShowRows({c});
    EXPECT_EQ(chooser.ChosenFolder(), "/c");
    chooser.ShowRows({});
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(chooser.ChosenFolder(), std::nullopt);
}

// The explicit root wins over two installed folders and a remembered one. It is taken without its
// trailing slash, "/my/fsx/" becoming "/my/fsx", and without having to exist, as the test never
// creates it.
TEST_F(RootChoiceTest, TheExplicitRootAsksNothingAndChangesNothingRemembered) {
    TwoInstalled();
    // Remembers a folder that differs from the explicit root, so both using it and overwriting it
    // would show.
    ASSERT_TRUE(discovery::RememberFolder(m_env.Search(), discovery::Edition::kFsx, m_dir / "home"));
    m_env.explicitRoot = "/my/fsx/";
    ASSERT_TRUE(config::SettleSimulatorRoot(m_state, m_env));
    EXPECT_EQ(m_state.simulatorRoot, "/my/fsx");
    EXPECT_EQ(Remembered(), m_dir / "home");
}

}  // namespace
}  // namespace quorvane::test
