// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/options/PreferencesFile.h"

#include "QuorvaneConfig/options/AircraftOptions.h"
#include "QuorvaneConfig/options/ConfigurationRules.h"
#include "common/Paths.h"

#include "common/FileSystem.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quorvane::config {
namespace {

using test::SaveCounter;
using test::TempDir;

// Checks the preferences file itself: single values in [Common], the cold and dark request, and
// the table of key assignments in [Keys]. Reads go through a fallback or leave a table slot as it
// was, and writes change the wanted lines while keeping the rest of the file. Failed saves must
// report false and leave the old bytes in place. The last test counts file reads, so that loading
// a whole group of values does not read the file once per value.
struct ReadCase {
    const char* what;
    const char* file;  // nullptr: no file at all
    std::int32_t expected;
};

TEST(PreferencesFileReadCommon, ValuesAndFallbacks) {
    // The fallback is 100, so a different result shows that the stored text was used. A number may
    // follow blanks, a sign or an opening quote and ends at the first other character. Values
    // beyond 32 bits stop at the nearest limit instead of wrapping.
    const ReadCase cases[] = {
        {"no file", nullptr, 100},
        {"no section", "[Other]\r\nPanelVolume=5\r\n", 100},
        {"no key", "[Common]\r\nUnitSystem=1\r\n", 100},
        {"plain", "[Common]\r\nPanelVolume=42\r\n", 42},
        {"trailing text", "[Common]\r\nPanelVolume=42abc\r\n", 42},
        {"leading blank", "[Common]\r\nPanelVolume= 42abc\r\n", 42},
        {"no digits", "[Common]\r\nPanelVolume=abc\r\n", 100},
        {"empty", "[Common]\r\nPanelVolume=\r\n", 100},
        {"the missing value itself", "[Common]\r\nPanelVolume=-9999\r\n", 100},
        {"literally undefined", "[Common]\r\nPanelVolume=<UNDEFINED>\r\n", 100},
        {"negative", "[Common]\r\nPanelVolume=-5\r\n", -5},
        {"zero", "[Common]\r\nPanelVolume=0\r\n", 0},
        {"plus sign", "[Common]\r\nPanelVolume=+7\r\n", 7},
        {"quoted", "[Common]\r\nPanelVolume=\"55\"\r\n", 55},
        {"case of names", "[COMMON]\r\npanelvolume=33\r\n", 33},
        {"first section wins", "[Common]\r\nPanelVolume=1\r\n[Common]\r\nPanelVolume=2\r\n", 1},
        {"saturates high", "[Common]\r\nPanelVolume=99999999999\r\n", 2147483647},
        {"saturates low", "[Common]\r\nPanelVolume=-99999999999\r\n", -2147483647 - 1},
        // Only 48 characters of the value are seen: 48 zeros and then the 7.
        {"long value cut", "[Common]\r\nPanelVolume=0000000000000000000000000000000000000000000000007\r\n", 0},
        {"47 zeros and a digit", "[Common]\r\nPanelVolume=000000000000000000000000000000000000000000000007\r\n", 7},
        {"LF endings", "[Common]\nPanelVolume=12\n", 12},
    };
    // A fresh folder for each row keeps the case without a file from finding one left by another
    // row.
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir / "Prefs.cfg";
        if (c.file) dir.Write("Prefs.cfg", c.file);
        EXPECT_EQ(PreferencesFile(path).ReadCommon("PanelVolume", 100), c.expected) << c.what;
    }
}

TEST(PreferencesFileReadCommon, FileNameIsFoundInAnyCase) {
    TempDir dir;
    // Folder names differ in case as well as the file name, so each part of the path below the
    // temporary folder has to be matched.
    dir.Write("halvorn/quorvane/prefs.cfg", "[Common]\r\nLocker=3\r\n");
    EXPECT_EQ(PreferencesFile(dir / "Halvorn/Quorvane/Prefs.cfg").ReadCommon("Locker", 1), 3);
}

TEST(PreferencesFileReadKeys, FileNameIsFoundInAnyCase) {
    TempDir dir;
    // Slot 90 is 0 and 0 in the built-in table, so 2 and 59 can only have come from the file.
    dir.Write("HALVORN/quorvane/PREFS.CFG", "[Keys]\r\nCommand.90-Modifier=2\r\nCommand.90-Key=59\r\n");
    CommandTable table = DefaultCommandTable();
    PreferencesFile(dir / "Halvorn/Quorvane/Prefs.cfg").ReadKeys(table);
    EXPECT_EQ(table[90].modifier, 2);
    EXPECT_EQ(table[90].key, 59);
}

TEST(PreferencesFileWriteCommon, NegativeValuesRoundTrip) {
    TempDir dir;
    const PreferencesFile prefs(dir / "Prefs.cfg");
    // Includes both 32-bit limits. A value of -9999 would not round-trip, because reading treats
    // it as missing.
    for (std::int32_t value : {-1, -600, 2147483647, -2147483647 - 1, 0}) {
        ASSERT_TRUE(prefs.WriteCommon("IRSAlignmentTime", value));
        EXPECT_EQ(prefs.ReadCommon("IRSAlignmentTime", 60), value);
    }
    // Five writes to one key leave a single line with the last value, so each write replaces the
    // line instead of adding another.
    EXPECT_EQ(dir.Read("Prefs.cfg"), "[Common]\r\nIRSAlignmentTime=0\r\n");
}

TEST(PreferencesFileWriteCommon, MissingFolderFailsAndCreatesNothing) {
    TempDir dir;
    const PreferencesFile prefs(dir / "Halvorn/Quorvane/Prefs.cfg");
    EXPECT_FALSE(prefs.WriteCommon("UnitSystem", 1));
    // The failed write must not leave a new folder behind.
    EXPECT_FALSE(fs::FileExists(dir / "Halvorn"));
    EXPECT_FALSE(prefs.WriteColdAndDark());
}

TEST(PreferencesFileColdAndDark, WritesOneAndKeepsTheRest) {
    TempDir dir;
    const std::string original = "[Common]\r\nUnitSystem=1\r\n\r\n[Other]\r\nx=y\r\n";
    dir.Write("Prefs.cfg", original);
    EXPECT_TRUE(PreferencesFile(dir / "Prefs.cfg").WriteColdAndDark());
    // The new line goes after the last entry of [Common] and before the blank line, so the gap
    // between the sections stays.
    EXPECT_EQ(dir.Read("Prefs.cfg"), "[Common]\r\nUnitSystem=1\r\nColdAndDark=1\r\n\r\n[Other]\r\nx=y\r\n");
}

TEST(PreferencesFileColdAndDark, FailedSaveIsReportedAndLeavesTheFile) {
    TempDir dir;
    const std::string original = "[Common]\r\nUnitSystem=1\r\n";
    dir.Write("Prefs.cfg", original);
    test::ScopedFaults faults;
    faults.failRename = true;
    EXPECT_FALSE(PreferencesFile(dir / "Prefs.cfg").WriteColdAndDark());
    EXPECT_EQ(dir.Read("Prefs.cfg"), original);
}

// Starts from the built-in table to get the right number of slots, then gives every slot the same
// pair, so a test can tell which slots a read has touched.
CommandTable TableOf(std::int32_t modifier, std::int32_t key) {
    CommandTable table = DefaultCommandTable();
    for (auto& entry : table) {
        entry.modifier = modifier;
        entry.key = key;
    }
    return table;
}

// The section text is placed after a [Keys] header, and the table starts from the built-in values.
// An expected 2 and 30 therefore means that the slot was left alone.
struct KeysCase {
    const char* what;
    const char* keysSection;
    std::int32_t modifier7, key7;  // expected slot 7 (built in: 2, 30)
};

TEST(PreferencesFileReadKeys, SlotIsReplacedOnlyWhenBothEntriesArePresent) {
    // A slot changes only if both entries are present, where an empty value or -9999 counts as
    // absent. Text without a number reads as 0 here, while ReadCommon gives its fallback. Large
    // numbers wrap to 32 bits instead of stopping at the limit: 4294967297 is 2^32 + 1 and becomes
    // 1, and 2147483648 becomes the smallest value.
    const KeysCase cases[] = {
        {"key entry without modifier entry", "Command.07-Key=20\r\n", 2, 30},
        {"modifier entry without key entry", "Command.07-Modifier=1\r\n", 2, 30},
        {"both zero clear the slot", "Command.07-Modifier=0\r\nCommand.07-Key=0\r\n", 0, 0},
        {"both present", "Command.07-Modifier=1\r\nCommand.07-Key=20\r\n", 1, 20},
        {"key not a number reads 0", "Command.07-Modifier=3\r\nCommand.07-Key=abc\r\n", 3, 0},
        {"empty key is missing", "Command.07-Modifier=3\r\nCommand.07-Key=\r\n", 2, 30},
        {"stored -9999 counts as missing", "Command.07-Modifier=-9999\r\nCommand.07-Key=5\r\n", 2, 30},
        {"names in any case", "command.07-modifier=1\r\nCOMMAND.07-KEY=33\r\n", 1, 33},
        {"no leading zero is another name", "Command.7-Modifier=1\r\nCommand.7-Key=33\r\n", 2, 30},
        {"negative values", "Command.07-Modifier=-1\r\nCommand.07-Key=-2\r\n", -1, -2},
        {"wraps like the original", "Command.07-Modifier=4294967297\r\nCommand.07-Key=2147483648\r\n", 1,
         -2147483647 - 1},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.Write("Prefs.cfg", std::string("[Keys]\r\n") + c.keysSection);
        CommandTable table = DefaultCommandTable();
        PreferencesFile(dir / "Prefs.cfg").ReadKeys(table);
        EXPECT_EQ(table[7].modifier, c.modifier7) << c.what;
        EXPECT_EQ(table[7].key, c.key7) << c.what;
        // No other slot moves.
        const CommandTable defaults = DefaultCommandTable();
        // Comparing every other slot with the built-in table catches an entry stored under the
        // wrong number.
        for (std::size_t slot = 0; slot < table.size(); ++slot) {
            if (slot == 7) continue;
            EXPECT_EQ(table[slot].modifier, defaults[slot].modifier) << c.what << " slot " << slot;
            EXPECT_EQ(table[slot].key, defaults[slot].key) << c.what << " slot " << slot;
        }
    }
}

TEST(PreferencesFileReadKeys, NoFileChangesNoSlot) {
    TempDir dir;
    // These values differ from the built-in ones, so a read that reset the table to its defaults
    // would be noticed.
    CommandTable table = TableOf(1, 17);
    PreferencesFile(dir / "Prefs.cfg").ReadKeys(table);
    for (const auto& entry : table) {
        EXPECT_EQ(entry.modifier, 1);
        EXPECT_EQ(entry.key, 17);
    }
}

// Builds the expected section on its own, with the modifier before the key in each slot and slot
// numbers padded to two digits, as in Command.07.
std::string KeysSection(const CommandTable& table) {
    std::string text = "[Keys]\r\n";
    // The longest pair of lines, with both values at -2147483648, takes 33 + 28 characters and a
    // terminator, 62 in all, so 64 is enough. A longer entry name would need a larger buffer.
    char line[64];
    for (int n = 0; n < kCommandSlotCount; ++n) {
        const auto& e = table[static_cast<std::size_t>(n)];
        std::snprintf(line, sizeof line, "Command.%02d-Modifier=%d\r\nCommand.%02d-Key=%d\r\n", n, e.modifier, n,
                      e.key);
        text += line;
    }
    return text;
}

TEST(PreferencesFileWriteKeys, WritesAll182EntriesInSlotOrderWithOneSave) {
    TempDir dir;
    const PreferencesFile prefs(dir / "Prefs.cfg");
    const CommandTable table = DefaultCommandTable();
    SaveCounter counter;
    ASSERT_TRUE(prefs.WriteKeys(table));
    // The 91 slots give 182 entries. Saving them one at a time would be slow and could leave half
    // a table after a failure.
    EXPECT_EQ(counter.saves, 1);
    EXPECT_EQ(dir.Read("Prefs.cfg"), KeysSection(table));
    EXPECT_NE(dir.Read("Prefs.cfg").find("Command.90-Modifier=0\r\nCommand.90-Key=0\r\n"), std::string::npos);
}

TEST(PreferencesFileWriteKeys, ReadBackGivesTheSameTable) {
    TempDir dir;
    const PreferencesFile prefs(dir / "Prefs.cfg");
    CommandTable written = DefaultCommandTable();
    for (int n = 0; n < kCommandSlotCount; ++n) {
        // Modifiers run from -1 to 3 and keys from -40 to 230, so negative values are covered and
        // none is the -9999 that reads as missing.
        written[static_cast<std::size_t>(n)].modifier = n % 5 - 1;
        written[static_cast<std::size_t>(n)].key = n * 3 - 40;
    }
    ASSERT_TRUE(prefs.WriteKeys(written));
    // No written modifier is 9, so a slot that was not read back would show up.
    CommandTable read = TableOf(9, 9);
    prefs.ReadKeys(read);
    for (std::size_t n = 0; n < read.size(); ++n) {
        EXPECT_EQ(read[n].modifier, written[n].modifier) << n;
        EXPECT_EQ(read[n].key, written[n].key) << n;
    }
}

TEST(PreferencesFileWriteKeys, ExistingEntriesAreRewrittenInPlace) {
    TempDir dir;
    dir.Write("Prefs.cfg",
              "; user notes\r\n[Common]\r\nUnitSystem=1\r\n\r\n[keys]\r\ncommand.01-key=5\r\nCustom=keep\r\n\r\n"
              "[Tail]\r\nz=1\r\n");
    const PreferencesFile prefs(dir / "Prefs.cfg");
    const CommandTable table = DefaultCommandTable();
    // The key of slot 1 already has a line, spelled in lower case, so only its value changes, from
    // 5 to 33. It is not added again, which is why Command.02-Modifier directly follows
    // Command.01-Modifier below.
    ASSERT_TRUE(prefs.WriteKeys(table));
    const std::string text = dir.Read("Prefs.cfg");
    // The existing line keeps its spelling and place; new entries follow the section's last line.
    EXPECT_EQ(
        text.rfind("; user notes\r\n[Common]\r\nUnitSystem=1\r\n\r\n[keys]\r\ncommand.01-key=33\r\nCustom=keep\r\n"
                   "Command.00-Modifier=3\r\nCommand.00-Key=20\r\nCommand.01-Modifier=3\r\nCommand.02-Modifier=3\r\n",
                   0),
        0u);
    // The last new entry must still come before the blank line and [Tail], or it would belong to
    // the wrong section.
    EXPECT_NE(text.find("Command.90-Key=0\r\n\r\n[Tail]\r\nz=1\r\n"), std::string::npos);
}

TEST(PreferencesFileWriteKeys, FailuresAreReportedAndLeaveTheFileIntact) {
    TempDir dir;
    // Both values differ from the built-in 3 and 20 for this slot, so a save that got through
    // would change the bytes.
    const std::string original = "[Keys]\r\nCommand.00-Modifier=1\r\nCommand.00-Key=2\r\n";
    dir.Write("Prefs.cfg", original);
    const PreferencesFile prefs(dir / "Prefs.cfg");
    {
        test::ScopedFaults faults;
        faults.writeLimit = 100;  // the disk fills up half-way
        EXPECT_FALSE(prefs.WriteKeys(DefaultCommandTable()));
    }
    EXPECT_EQ(dir.Read("Prefs.cfg"), original);
    {
        test::ScopedFaults faults;
        // A failed sync counts as a failed save, even when the writing itself went through.
        faults.failSync = true;
        EXPECT_FALSE(prefs.WriteKeys(DefaultCommandTable()));
    }
    EXPECT_EQ(dir.Read("Prefs.cfg"), original);
    EXPECT_FALSE(PreferencesFile(dir / "missing/Prefs.cfg").WriteKeys(DefaultCommandTable()));
}

// Each reading operation reads the file once; a save reads it once more, to
// keep what changed in it meanwhile.
TEST(PreferencesFileReads, EachOperationReadsTheFileOnce) {
    struct Case {
        const char* what;
        std::function<void(const PreferencesFile&)> operation;
        int reads;
    };
    // A save reads the file once to merge its changes into the current content. The options window
    // therefore needs two reads, one for Open and one for Ok.
    const Case cases[] = {
        {"one option", [](const PreferencesFile& p) { p.ReadCommon("PanelVolume", 0); }, 1},
        {"every option", [](const PreferencesFile& p) { AircraftOptions().Load(p); }, 1},
        {"the options saved", [](const PreferencesFile& p) { EXPECT_TRUE(AircraftOptions().Save(p)); }, 1},
        {"the key assignments",
         [](const PreferencesFile& p) {
             CommandTable table = DefaultCommandTable();
             p.ReadKeys(table);
         },
         1},
        {"the key assignments saved", [](const PreferencesFile& p) { EXPECT_TRUE(p.WriteKeys(DefaultCommandTable())); },
         1},
        {"cold and dark", [](const PreferencesFile& p) { EXPECT_TRUE(p.WriteColdAndDark()); }, 1},
        {"the options window opened and saved",
         [](const PreferencesFile& p) {
             // These must outlive the dialog, which works on them, so they are declared before it.
             AircraftOptions options;
             std::int32_t irs = 0;
             std::int32_t volume = 0;
             ConfigurationDialogModel dialog(options, irs, volume);
             dialog.Open(p);
             EXPECT_TRUE(dialog.Ok(p));
         },
         2},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write("Prefs.cfg", "[Common]\r\nPanelVolume=40\r\nUnitSystem=1\r\n[Keys]\r\nCommand.00-Key=65\r\n");
        const PreferencesFile prefs(dir / "Prefs.cfg");
        // Created after the file is set up and just before the operation, so only the reads of
        // that operation are counted.
        test::ReadCounter reads;
        c.operation(prefs);
        // The counter is asked for the resolved path, because the file may be found under a
        // different case than the path given.
        EXPECT_EQ(reads.ReadsOf(paths::Resolve(prefs.Path())), c.reads) << c.what;
        // The entries stand for files and not single reads, as the last row expects two reads but
        // still one entry. No second file may be read.
        EXPECT_EQ(reads.reads.size(), 1u) << c.what;
    }
}

}  // namespace
}  // namespace quorvane::config
