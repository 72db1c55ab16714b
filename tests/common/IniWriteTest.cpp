// SPDX-License-Identifier: GPL-3.0-or-later
// Writes with the rules of WritePrivateProfileStringA, byte for byte.
#include "common/FileSystem.h"
#include "common/Ini.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace quorvane::ini {
namespace {

namespace stdfs = std::filesystem;

// Compares whole files byte for byte before and after a write, so a stray change to an untouched
// line shows up as much as a wrong value. One set of tables runs through Document::Set in memory
// and through WriteString on disk. WriteString makes and saves one change per call, while Batch
// collects writes and saves them together at Commit. The tests after the tables cover what the
// file system sees, such as links, permissions, failed saves and the number of saves. The last
// ones check, partly on random text, that many writes into one Document give the bytes that
// separate writes on fresh parses would give.
struct WriteCase {
    const char* what;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;  // == before: nothing changes
};

// A replaced line is rebuilt as the file's spelling of the key, =, and the new value, so "  KEY =
// old ; c" becomes "KEY=new" and loses its blanks and comment. A new key goes after the last
// non-blank line of the first section with that name. Added lines take the line break of the
// file's first line, or CR LF if it has none: after "[A]\r\na=1\nb=2\n" the new k=v ends in CR LF.
// A last line without a break gets one before anything is added after it, but stays without when
// it is itself replaced.
const WriteCase kWrites[] = {
    {"key replaced in place, file's spelling kept", "[S]\r\n  KEY = old ; c\r\nb=2\r\n", "s", "key", "new",
     "[S]\r\nKEY=new\r\nb=2\r\n"},
    {"line of just the key", "[S]\r\nk\r\nj=1\r\n", "S", "k", "v", "[S]\r\nk=v\r\nj=1\r\n"},
    {"first key of the first section", "[S]\r\nk=1\r\nk=2\r\n[S]\r\nk=3\r\n", "S", "K", "v",
     "[S]\r\nk=v\r\nk=2\r\n[S]\r\nk=3\r\n"},
    {"key only in the repeated section: into the first", "[S]\r\na=1\r\n[T]\r\n[S]\r\nk=1\r\n", "S", "k", "v",
     "[S]\r\na=1\r\nk=v\r\n[T]\r\n[S]\r\nk=1\r\n"},
    {"new key after the last non-blank line", "[A]\r\na=1\r\n\r\n\r\n[B]\r\nb=2\r\n", "A", "k", "v",
     "[A]\r\na=1\r\nk=v\r\n\r\n\r\n[B]\r\nb=2\r\n"},
    {"comments count as section lines", "[A]\r\na=1\r\n; note\r\n\r\n[B]\r\n", "A", "k", "v",
     "[A]\r\na=1\r\n; note\r\nk=v\r\n\r\n[B]\r\n"},
    {"section of only its header", "[A]\r\n\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n\r\n[B]\r\n"},
    {"blank lines at the end stay after", "[A]\r\na=1\r\n  \r\n\t\r\n", "A", "k", "v",
     "[A]\r\na=1\r\nk=v\r\n  \r\n\t\r\n"},
    {"header is the last line, no line break", "[A]", "A", "k", "v", "[A]\r\nk=v\r\n"},
    {"key is the last line, no line break", "[A]\na=1", "A", "k", "v", "[A]\na=1\nk=v\n"},
    {"replace the last line, no line break", "[A]\na=1", "A", "a", "2", "[A]\na=2"},
    {"missing section appended", "[A]\r\na=1\r\n", "B", "k", "v", "[A]\r\na=1\r\n[B]\r\nk=v\r\n"},
    {"missing section after blank lines", "[A]\r\na=1\r\n\r\n", "B", "k", "v", "[A]\r\na=1\r\n\r\n[B]\r\nk=v\r\n"},
    {"missing section, no final line break", "[A]\na=1", "B", "k", "v", "[A]\na=1\n[B]\nk=v\n"},
    {"LF file", "[A]\na=1\n", "A", "k", "v", "[A]\na=1\nk=v\n"},
    {"CR file", "[A]\ra=1\r", "A", "k", "v", "[A]\ra=1\rk=v\r"},
    {"line break of the first line", "[A]\r\na=1\nb=2\n", "A", "k", "v", "[A]\r\na=1\nb=2\nk=v\r\n"},
    {"one line without a line break: CR LF", "[A]", "B", "k", "v", "[A]\r\n[B]\r\nk=v\r\n"},
    {"empty existing file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
    {"byte-order mark kept", "\xEF\xBB\xBF[S]\r\nk=1\r\n", "S", "k", "2", "\xEF\xBB\xBF[S]\r\nk=2\r\n"},
    {"byte-order mark only", "\xEF\xBB\xBF", "S", "k", "v", "\xEF\xBB\xBF[S]\r\nk=v\r\n"},
    {"lines before the first header are no section", "k=0\r\n[S]\r\n", "S", "k", "v", "k=0\r\n[S]\r\nk=v\r\n"},
    {"[ without ] stays in the section before", "[A]\r\n[B\r\nb=1\r\n", "A", "k", "v", "[A]\r\n[B\r\nb=1\r\nk=v\r\n"},
    {"other lines keep their bytes", "; head\r\n[A] junk\r\n  x = 1  \r\n\r\n[B]\t\r\n", "B", "k", "v",
     "; head\r\n[A] junk\r\n  x = 1  \r\n\r\n[B]\t\r\nk=v\r\n"},
    {"names trimmed when new", "[A]\r\n", " \tNew \v", "  k\t", "v", "[A]\r\n[New]\r\nk=v\r\n"},
    {"value's leading blanks dropped", "[S]\r\nk=1\r\n", "S", "k", " \t v", "[S]\r\nk=v\r\n"},
    {"value's trailing blanks written", "[S]\r\nk=1\r\n", "S", "k", "v  ", "[S]\r\nk=v  \r\n"},
    {"empty value", "[S]\r\nk=1\r\n", "S", "k", "", "[S]\r\nk=\r\n"},
    {"quoted value", "[S]\r\n", "S", "station_load.4", "\"1322,   26.0, 0.0, 0.0, First\"",
     "[S]\r\nstation_load.4=\"1322,   26.0, 0.0, 0.0, First\"\r\n"},
    {"value already stored: nothing changes", "[S]\r\nk = v ; c  \r\n", "S", "K", "v ; c", "[S]\r\nk = v ; c  \r\n"},
    {"value already stored, with quotes", "[S]\r\nk=\"v\"\r\n", "S", "k", "\"v\"", "[S]\r\nk=\"v\"\r\n"},
    {"same text without the quotes is another value", "[S]\r\nk=\"v\"\r\n", "S", "k", "v", "[S]\r\nk=v\r\n"},
    {"Adf.2 with blanks around =", "[Radios]\r\nAdf.1=1\r\nAdf.2 = 0 // off\r\nNav.1=1\r\n", "Radios", "Adf.2", "1",
     "[Radios]\r\nAdf.1=1\r\nAdf.2=1\r\nNav.1=1\r\n"},
    {"comment key by its name", "[S]\r\n;k=1\r\n", "S", ";k", "v", "[S]\r\n;k=v\r\n"},
    {"section name with ]", "[S]\r\n", "a]b", "k", "v", "[S]\r\n[a]b]\r\nk=v\r\n"},
};

// Refused: they could not be read back, so the file stays as it was.
const WriteCase kRefusedWrites[] = {
    {"refused: empty key", "[S]\r\n", "S", " ", "v", "[S]\r\n"},
    {"refused: empty section", "[S]\r\n", "", "k", "v", "[S]\r\n"},
    {"refused: = in the key", "[S]\r\n", "S", "k=x", "v", "[S]\r\n"},
    {"refused: key line would be a header", "[S]\r\n", "S", "[x]", "v", "[S]\r\n"},
    {"refused: key line would be a header (value)", "[S]\r\n", "S", "[x", "]", "[S]\r\n"},
    {"refused: line break in the value", "[S]\r\n", "S", "k", "v\r\nw=2", "[S]\r\n"},
    {"refused: line break in the section", "[S]\r\n", "S\n", "k", "v", "[S]\r\n"},
    {"refused: NUL in the value", "[S]\r\n", "S", "k", std::string("a\0b", 3), "[S]\r\n"},
};

// The refused flag describes the result of WriteString, not of Set. It separates two cases that
// both leave the bytes alone: a refused write fails, while a value already stored counts as
// success.
struct WriteTable {
    std::span<const WriteCase> cases;
    bool refused;
};
// A refused row may show its problem only in the finished line: key [x with value ] would give
// [x=], which starts with [ and contains ], and so would read back as a header.
const WriteTable kWriteTables[] = {{kWrites, false}, {kRefusedWrites, true}};

TEST(IniWrite, TableOfCasesInMemory) {
    for (const WriteTable& table : kWriteTables) {
        for (const auto& c : table.cases) {
            auto doc = Document::FromBytes(c.before);
            // Set reports whether the bytes changed, so it returns false both for a refused write
            // and for a value that was already there.
            const bool changed = doc.Set(c.section, c.key, c.value);
            EXPECT_EQ(doc.Bytes(), c.after) << c.what;
            EXPECT_EQ(changed, c.after != c.before) << c.what;
            EXPECT_EQ(doc.Changed(), c.after != c.before) << c.what;
        }
    }
}

TEST(IniWrite, TableOfCasesThroughFiles) {
    test::TempDir dir;
    int n = 0;
    for (const WriteTable& table : kWriteTables) {
        for (const auto& c : table.cases) {
            const std::string name = "f" + std::to_string(n++) + ".ini";
            const std::string path = dir.Write(name, c.before);
            // The result means success here, not change. A row whose value is already stored gives
            // true, though Set gave false for it.
            EXPECT_EQ(WriteString(path, c.section, c.key, c.value), !table.refused) << c.what;
            EXPECT_EQ(dir.Read(name), c.after) << c.what;
        }
    }
}

// The expected text is worked out from the value written and not from the row's after bytes, which
// makes this a check of Set against Get. Refused rows are left out because they store nothing to
// read.
TEST(IniWrite, ReadBackAfterWrite) {
    for (const auto& c : kWrites) {
        auto doc = Document::FromBytes(c.before);
        doc.Set(c.section, c.key, c.value);
        // Reading trims what writing keeps, so "v  " is stored with its spaces but comes back as
        // v. Trimming spaces at the end is enough because no value in the table ends in a tab.
        std::string_view v = c.value;
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
        std::string expected(v);
        if (expected.size() >= 2 && expected.front() == '"' && expected.back() == '"')
            expected = expected.substr(1, expected.size() - 2);
        EXPECT_EQ(doc.Get(c.section, c.key, "<UNDEFINED>", 200), expected) << c.what;
    }
}

TEST(IniWrite, MissingFileCreatedWithCrLf) {
    test::TempDir dir;
    // The first write creates the file. With no line to copy a break from it uses CR LF, and the
    // later writes take theirs from the first line.
    EXPECT_TRUE(WriteString(dir / "Prefs.cfg", "Common", "UnitSystem", "0"));
    EXPECT_TRUE(WriteString(dir / "Prefs.cfg", "Common", "PushbackType", "0"));
    EXPECT_TRUE(WriteString(dir / "Prefs.cfg", "Keys", "Command.00-Modifier", "0"));
    EXPECT_EQ(dir.Read("Prefs.cfg"),
              "[Common]\r\nUnitSystem=0\r\nPushbackType=0\r\n[Keys]\r\nCommand.00-Modifier=0\r\n");
}

TEST(IniWrite, MissingFolderFailsAndCreatesNothing) {
    test::TempDir dir;
    EXPECT_FALSE(WriteString(dir / "Halvorn/Quorvane/Prefs.cfg", "Common", "UnitSystem", "0"));
    EXPECT_FALSE(stdfs::exists(dir / "Halvorn"));
    // Looking at the whole directory also catches a temporary file left behind, which the check by
    // folder name would miss.
    EXPECT_TRUE(stdfs::is_empty(dir.Path()));
}

TEST(IniWrite, ReadOnlyFileFailsWithNothingWritten) {
    test::TempDir dir;
    const std::string before = "[WEIGHT_AND_BALANCE]\r\nstation_load.4=\"0,   26.0, 0.0, 0.0, First\"\r\n";
    const std::string path = dir.Write("aircraft.cfg", before);
    // Replacing a file by rename needs write permission on the folder, not on the file, so a save
    // done that way has to look at the file's own mode in order to fail here.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(WriteString(path, "WEIGHT_AND_BALANCE", "station_load.4", "\"1322,   26.0, 0.0, 0.0, First\""));
    EXPECT_FALSE(WriteString(path, "Electrical", "electric_always_available", "0"));
    // Also when the value is already stored, as WritePrivateProfileStringA does.
    EXPECT_FALSE(WriteString(path, "WEIGHT_AND_BALANCE", "station_load.4", "\"0,   26.0, 0.0, 0.0, First\""));
    EXPECT_EQ(dir.Read("aircraft.cfg"), before);
    // One directory entry means that no temporary file was left beside the original.
    EXPECT_EQ(std::distance(stdfs::directory_iterator(dir.Path()), stdfs::directory_iterator()), 1);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

TEST(IniWrite, UnreadableFileIsNeverReplaced) {
    test::TempDir dir;
    const std::string path = dir.Write("aircraft.cfg", "[S]\r\nk=1\r\n");
    // Writable but not readable. If the failed read were taken for an empty file, the save would
    // replace the contents with a file holding just j=2, and k would be lost.
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    EXPECT_FALSE(WriteString(path, "S", "j", "2"));
    EXPECT_EQ(ReadString(path, "S", "k", "\"d\"", 99), "\"d\"");  // cannot be opened: default as given
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(dir.Read("aircraft.cfg"), "[S]\r\nk=1\r\n");
}

TEST(IniWrite, ValueAlreadyStoredLeavesTheFileUntouched) {
    test::TempDir dir;
    const std::string path = dir.Write("aircraft.cfg", "[Radios]\r\nAdf.2 = 1\r\n");
    struct stat before, after;
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    // The names differ in case and the stored line has blanks around =, but the value is the same,
    // so the call succeeds without a save.
    EXPECT_TRUE(WriteString(path, "radios", "ADF.2", "1"));
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);  // not replaced
    // The inode shows a replacement by rename, the times a write in place. Nanoseconds are
    // compared too because a rewrite could fall within the same second.
    EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
    EXPECT_EQ(dir.Read("aircraft.cfg"), "[Radios]\r\nAdf.2 = 1\r\n");
}

TEST(IniWrite, PermissionsAndSymbolicLinkKept) {
    test::TempDir dir;
    const std::string real = dir.Write("real/aircraft.cfg", "[S]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    dir.MakeDir("sim");
    stdfs::create_symlink("../real/aircraft.cfg", dir / "sim/aircraft.cfg");
    // Renaming a new file onto the link's path would turn the link into a plain file and leave the
    // target with the old value. The save therefore has to work on the file the link leads to, and
    // keep its mode.
    EXPECT_TRUE(WriteString(dir / "sim/aircraft.cfg", "S", "k", "2"));
    EXPECT_TRUE(stdfs::is_symlink(dir / "sim/aircraft.cfg"));
    EXPECT_EQ(dir.Read("real/aircraft.cfg"), "[S]\r\nk=2\r\n");
    struct stat st;
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(IniWrite, PathFoundWithoutRegardToCase) {
    test::TempDir dir;
    dir.Write("SimObjects/Airplanes/Halvorn A320/Aircraft.cfg", "[Radios]\r\n");
    EXPECT_TRUE(WriteString(dir / "simobjects/airplanes/HALVORN A320/aircraft.cfg", "Radios", "Adf.2", "1"));
    EXPECT_EQ(dir.Read("SimObjects/Airplanes/Halvorn A320/Aircraft.cfg"), "[Radios]\r\nAdf.2=1\r\n");
    // A second file whose name differs in case alone would make this 2.
    EXPECT_EQ(std::distance(stdfs::directory_iterator(dir / "SimObjects/Airplanes/Halvorn A320"),
                            stdfs::directory_iterator()),
              1);
    // A new file keeps the name the code gives it, in the resolved folder.
    EXPECT_TRUE(WriteString(dir / "SIMOBJECTS/Airplanes/halvorn a320/New.cfg", "S", "k", "v"));
    EXPECT_EQ(dir.Read("SimObjects/Airplanes/Halvorn A320/New.cfg"), "[S]\r\nk=v\r\n");
}

TEST(IniWrite, FailedSaveLeavesTheFileAlone) {
    test::TempDir dir;
    const std::string before = "[S]\r\nk=1\r\n";
    const std::string path = dir.Write("a.cfg", before);
    {
        test::ScopedFaults faults;
        faults.writeLimit = 4;
        EXPECT_FALSE(WriteString(path, "S", "k", "2"));
    }
    {
        test::ScopedFaults faults;
        faults.failRename = true;
        // One write replaces a value and the other adds a section; when the rename fails, neither
        // may reach the file.
        Batch batch(path);
        batch.Write("S", "k", "2");
        batch.Write("T", "j", "3");
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_EQ(dir.Read("a.cfg"), before);
    EXPECT_EQ(std::distance(stdfs::directory_iterator(dir.Path()), stdfs::directory_iterator()), 1);
}

using test::SaveCounter;

// Batch and single writes start from identical files and must end identical. Command.07-Key
// already exists, so it is rewritten in place from 30 to 9 and stays the first line of its
// section, while the other names are added below it.
TEST(IniBatch, KeyAssignmentsAreOneSave) {
    test::TempDir dir;
    const std::string path = dir.Write("Prefs.cfg", "[Common]\r\nUnitSystem=0\r\n\r\n[Keys]\r\nCommand.07-Key=30\r\n");
    const std::string copy = dir.Write("Copy.cfg", "[Common]\r\nUnitSystem=0\r\n\r\n[Keys]\r\nCommand.07-Key=30\r\n");
    SaveCounter counter;
    Batch batch(path);
    for (int n = 0; n <= 90; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Command.%02d-Modifier", n);
        batch.Write("Keys", name, std::to_string(n % 4));
        std::snprintf(name, sizeof name, "Command.%02d-Key", n);
        batch.Write("Keys", name, std::to_string(n + 2));
    }
    EXPECT_EQ(counter.saves, 0);
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(counter.saves, 1);
    // The same writes one by one give the same bytes.
    for (int n = 0; n <= 90; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Command.%02d-Modifier", n);
        EXPECT_TRUE(WriteString(copy, "Keys", name, std::to_string(n % 4)));
        std::snprintf(name, sizeof name, "Command.%02d-Key", n);
        EXPECT_TRUE(WriteString(copy, "Keys", name, std::to_string(n + 2)));
    }
    // 91 values of n with two writes each make 182, and none is skipped as unchanged: 181 add a
    // line and one changes 30 to 9. The 1 is the batch's save, still in the counter.
    EXPECT_EQ(counter.saves, 1 + 182);  // one by one: one save per write
    EXPECT_EQ(dir.Read("Prefs.cfg"), dir.Read("Copy.cfg"));
    EXPECT_EQ(ReadInt(path, "Keys", "Command.90-Key", -9999), 92);
}

TEST(IniBatch, NothingChangedMeansNoSave) {
    test::TempDir dir;
    const std::string path = dir.Write("a.cfg", "[S]\r\nk=1\r\n");
    SaveCounter counter;
    Batch batch(path);
    batch.Write("S", "k", "1");
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(counter.saves, 0);
    // A batch without writes must not create the file it names.
    Batch empty(dir / "missing.cfg");
    EXPECT_TRUE(empty.Commit());
    EXPECT_FALSE(stdfs::exists(dir / "missing.cfg"));
}

TEST(IniBatch, RefusedWriteFailsTheCommitButTheOthersAreSaved) {
    test::TempDir dir;
    const std::string path = dir.Write("a.cfg", "[S]\r\n");
    Batch batch(path);
    batch.Write("S", "a", "1");
    batch.Write("S", "bad=key", "2");
    batch.Write("S", "c", "3");
    // False does not mean that the file is unchanged: a and c are saved and just the key with = is
    // left out. This differs from a failed save, which also gives false but leaves the old
    // contents.
    EXPECT_FALSE(batch.Commit());
    EXPECT_EQ(dir.Read("a.cfg"), "[S]\r\na=1\r\nc=3\r\n");
}

// Random documents and writes: a batch gives the bytes of the same writes one
// by one, and every write reads back.
TEST(IniBatch, SameAsOneByOneOnRandomFiles) {
    std::mt19937 rng(12345);
    const std::vector<std::string> lines = {"[A]", "[b]",   " [ C ] x", "[D", "k=1",     "K = 2 ", "key",
                                            "; c", "# d=1", "",         "  ", "x=\"q\"", "=e",     "a b = c"};
    const std::vector<std::string> breaks = {"\r\n", "\n", "\r"};
    // Used for sections and keys alike. None is empty, starts with [ or contains = or a line
    // break, so no write here is refused and ok is expected to be true.
    const std::vector<std::string> names = {"a", "B", "c", "k", "key", "x", "a b", ";c", "new", "D"};
    const std::vector<std::string> values = {"1", "", "v w", "\"q\"", "  lead", "trail ", "x=y", "a;b"};
    test::TempDir dir;
    for (int round = 0; round < 80; ++round) {
        std::string text;
        const int n = static_cast<int>(rng() % 10);
        // Between lines a break is certain; after the last one it is left to chance, so files with
        // an unfinished last line occur too.
        for (int i = 0; i < n; ++i)
            text += lines[rng() % lines.size()] + (i + 1 < n || rng() % 2 ? breaks[rng() % 3] : "");
        const std::string one = dir.Write("one.cfg", text);
        const std::string many = dir.Write("many.cfg", text);
        Batch batch(many);
        for (int w = 0; w < 6; ++w) {
            const std::string& s = names[rng() % names.size()];
            const std::string& k = names[rng() % names.size()];
            const std::string& v = values[rng() % values.size()];
            const bool ok = WriteString(one, s, k, v);
            batch.Write(s, k, v);
            // Works out what a read should give: "  lead" becomes lead, "trail " becomes trail,
            // and the quoted q loses its quotes.
            std::string expected = v;
            while (!expected.empty() && expected.front() == ' ') expected.erase(0, 1);
            while (!expected.empty() && expected.back() == ' ') expected.pop_back();
            if (expected.size() >= 2 && expected.front() == '"' && expected.back() == '"')
                expected = expected.substr(1, expected.size() - 2);
            EXPECT_TRUE(ok);
            EXPECT_EQ(ReadString(one, s, k, "<UNDEFINED>", 99), expected) << text;
        }
        EXPECT_TRUE(batch.Commit());
        EXPECT_EQ(dir.Read("one.cfg"), dir.Read("many.cfg")) << text;
    }
}

// Many writes into one document: every write sees the writes before it, as if
// each had been made on a fresh parse of the bytes so far.
struct SetStep {
    const char* section;
    const char* key;
    const char* value;
};
struct SequenceCase {
    const char* what;
    std::string before;
    std::vector<SetStep> steps;
    std::string after;
};

// Positions move as lines are added, which is what these rows probe. In "[A]\na=1", writing j=w to
// B first gives a=1 its missing break and puts [B] below; k=v for A must then go between a=1 and
// [B], not at the end. The other order of writes gives the same bytes. Blanks lost in one write do
// not return with the old value: " k = 1 " set to 2 and back to 1 ends as k=1.
const SequenceCase kSequences[] = {
    {"new keys keep their order, a later write rewrites an added key",
     "[A]\r\na=1\r\n\r\n[B]\r\n",
     {{"A", "x", "1"}, {"A", "y", "2"}, {"a", "X", "3"}},
     "[A]\r\na=1\r\nx=3\r\ny=2\r\n\r\n[B]\r\n"},
    {"key into the last section without a final line break, then a new section",
     "[A]\na=1",
     {{"A", "k", "v"}, {"B", "j", "w"}},
     "[A]\na=1\nk=v\n[B]\nj=w\n"},
    {"new section first, then a key into the last section without a final line break",
     "[A]\na=1",
     {{"B", "j", "w"}, {"A", "k", "v"}},
     "[A]\na=1\nk=v\n[B]\nj=w\n"},
    {"replace the last line without a line break, then add after it",
     "[A]\na=1",
     {{"A", "a", "2"}, {"A", "b", "3"}},
     "[A]\na=2\nb=3\n"},
    {"a new section is found by later writes whatever its case",
     "",
     {{"New", "k", "1"}, {"NEW", "K", "2"}, {"new", "j", "3"}, {"Other", "k", "4"}, {"new", "l", "5"}},
     "[New]\r\nk=2\r\nj=3\r\nl=5\r\n[Other]\r\nk=4\r\n"},
    {"repeated sections and keys: only the first of each counts",
     "[S]\r\nk=1\r\nK=2\r\n[T]\r\n[s]\r\nj=1\r\n",
     {{"S", "k", "a"}, {"S", "j", "b"}, {"s", "K", "c"}, {"T", "t", "d"}},
     "[S]\r\nk=c\r\nK=2\r\nj=b\r\n[T]\r\nt=d\r\n[s]\r\nj=1\r\n"},
    {"a write back to the first value gives the first bytes",
     "[S]\r\n k = 1 \r\n",
     {{"S", "k", "2"}, {"S", "k", "1"}},
     "[S]\r\nk=1\r\n"},
    {"sections on both sides of a touched one keep their bytes",
     "x=0\r\n[A]\r\na=1\r\n[B]\r\nb=1\r\n\r\n[C]\r\nc=1",
     {{"C", "c", "2"}, {"A", "a", "2"}, {"B", "n", "1"}, {"A", "m", "1"}},
     "x=0\r\n[A]\r\na=2\r\nm=1\r\n[B]\r\nb=1\r\nn=1\r\n\r\n[C]\r\nc=2"},
};

TEST(IniDocument, WritesInSequence) {
    for (const SequenceCase& c : kSequences) {
        auto doc = Document::FromBytes(c.before);
        // The reference copy. It is parsed again from its own bytes after each step, so it carries
        // no positions or flags over from earlier ones.
        auto fresh = Document::FromBytes(c.before);
        for (const SetStep& step : c.steps) {
            doc.Set(step.section, step.key, step.value);
            fresh.Set(step.section, step.key, step.value);
            fresh = Document::FromBytes(fresh.Bytes());
            EXPECT_EQ(doc.Get(step.section, step.key, "<UNDEFINED>", 99), step.value) << c.what;
        }
        EXPECT_EQ(doc.Bytes(), c.after) << c.what;
        EXPECT_EQ(fresh.Bytes(), c.after) << c.what;
    }
}

// Random documents, writes and reads: the document that took every write
// reads and saves like a fresh parse of its bytes after each write.
TEST(IniDocument, IndexFollowsRandomWrites) {
    std::mt19937 rng(2024);
    const std::vector<std::string> lines = {"[A]", "[a]", "[B] x", " [ c ]", "[D", "[]",      "k=1", "K = 2 ",
                                            "key", "; c", "=e",    "",       "  ", "x=\"q\"", "j",   "Key=3"};
    const std::vector<std::string> breaks = {"\r\n", "\n", "\r"};
    const std::vector<std::string> sections = {"A", "a", "B", "c", "C", "D", "new", "NEW"};
    const std::vector<std::string> keys = {"k", "K", "key", "j", "x", ";c", "n"};
    const std::vector<std::string> values = {"1", "", "v w", "\"q\"", " lead", "trail ", "2"};
    for (int round = 0; round < 300; ++round) {
        std::string text = rng() % 4 == 0 ? "\xEF\xBB\xBF" : "";
        const int n = static_cast<int>(rng() % 12);
        for (int i = 0; i < n; ++i)
            text += lines[rng() % lines.size()] + (i + 1 < n || rng() % 2 ? breaks[rng() % 3] : "");
        auto doc = Document::FromBytes(text);
        std::string bytes = text;
        for (int w = 0; w < 12; ++w) {
            const std::string& s = sections[rng() % sections.size()];
            const std::string& k = keys[rng() % keys.size()];
            const std::string& v = values[rng() % values.size()];
            auto fresh = Document::FromBytes(bytes);
            // Both documents stand for the same bytes here, so they must agree on whether the
            // write changes them. The difference is that doc has lived through the earlier writes
            // and fresh has just been parsed.
            EXPECT_EQ(doc.Set(s, k, v), fresh.Set(s, k, v)) << text;
            bytes = fresh.Bytes();
            // ASSERT stops at the first difference, since later steps would compare documents that
            // have already parted. PrintToString shows the line breaks as escapes.
            ASSERT_EQ(doc.Bytes(), bytes) << ::testing::PrintToString(text) << " set " << s << "/" << k << "/" << v;
            // Parsed once more because fresh has itself taken a Set and is no longer a plain
            // parse.
            const auto reread = Document::FromBytes(bytes);
            // 8 sections by 7 keys make 56 lookups after each write, most of them for names the
            // write did not touch, to catch a lookup that now lands on the wrong line.
            for (const std::string& section : sections)
                for (const std::string& key : keys)
                    ASSERT_EQ(doc.Get(section, key, "<D>", 99), reread.Get(section, key, "<D>", 99))
                        << text << " / " << section << " / " << key;
        }
    }
}

// A large file: one key written changes that line alone.
TEST(IniDocument, LargeFileOneLineChanged) {
    std::string text;
    for (int section = 0; section < 2000; ++section) {
        text += "[S" + std::to_string(section) + "]\r\n";
        for (int key = 0; key < 10; ++key) text += "k" + std::to_string(key) + "=" + std::to_string(key) + "\r\n";
    }
    auto doc = Document::FromBytes(text);
    EXPECT_EQ(doc.GetInt("s1999", "K9", -1), 9);
    EXPECT_TRUE(doc.Set("S1000", "k5", "55"));
    EXPECT_TRUE(doc.Set("S1999", "new", "1"));
    std::string expected = text;
    // The text k5=5 stands in each section, so the search starts at [S1000]. Four characters
    // become five, which moves the rest of the file by one.
    expected.replace(expected.find("k5=5", expected.find("[S1000]")), 4, "k5=55");
    expected += "new=1\r\n";
    EXPECT_EQ(doc.Bytes(), expected);
    EXPECT_EQ(doc.GetInt("S1000", "k5", -1), 55);
    // S999 comes directly before the changed section and must keep its own k5.
    EXPECT_EQ(doc.GetInt("S999", "k5", -1), 5);
}

}  // namespace
}  // namespace quorvane::ini
