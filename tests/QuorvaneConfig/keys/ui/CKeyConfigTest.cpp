// SPDX-License-Identifier: GPL-3.0-or-later
// The key list dialog on a temporary preferences file: its command list, the
// assignments it shows, and what OK and Cancel keep.
#include "QuorvaneConfig/keys/ui/CKeyAssigner.h"
#include "QuorvaneConfig/keys/ui/CKeyConfig.h"
#include "QuorvaneConfig/keys/ui/KeyCaptureEdit.h"
#include "QuorvaneConfig/options/PreferencesFile.h"
#include "tests/QuorvaneConfig/keys/ui/KeyDialogsTestSupport.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/TabWalk.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>

namespace quorvane::config {
namespace {

using namespace keytest;
using test::PrefsRun;
using test::SectionEntries;

// List items run one ahead of command slots because item 0 is the placeholder: item 1 is slot 0
// and item 85 is slot 84, so 85 named commands make 86 items. The test ends by checking that
// browsing the list creates no preferences file.
TEST_F(KeyDialogsTest, TheCommandListWithItsPlaceholder) {
    CKeyConfig dialog(run.state);
    EXPECT_EQ(dialog.windowTitle(), "Key Assignments");
    auto* list = Find<QComboBox>(&dialog, "commandList");
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(list->property("controlId").toInt(), 1001);
    // This check is fatal because the item reads that follow count on a list of full length.
    ASSERT_EQ(list->count(), 86);
    EXPECT_EQ(list->itemText(0), "Select a command");
    const CommandTable table = DefaultCommandTable();
    for (int slot = 0; slot < kNamedCommandCount; ++slot)
        EXPECT_EQ(list->itemText(slot + 1).toStdString(), table[static_cast<std::size_t>(slot)].name) << slot;
    EXPECT_EQ(list->itemText(1), "T.O CONFIG");
    EXPECT_EQ(list->itemText(85), "Recall cleared ECAM Alerts");
    EXPECT_EQ(list->currentIndex(), 0);

    auto* field = Find<QLineEdit>(&dialog, "assignmentField");
    EXPECT_TRUE(field->isReadOnly());
    // The mask drops the vertical bits, so only the horizontal alignment is compared.
    EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(field->property("controlId").toInt(), 1007);
    EXPECT_EQ(field->text(), "");
    auto* change = Find<QPushButton>(&dialog, "changeAssignmentButton");
    EXPECT_EQ(change->text(), "&Change Assignment");
    EXPECT_EQ(change->property("controlId").toInt(), 1008);
    EXPECT_EQ(Find<QPushButton>(&dialog, "okButton")->text(), "OK");
    EXPECT_TRUE(Find<QPushButton>(&dialog, "okButton")->isDefault());
    EXPECT_EQ(Find<QPushButton>(&dialog, "cancelButton")->text(), "Cancel");

    Choose(dialog, 1);
    EXPECT_EQ(Assignment(dialog), "SHIFT + CTRL + T");
    Choose(dialog, 17);  // [BARO] Set Barometric Unit to InHg
    EXPECT_EQ(list->currentText(), "[BARO] Set Barometric Unit to InHg");
    EXPECT_EQ(Assignment(dialog), "No key defined");
    // The placeholder empties the field, while a command without a key says so in words; the two
    // states must stay distinct.
    Choose(dialog, 0);
    EXPECT_EQ(Assignment(dialog), "");
    EXPECT_FALSE(run.PrefsExist());
}

// Tab follows the visual order, top to bottom, then the buttons.
TEST_F(KeyDialogsTest, TabFollowsTheVisualOrder) {
    CKeyConfig config(run.state);
    // Five steps from the list go once round the dialog, so the starting widget has to come back
    // as the last name. An extra stop anywhere would push it out of the result.
    EXPECT_EQ(test::TabWalk(config, Find<QComboBox>(&config, "commandList"), 5),
              (std::vector<std::string>{"assignmentField", "changeAssignmentButton", "okButton", "cancelButton",
                                        "commandList"}));
    config.hide();
    CKeyAssigner assigner(run.state.commandTable, 0);
    EXPECT_EQ(test::TabWalk(assigner, Find<QLineEdit>(&assigner, "commandName"), 4),
              (std::vector<std::string>{"keyCapture", "okButton", "cancelButton", "commandName"}));
    // The last argument turns the walk round, so the same ring must come out in reverse order.
    EXPECT_EQ(test::TabWalk(assigner, Find<QLineEdit>(&assigner, "commandName"), 4, true),
              (std::vector<std::string>{"cancelButton", "okButton", "keyCapture", "commandName"}));
}

TEST_F(KeyDialogsTest, AssignmentsFollowTheFileAndTheLayout) {
    // Slot 16 has both entries; slot 0 only its key entry, so it keeps the built-in pair.
    run.WritePrefs("[Keys]\r\nCommand.16-Modifier=2\r\nCommand.16-Key=30\r\nCommand.00-Key=31\r\n");
    {
        // Item 17 is slot 16. Its stored modifier 2 is CTRL, and key 30 reads as A on the layout
        // in force here.
        CKeyConfig dialog(run.state);
        Choose(dialog, 17);
        EXPECT_EQ(Assignment(dialog), "CTRL + A");
        Choose(dialog, 1);
        // The lone key entry 31 must not be mixed with the built-in modifier: a slot is taken from
        // the file only as a pair.
        EXPECT_EQ(Assignment(dialog), "SHIFT + CTRL + T");
    }
    // Stored keys are positions, not letters, so the same 30 that read A above reads Q under the
    // French layout. The switch comes before the second dialog is built, and the file is left as
    // it was.
    LayoutScope french("fr");
    CKeyConfig dialog(run.state);
    const std::pair<int, const char*> cases[] = {
        {17, "CTRL + Q"}, {8, "CTRL + Q"}, {12, "CTRL + ,"}, {14, "CTRL + Haut"}, {28, "CTRL + 5 (PAVE NUM.)"}};
    for (const auto& [item, text] : cases) {
        Choose(dialog, item);
        EXPECT_EQ(Assignment(dialog), QString::fromUtf8(text)) << item;
    }
}

TEST_F(KeyDialogsTest, ChangeAssignmentNeedsACommand) {
    CKeyConfig dialog(run.state);
    dialog.show();
    bool assignerOpened = false;
    // The callback runs while the message is being reported, which is the moment to see whether a
    // capture dialog is already the active modal window. Checking only after the click would miss
    // one that had opened and closed again.
    messages.onMessage = [&](const ui::MessageRequest&) {
        assignerOpened = qobject_cast<CKeyAssigner*>(QApplication::activeModalWidget()) != nullptr;
    };
    Find<QPushButton>(&dialog, "changeAssignmentButton")->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Please select a command first.");
    EXPECT_EQ(messages.messages[0].caption, "ERROR");
    EXPECT_EQ(messages.messages[0].icon, ui::MessageIcon::kError);
    EXPECT_EQ(messages.messages[0].parent, &dialog);
    EXPECT_FALSE(assignerOpened);
    EXPECT_EQ(dialog.findChild<CKeyAssigner*>(), nullptr);
    EXPECT_EQ(Assignment(dialog), "");
}

// Builds the lines the [Keys] section should hold for a table, modifier before key and slots in
// ascending order. Slot 0 with modifier 3 and key 20 gives "Command.00-Modifier=3" and then
// "Command.00-Key=20".
std::vector<std::string> AllKeyEntries(const CommandTable& table) {
    std::vector<std::string> entries;
    // One buffer serves both lines of a slot, since each is copied into a string before the next
    // is formatted.
    char line[64];
    for (int n = 0; n < kCommandSlotCount; ++n) {
        const CommandEntry& slot = table[static_cast<std::size_t>(n)];
        std::snprintf(line, sizeof line, "Command.%02d-Modifier=%d", n, slot.modifier);
        entries.emplace_back(line);
        std::snprintf(line, sizeof line, "Command.%02d-Key=%d", n, slot.key);
        entries.emplace_back(line);
    }
    return entries;
}

TEST_F(KeyDialogsTest, OkWritesAllSlotsInOrder) {
    // The file starts with an unrelated section and no [Keys], to show that saving adds the keys
    // and leaves the other entries alone.
    run.WritePrefs("[Common]\r\nUnitSystem=1\r\n");
    CKeyConfig dialog(run.state);
    dialog.show();
    test::ModalDialogDriver modals;
    // The click has to be arranged before exec(), which does not return until the dialog is
    // closed.
    modals.Expect<CKeyConfig>([](CKeyConfig& open) { Find<QPushButton>(&open, "okButton")->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    const std::vector<std::string> entries = SectionEntries(run.ReadPrefs(), "Keys");
    // Two entries for each of the 91 slots make 182, so the slots past the 85 named commands are
    // written as well.
    ASSERT_EQ(entries.size(), 182u);
    EXPECT_EQ(entries, AllKeyEntries(DefaultCommandTable()));
    EXPECT_EQ(entries.front(), "Command.00-Modifier=3");
    EXPECT_EQ(entries.back(), "Command.90-Key=0");
    EXPECT_EQ(SectionEntries(run.ReadPrefs(), "Common"), std::vector<std::string>{"UnitSystem=1"});
}

TEST_F(KeyDialogsTest, CancelKeepsTheChangeInMemoryUntilTheFileHoldsTheSlot) {
    struct Case {
        const char* what;
        bool fullFile;
        const char* afterReopening;
    };
    // Both cases make the same change and cancel it. With no file, the changed pair in memory is
    // what the next dialog shows; with a full file, the stored pair for slot 0 replaces it when
    // the dialog is reopened.
    const Case cases[] = {{"fresh file", false, "A"}, {"full file", true, "SHIFT + CTRL + T"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefsRun local;
        if (c.fullFile) PreferencesFile(local.state.prefsFilePath).WriteKeys(DefaultCommandTable());
        // The bytes are kept before any dialog exists, so a rewrite with equal values but another
        // form would also be noticed.
        const std::string before = c.fullFile ? local.ReadPrefs() : std::string();
        {
            CKeyConfig dialog(local.state);
            dialog.show();
            // OK in the capture dialog changes the command table in memory at once. Cancel in the
            // list dialog later refuses only the write to the file and does not undo that change.
            ChangeAssignment(dialog, 1, [&](CKeyAssigner& assigner) {
                Type(assigner.CaptureControl(), {false, false, false, Qt::Key_A, false, 30, "a"});
                Find<QPushButton>(&assigner, "okButton")->click();
            });
            EXPECT_EQ(Assignment(dialog), "A");
            test::ModalDialogDriver modals;
            modals.Expect<CKeyConfig>([](CKeyConfig& open) { Find<QPushButton>(&open, "cancelButton")->click(); });
            EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        }
        if (c.fullFile)
            EXPECT_EQ(local.ReadPrefs(), before);
        else
            EXPECT_FALSE(local.PrefsExist());
        // A new dialog on the same state reads the file again, which is where the two cases part.
        CKeyConfig reopened(local.state);
        Choose(reopened, 1);
        EXPECT_EQ(Assignment(reopened), c.afterReopening);
    }
}

TEST_F(KeyDialogsTest, OkThatCannotSaveSaysSoAndStaysOpen) {
    for (const bool missingFolder : {true, false}) {
        SCOPED_TRACE(missingFolder ? "missing folder" : "failing save");
        PrefsRun local;
        test::ScopedFaults faults;
        // The two rounds fail at different points: one has no folder to write in, the other has a
        // file already there and fails when the save renames.
        if (missingFolder)
            local.MakeUnwritable();
        else {
            local.WritePrefs("[Keys]\r\nCommand.00-Modifier=1\r\nCommand.00-Key=2\r\n");
            faults.failRename = true;
        }
        CKeyConfig dialog(local.state);
        dialog.show();
        // The recorder belongs to the fixture and outlives a round, so the message of the first
        // round is dropped before the second is counted.
        messages.messages.clear();
        Find<QPushButton>(&dialog, "okButton")->click();
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text.toStdString(),
                  "The key assignments could not be saved in the preferences file:\n" + local.state.prefsFilePath +
                      (missingFolder ? " (the folder does not exist)" : " (input/output error)"));
        EXPECT_EQ(messages.messages[0].caption, "ERROR");
        EXPECT_EQ(messages.messages[0].icon, ui::MessageIcon::kError);
        EXPECT_TRUE(dialog.isVisible());
        // The result is checked besides the visibility, because a dialog that was accepted and
        // shown again would still be visible.
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        if (missingFolder)
            EXPECT_FALSE(local.PrefsExist());
        else
            EXPECT_EQ(local.ReadPrefs(), "[Keys]\r\nCommand.00-Modifier=1\r\nCommand.00-Key=2\r\n");
        // Once the file can be written, OK saves and closes.
        faults.failRename = false;
        // Only the rename fault can be lifted here. The missing folder is still missing, so that
        // round ends without a second try.
        if (!missingFolder) {
            Find<QPushButton>(&dialog, "okButton")->click();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(SectionEntries(local.ReadPrefs(), "Keys").size(), 182u);
        }
    }
}

TEST_F(KeyDialogsTest, ASelectedCommandOutsideTheTableChangesNothing) {
    // A copy is needed for the comparison, because the capture dialog writes into the very table
    // it is given.
    const CommandTable before = run.state.commandTable;
    // Slots run from 0 to 90, so 91 is the first index past the end. The name stays empty, and OK
    // must write nothing even though a valid key has been captured.
    CKeyAssigner assigner(run.state.commandTable, 91);
    EXPECT_EQ(Find<QLineEdit>(&assigner, "commandName")->text(), "");
    Type(assigner.CaptureControl(), {false, false, false, Qt::Key_A, false, 30, "a"});
    Find<QPushButton>(&assigner, "okButton")->click();
    for (int n = 0; n < kCommandSlotCount; ++n) {
        EXPECT_EQ(run.state.commandTable[static_cast<std::size_t>(n)].modifier,
                  before[static_cast<std::size_t>(n)].modifier);
        EXPECT_EQ(run.state.commandTable[static_cast<std::size_t>(n)].key, before[static_cast<std::size_t>(n)].key);
    }
}

}  // namespace
}  // namespace quorvane::config
