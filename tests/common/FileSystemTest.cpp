// SPDX-License-Identifier: GPL-3.0-or-later
// Crash-safe saves and the file tests.
#include "common/FileSystem.h"
#include "common/Ini.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace quorvane::fs {
namespace {

namespace stdfs = std::filesystem;

// Pins what saving, copying, moving, reading and removing leave on disk, both when they work and
// when they fail. Most tests write a file into a fresh TempDir, make one call, then compare the
// content, the permission bits and the full listing of the folder. The listing matters because a
// save goes through a temporary file beside the target, and a forgotten one shows up as an extra
// name. ScopedFaults makes chosen steps fail for as long as it lives, so its scope decides which
// calls are hit. Later tests check the reported cause of a failure and the removal of temporary
// files left by ended processes.
std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : stdfs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// stat follows symbolic links, so for a link this gives the mode of the file it names. The mask
// drops the file type and keeps the bits that chmod sets.
mode_t ModeOf(const std::string& path) {
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

const std::string kOriginal =
    "[WEIGHT_AND_BALANCE]\r\nempty_weight=93500\r\nstation_load.4=\"1322,   26.0, 0.0, 0.0, First\"\r\n";
// Longer than kOriginal and different from its first byte, so a save cut short at any point cannot
// pass for the old content.
const std::string kNew = std::string(3000, 'n') + "\r\n" + kOriginal;

TEST(ReplaceFile, ReplacesTheContent) {
    test::TempDir dir;
    const std::string path = dir.Write("aircraft.cfg", kOriginal);
    EXPECT_TRUE(ReplaceFile(path, kNew));
    EXPECT_EQ(dir.Read("aircraft.cfg"), kNew);
    // A second name here would be a temporary file left behind.
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"aircraft.cfg"});
    EXPECT_TRUE(ReplaceFile(path, ""));
    EXPECT_EQ(dir.Read("aircraft.cfg"), "");
}

TEST(ReplaceFile, CreatesAMissingFileWithTheUmask) {
    test::TempDir dir;
    // The umask belongs to the whole process, so it is put back straight after the call. A new
    // file asks for 0666, and 0666 without 022 is 0644.
    const mode_t old = ::umask(022);
    EXPECT_TRUE(ReplaceFile(dir / "new.cfg", "x"));
    ::umask(old);
    EXPECT_EQ(dir.Read("new.cfg"), "x");
    EXPECT_EQ(ModeOf(dir / "new.cfg"), 0644u);
}

// Every injected failure: false, the old file byte-identical, no temporary file.
TEST(ReplaceFile, InjectedFailuresLeaveTheOriginal) {
    struct Fault {
        const char* what;
        bool createTemp = false;
        // The largest size_t means no limit. The rows below fill these fields by position, so a
        // new field belongs at the end.
        std::size_t writeLimit = static_cast<std::size_t>(-1);
        bool sync = false;
        bool rename = false;
    };
    const Fault faults[] = {
        {"temporary file cannot be created", true},
        {"disk full at once", false, 0},
        {"write fails after one byte", false, 1},
        {"write fails half-way", false, kNew.size() / 2},
        {"write fails at the last byte", false, kNew.size() - 1},
        {"fsync fails", false, static_cast<std::size_t>(-1), true},
        {"rename fails", false, static_cast<std::size_t>(-1), false, true},
    };
    for (const auto& f : faults) {
        for (int run = 0; run < 3; ++run) {
            test::TempDir dir;
            const std::string path = dir.Write("aircraft.cfg", kOriginal);
            // 0640 differs from the 0644 that a new file would get under a umask of 022, so a file
            // swapped by mistake would also show in its mode.
            ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
            {
                // The faults end with this block, before the checks look at the folder.
                test::ScopedFaults inject;
                inject.failCreateTemp = f.createTemp;
                inject.writeLimit = f.writeLimit;
                inject.failSync = f.sync;
                inject.failRename = f.rename;
                EXPECT_FALSE(ReplaceFile(path, kNew)) << f.what;
            }
            EXPECT_EQ(dir.Read("aircraft.cfg"), kOriginal) << f.what;
            EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"aircraft.cfg"}) << f.what;
            EXPECT_EQ(ModeOf(path), 0640u) << f.what;
        }
        // A missing file stays missing.
        test::TempDir dir;
        {
            test::ScopedFaults inject;
            inject.failCreateTemp = f.createTemp;
            inject.writeLimit = f.writeLimit;
            inject.failSync = f.sync;
            inject.failRename = f.rename;
            EXPECT_FALSE(ReplaceFile(dir / "new.cfg", kNew)) << f.what;
        }
        // With no earlier file the folder must end up empty: neither a partial new.cfg nor a
        // temporary file may remain.
        EXPECT_TRUE(Entries(dir.Path()).empty()) << f.what;
    }
    // The injector is gone: saves work again.
    test::TempDir dir;
    EXPECT_TRUE(ReplaceFile(dir / "a.cfg", kNew));
}

TEST(ReplaceFile, WriteLimitAboveTheSizeSucceeds) {
    test::TempDir dir;
    const std::string path = dir.Write("a.cfg", kOriginal);
    test::ScopedFaults inject;
    // The limit counts the bytes let through. A limit equal to the size therefore never bites,
    // while one byte less fails in the test above.
    inject.writeLimit = kNew.size();
    EXPECT_TRUE(ReplaceFile(path, kNew));
    EXPECT_EQ(dir.Read("a.cfg"), kNew);
}

TEST(ReplaceFile, FromPieces) {
    // The empty piece must neither end the write nor fail it. The two views into kNew split it at
    // byte 2000, so the joined result shows whether the pieces are written in order and without
    // gaps.
    const std::string_view pieces[] = {"[A]\r\n", "", std::string_view(kNew).substr(0, 2000),
                                       std::string_view(kNew).substr(2000), "tail"};
    const std::string whole = "[A]\r\n" + kNew + "tail";
    test::TempDir dir;
    const std::string path = dir.Write("a.cfg", kOriginal);
    EXPECT_TRUE(ReplaceFile(path, pieces));
    EXPECT_EQ(dir.Read("a.cfg"), whole);
    // Disk full within the third piece, between two pieces, at the last byte.
    for (const std::size_t limit : {std::size_t{1000}, std::size_t{5}, whole.size() - 1}) {
        const std::string before = dir.Read("a.cfg");
        {
            test::ScopedFaults inject;
            inject.writeLimit = limit;
            EXPECT_FALSE(ReplaceFile(path, pieces)) << limit;
        }
        EXPECT_EQ(dir.Read("a.cfg"), before) << limit;
        EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"a.cfg"}) << limit;
    }
    // No pieces at all still counts as a save and empties the file.
    EXPECT_TRUE(ReplaceFile(path, std::span<const std::string_view>()));
    EXPECT_EQ(dir.Read("a.cfg"), "");
}

TEST(ReplaceFile, ReadOnlyFileIsRefused) {
    // None of these modes has a write bit. A rename needs write permission on the folder and not
    // on the file, so without a check of its own a save would replace a read-only file.
    for (mode_t mode : {0444, 0400, 0000, 0555}) {
        test::TempDir dir;
        const std::string path = dir.Write("aircraft.cfg", kOriginal);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        EXPECT_FALSE(CanReplaceFile(path)) << mode;
        EXPECT_FALSE(ReplaceFile(path, kNew)) << mode;
        // Mode 0000 cannot be read by an ordinary user, so the bits are opened again before the
        // content is compared.
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
        EXPECT_EQ(dir.Read("aircraft.cfg"), kOriginal);
        EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"aircraft.cfg"});
    }
}

TEST(ReplaceFile, AnyWriteBitIsEnough) {
    for (mode_t mode : {0200, 0020, 0002, 0644}) {
        test::TempDir dir;
        const std::string path = dir.Write("aircraft.cfg", kOriginal);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        // For the owner of a file only the owner bits count. An ordinary user therefore skips 0020
        // and 0002, and those two modes are tried only as root.
        if (::geteuid() != 0 && !(mode & 0200)) continue;  // others may not write it
        EXPECT_TRUE(ReplaceFile(path, kNew)) << mode;
        EXPECT_EQ(ModeOf(path), mode);
    }
}

TEST(ReplaceFile, FolderThatCannotBeWrittenIsRefused) {
    test::TempDir dir;
    const std::string path = dir.Write("ro/aircraft.cfg", kOriginal);
    // The file itself stays writable. The refusal comes from the folder, where the temporary file
    // would have to be made.
    ASSERT_EQ(::chmod((dir / "ro").c_str(), 0555), 0);
    EXPECT_FALSE(CanReplaceFile(path));
    EXPECT_FALSE(ReplaceFile(path, kNew));
    EXPECT_FALSE(ReplaceFile(dir / "ro/new.cfg", kNew));
    EXPECT_EQ(Entries(dir / "ro"), std::set<std::string>{"aircraft.cfg"});
    // An ordinary user cannot delete entries from a folder without write bits, so they are
    // restored before the TempDir is cleared away.
    ASSERT_EQ(::chmod((dir / "ro").c_str(), 0755), 0);
    EXPECT_EQ(dir.Read("ro/aircraft.cfg"), kOriginal);
}

TEST(ReplaceFile, MissingFolderIsNotCreated) {
    test::TempDir dir;
    EXPECT_FALSE(CanReplaceFile(dir / "Halvorn/Quorvane/Prefs.cfg"));
    EXPECT_FALSE(ReplaceFile(dir / "Halvorn/Quorvane/Prefs.cfg", kNew));
    // An empty listing shows that not even the first missing folder, Halvorn, was made.
    EXPECT_TRUE(Entries(dir.Path()).empty());
}

TEST(ReplaceFile, FolderAsTargetIsRefused) {
    test::TempDir dir;
    dir.MakeDir("aircraft.cfg");
    EXPECT_FALSE(ReplaceFile(dir / "aircraft.cfg", kNew));
    EXPECT_TRUE(stdfs::is_directory(dir / "aircraft.cfg"));
}

TEST(ReplaceFile, PermissionBitsKept) {
    // Under a umask of 022 a new file asking for 0666 comes out as 0644, and 0664 is cut in the
    // same way. Keeping these modes means setting the bits explicitly on the replacement.
    for (mode_t mode : {0600, 0640, 0604, 0664, 0755, 0666}) {
        test::TempDir dir;
        const std::string path = dir.Write("aircraft.cfg", kOriginal);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        EXPECT_TRUE(ReplaceFile(path, kNew));
        EXPECT_EQ(ModeOf(path), mode);
    }
}

TEST(ReplaceFile, SymbolicLinkReplacesTheFileItNames) {
    test::TempDir dir;
    dir.Write("store/aircraft.cfg", kOriginal);
    ASSERT_EQ(::chmod((dir / "store/aircraft.cfg").c_str(), 0600), 0);
    dir.MakeDir("sim/A320");
    stdfs::create_symlink("../../store/aircraft.cfg", dir / "sim/A320/middle.cfg");     // relative
    // The chain is aircraft.cfg to middle.cfg to store/aircraft.cfg. Renaming over the first name
    // would turn the link into a plain file and leave the stored one old, so the whole chain has
    // to be followed first.
    stdfs::create_symlink(dir / "sim/A320/middle.cfg", dir / "sim/A320/aircraft.cfg");  // absolute, to a link
    EXPECT_TRUE(ReplaceFile(dir / "sim/A320/aircraft.cfg", kNew));
    EXPECT_TRUE(stdfs::is_symlink(dir / "sim/A320/aircraft.cfg"));
    EXPECT_TRUE(stdfs::is_symlink(dir / "sim/A320/middle.cfg"));
    EXPECT_EQ(dir.Read("store/aircraft.cfg"), kNew);
    EXPECT_EQ(ModeOf(dir / "store/aircraft.cfg"), 0600u);
    // Both folders are listed, since a temporary file could be left beside the link as well as
    // beside the real file.
    EXPECT_EQ(Entries(dir / "store"), std::set<std::string>{"aircraft.cfg"});
    EXPECT_EQ(Entries(dir / "sim/A320"), (std::set<std::string>{"aircraft.cfg", "middle.cfg"}));
}

TEST(ReplaceFile, DanglingLinkCreatesTheFileItNames) {
    test::TempDir dir;
    dir.MakeDir("store");
    // The target is relative to the folder of the link, so the save has to create store/new.cfg
    // and leave the link in place.
    stdfs::create_symlink("store/new.cfg", dir / "link.cfg");
    EXPECT_TRUE(ReplaceFile(dir / "link.cfg", "x"));
    EXPECT_TRUE(stdfs::is_symlink(dir / "link.cfg"));
    EXPECT_EQ(dir.Read("store/new.cfg"), "x");
}

TEST(ReplaceFile, LinkLoopFails) {
    test::TempDir dir;
    // The two links name each other, so following them never reaches a file. The call must give up
    // and return false instead of going round for ever.
    stdfs::create_symlink("b.cfg", dir / "a.cfg");
    stdfs::create_symlink("a.cfg", dir / "b.cfg");
    EXPECT_FALSE(ReplaceFile(dir / "a.cfg", "x"));
}

TEST(FileExists, FilesOnly) {
    test::TempDir dir;
    dir.Write("SimObjects/Airplanes/A320/aircraft.cfg", "x");
    dir.Write("empty.cfg", "");
    EXPECT_TRUE(FileExists(dir / "SimObjects/Airplanes/A320/aircraft.cfg"));
    // Names match without regard to case in folders and file alike, as they would on Windows.
    EXPECT_TRUE(FileExists(dir / "simobjects/AIRPLANES/a320/Aircraft.CFG"));
    EXPECT_TRUE(FileExists(dir / "empty.cfg"));
    EXPECT_FALSE(FileExists(dir / "SimObjects/Airplanes/A320"));  // a folder is not a file
    EXPECT_FALSE(FileExists(dir / "SimObjects/Airplanes/A321/aircraft.cfg"));
    EXPECT_FALSE(FileExists(dir / "missing.cfg"));
    EXPECT_FALSE(FileExists(""));
    stdfs::create_symlink("empty.cfg", dir / "link.cfg");
    stdfs::create_symlink("nowhere.cfg", dir / "dangling.cfg");
    EXPECT_TRUE(FileExists(dir / "link.cfg"));
    // A link counts by what it leads to, so one that leads nowhere is a missing file.
    EXPECT_FALSE(FileExists(dir / "dangling.cfg"));
}

TEST(FileExists, UnreadableFileCountsAsMissing) {
    test::TempDir dir;
    const std::string path = dir.Write("a.gau", "x");
    // With 0200 the file is there but cannot be read. FileExists answers whether it can be used,
    // which keeps it in step with ReadFile and the copy below.
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(ReadFile(path), std::nullopt);
    EXPECT_FALSE(CopyFileNoOverwrite(path, dir / "a.upg1"));
    ASSERT_EQ(::chmod(path.c_str(), 0400), 0);
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(ReadFile(path), "x");
}

TEST(ReadFile, WholeFileOrNothing) {
    test::TempDir dir;
    std::string big(200000, '\0');
    // Since 7 is odd, i * 7 runs through all 256 byte values before it repeats. Zero bytes and
    // line ends are among them, so a reader that treats the data as text would be caught.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    dir.Write("big.bin", big);
    EXPECT_EQ(ReadFile(dir / "big.bin"), big);
    EXPECT_EQ(ReadFile(dir / "BIG.BIN"), big);
    EXPECT_EQ(ReadFile(dir / "missing"), std::nullopt);
    EXPECT_EQ(ReadFile(dir.Path()), std::nullopt);
    // A file larger than its size said when opened is read to its end.
    const auto status = ReadFile("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("Name:"), std::string::npos);
    EXPECT_NE(status->find("Pid:"), std::string::npos);
}

TEST(ReplaceFile, LongFileName) {
    test::TempDir dir;
    // Common Linux file systems allow 255 bytes in a name. A leading dot, 250 letters and ".tmp-"
    // already make 256, so the name of the temporary file cannot hold the whole target name.
    const std::string name(250, 'a');
    EXPECT_TRUE(ReplaceFile(dir / name, "x"));
    EXPECT_EQ(dir.Read(name), "x");
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{name});
}

TEST(FileExists, FifoDoesNotBlock) {
    test::TempDir dir;
    // Opening a fifo for reading normally waits until something opens it for writing. Nothing does
    // here, so both calls must return by themselves: it exists, but it has no content to give.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    EXPECT_TRUE(FileExists(dir / "fifo"));
    EXPECT_EQ(ReadFile(dir / "fifo"), std::nullopt);
}

TEST(CopyFileNoOverwrite, CopiesAndNeverOverwrites) {
    test::TempDir dir;
    dir.Write("A320/aircraft.cfg", kOriginal);
    ASSERT_EQ(::chmod((dir / "A320/aircraft.cfg").c_str(), 0640), 0);
    // Both paths use another case than the disk. The copy must land in the existing A320 folder,
    // not in a new a320, and take the mode of its source.
    EXPECT_TRUE(CopyFileNoOverwrite(dir / "a320/AIRCRAFT.CFG", dir / "a320/aircraft.upg1"));
    EXPECT_EQ(dir.Read("A320/aircraft.upg1"), kOriginal);
    EXPECT_EQ(ModeOf(dir / "A320/aircraft.upg1"), 0640u);
    // The source now differs from the first copy, so an overwrite would show in the content.
    dir.Write("A320/aircraft.cfg", kNew);
    EXPECT_FALSE(CopyFileNoOverwrite(dir / "A320/aircraft.cfg", dir / "A320/aircraft.upg1"));
    EXPECT_FALSE(CopyFileNoOverwrite(dir / "A320/aircraft.cfg", dir / "A320/AIRCRAFT.UPG1"));  // same file on Windows
    EXPECT_EQ(dir.Read("A320/aircraft.upg1"), kOriginal);
    EXPECT_FALSE(CopyFileNoOverwrite(dir / "A320/missing.cfg", dir / "A320/x.upg1"));
    EXPECT_FALSE(CopyFileNoOverwrite(dir / "A320/aircraft.cfg", dir / "nofolder/x.upg1"));
    EXPECT_EQ(Entries(dir / "A320"), (std::set<std::string>{"aircraft.cfg", "aircraft.upg1"}));
}

TEST(CopyFileNoOverwrite, FailedCopyLeavesNothing) {
    test::TempDir dir;
    dir.Write("aircraft.cfg", kOriginal);
    test::ScopedFaults inject;
    // The limit is below the length of kOriginal, so the copy stops part-way. A partial
    // aircraft.upg1 left behind would also block the next attempt, because an existing target is
    // refused.
    inject.writeLimit = 10;
    EXPECT_FALSE(CopyFileNoOverwrite(dir / "aircraft.cfg", dir / "aircraft.upg1"));
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"aircraft.cfg"});
}

TEST(MoveFileNoOverwrite, MovesAndNeverOverwrites) {
    test::TempDir dir;
    dir.Write("Panel/a.gau", "new");
    dir.Write("Panel/a.upg1", "old");
    // A refused move changes neither file: the listing at the end still holds a.gau.
    EXPECT_FALSE(MoveFileNoOverwrite(dir / "Panel/a.gau", dir / "Panel/a.upg1"));
    EXPECT_EQ(dir.Read("Panel/a.upg1"), "old");
    EXPECT_TRUE(MoveFileNoOverwrite(dir / "panel/a.upg1", dir / "panel/b.gau"));
    EXPECT_EQ(dir.Read("Panel/b.gau"), "old");
    EXPECT_FALSE(MoveFileNoOverwrite(dir / "Panel/missing", dir / "Panel/c"));
    EXPECT_EQ(Entries(dir / "Panel"), (std::set<std::string>{"a.gau", "b.gau"}));
}

TEST(RemoveFile, FilesOnly) {
    test::TempDir dir;
    dir.Write("Gauges/x.gau", "x");
    EXPECT_TRUE(RemoveFile(dir / "gauges/X.GAU"));
    // Removing a file that is already gone is reported as a failure.
    EXPECT_FALSE(RemoveFile(dir / "Gauges/x.gau"));
    EXPECT_FALSE(RemoveFile(dir / "Gauges"));
    EXPECT_TRUE(stdfs::is_directory(dir / "Gauges"));
}

// Why a save failed, how a failure names its file, and the temporary files
// that killed saves leave behind.

TEST(SaveFailure, CauseTexts) {
    // Only kSystemError takes its text from the error number; the other causes have fixed texts. A
    // full disk and a used-up quota share one cause. ENOENT reads as a missing folder because a
    // save creates a file that is missing, which leaves only the folder to blame.
    const struct {
        SaveFailure failure;
        const char* text;
    } cases[] = {
        {{SaveCause::kDiskFull}, "no space left on the disk"},
        {{SaveCause::kReadOnly}, "the file is read-only"},
        {{SaveCause::kFolderMissing}, "the folder does not exist"},
        {{SaveCause::kPermissionDenied}, "permission denied"},
        {{SaveCause::kUnreadable}, "the file could not be read"},
        {{SaveCause::kSystemError, EIO}, "input/output error"},
        {{SaveCause::kSystemError, EISDIR}, "is a directory"},
        {FailureFromError(ENOSPC), "no space left on the disk"},
        {FailureFromError(EDQUOT), "no space left on the disk"},
        {FailureFromError(EROFS), "the file is read-only"},
        {FailureFromError(EACCES), "permission denied"},
        {FailureFromError(ENOENT), "the folder does not exist"},
        {FailureFromError(ELOOP), "too many levels of symbolic links"},
    };
    for (const auto& c : cases) EXPECT_EQ(CauseText(c.failure), c.text);
}

// Each way a save fails, with the cause it reports; the old content stays.
TEST(SaveFailure, ReplaceFileSaysWhy) {
    // The name in a row picks its setup in the loop by exact match. A misspelt name would set up
    // no fault, the save would succeed and the row would fail.
    struct Case {
        const char* what;
        SaveCause cause;
        std::string text;
    };
    const Case cases[] = {
        {"temporary file cannot be created", SaveCause::kSystemError, "input/output error"},
        {"disk full at once", SaveCause::kDiskFull, "no space left on the disk"},
        {"disk full half-way", SaveCause::kDiskFull, "no space left on the disk"},
        {"fsync fails", SaveCause::kSystemError, "input/output error"},
        {"rename fails", SaveCause::kSystemError, "input/output error"},
        {"read-only file", SaveCause::kReadOnly, "the file is read-only"},
        {"missing folder", SaveCause::kFolderMissing, "the folder does not exist"},
        {"folder as target", SaveCause::kSystemError, "is a directory"},
        {"folder without write bits", SaveCause::kPermissionDenied, "permission denied"},
    };
    for (const auto& c : cases) {
        const std::string what = c.what;
        test::TempDir dir;
        std::string path = dir.Write("aircraft.cfg", "old");
        // This one lives for the whole round, so the INI write further down meets the same fault
        // as the direct saves.
        test::ScopedFaults inject;
        if (what == "temporary file cannot be created") inject.failCreateTemp = true;
        if (what == "disk full at once") inject.writeLimit = 0;
        // "new content" has 11 bytes, so the save stops after 2 of them.
        if (what == "disk full half-way") inject.writeLimit = 2;
        if (what == "fsync fails") inject.failSync = true;
        if (what == "rename fails") inject.failRename = true;
        if (what == "read-only file") {
            ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        }
        if (what == "missing folder") path = dir / "missing/aircraft.cfg";
        if (what == "folder as target") {
            dir.MakeDir("folder");
            path = dir / "folder";
        }
        if (what == "folder without write bits") {
            ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
        }

        SaveFailure failure;
        // The failure argument is optional, and leaving it out must not change the result.
        EXPECT_FALSE(ReplaceFile(path, "new content")) << what;
        EXPECT_FALSE(ReplaceFile(path, "new content", &failure)) << what;
        EXPECT_EQ(failure.cause, c.cause) << what;
        EXPECT_EQ(CauseText(failure), c.text) << what;

        // The INI layer above passes the cause on.
        SaveFailure iniFailure;
        EXPECT_FALSE(ini::WriteString(path, "S", "k", "v", &iniFailure)) << what;
        EXPECT_EQ(CauseText(iniFailure), c.text) << what;

        ::chmod(dir.Path().c_str(), 0755);
        // The check is on the file written at the start, even in the rounds where path was pointed
        // elsewhere.
        EXPECT_EQ(dir.Read("aircraft.cfg"), "old") << what;
    }
}

TEST(SaveFailure, IniLayerCauses) {
    test::TempDir dir;
    // A file that cannot be read is never replaced.
    const std::string unreadable = dir.Write("unreadable.cfg", "[S]\r\nk=1\r\n");
    // Without the old content the writer cannot keep the other keys, so the save must stop at the
    // failed read.
    ASSERT_EQ(::chmod(unreadable.c_str(), 0200), 0);
    SaveFailure failure;
    EXPECT_FALSE(ini::WriteString(unreadable, "S", "k", "2", &failure));
    EXPECT_EQ(CauseText(failure), "the file could not be read");

    // A key the writer refuses.
    const std::string file = dir.Write("file.cfg", "");
    ini::Batch batch(file);
    // An equals sign inside a key would end the key when the file is read back, so the writer
    // turns it down.
    batch.Write("S", "bad=key", "1");
    batch.Write("S", "good", "1");
    // False means that at least one entry was refused, not that nothing was saved: the good key is
    // in the file afterwards.
    EXPECT_FALSE(batch.Commit(&failure));
    EXPECT_EQ(CauseText(failure), "invalid argument");
    EXPECT_EQ(dir.Read("file.cfg"), "[S]\r\ngood=1\r\n");

    // A read-only file fails even when the value is stored.
    const std::string readOnly = dir.Write("read-only.cfg", "[S]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    // The value is already 1 and nothing would change, but the caller still learns that the file
    // cannot be written.
    EXPECT_FALSE(ini::WriteString(readOnly, "S", "k", "1", &failure));
    EXPECT_EQ(failure.cause, SaveCause::kReadOnly);
}

TEST(SaveFailure, PathNamedAsOnDisk) {
    test::TempDir dir;
    dir.Write("SimObjects/Halvorn ZKT A318/aircraft.cfg", "x");
    const std::string programSpelling = dir / "simobjects/Halvorn ZKT A318/Aircraft.cfg";
    // The message shows the spelling found on disk, so SimObjects and aircraft.cfg replace what
    // the program asked for. The cause in brackets is part of the expected string and not of the
    // path.
    EXPECT_EQ(FailedPathText(programSpelling, SaveFailure{SaveCause::kReadOnly}),
              dir / "SimObjects/Halvorn ZKT A318/aircraft.cfg (the file is read-only)");
    // Components that do not exist keep the program's spelling.
    EXPECT_EQ(FailedPathText(dir / "simobjects/Missing/Aircraft.cfg", SaveFailure{SaveCause::kFolderMissing}),
              dir / "SimObjects/Missing/Aircraft.cfg (the folder does not exist)");
}

TEST(SaveFailure, ReadFailureCauses) {
    test::TempDir dir;
    const std::string noRead = dir.Write("no-read.gau", "x");
    ASSERT_EQ(::chmod(noRead.c_str(), 0200), 0);
    dir.MakeDir("folder");
    // Reading tells a missing file from a missing folder, whereas a save reports ENOENT as the
    // folder.
    EXPECT_EQ(CauseText(ReadFailure(dir / "missing.gau")), "no such file or directory");
    EXPECT_EQ(CauseText(ReadFailure(dir / "missing/file.gau")), "the folder does not exist");
    EXPECT_EQ(CauseText(ReadFailure(noRead)), "permission denied");
    EXPECT_EQ(CauseText(ReadFailure(dir / "folder")), "is a directory");
}

// The process id of a process that has ended (and been reaped).
pid_t EndedProcess() {
    // The wait matters as much as the exit. Until it is reaped, an ended child keeps its id, and a
    // probe with kill would still find it. _exit leaves without running the exit handlers or
    // flushing the output buffers copied from the parent.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// The saves and the installer's copies alike (a copy writes through a temporary file too).
TEST(ReplaceFile, RemovesTemporaryFilesOfEndedSavesAndCopies) {
    // The source of the copies has its own folder, so it stays out of the listings compared below.
    test::TempDir source;
    const std::string original = source.Write("aircraft.cfg", "new");
    const struct {
        const char* name;
        std::function<bool(const std::string&)> write;
    } writers[] = {
        {"save", [](const std::string& path) { return ReplaceFile(path, "new"); }},
        {"copy",
         [&original](const std::string& path) {
             // The copy refuses an existing target, so the file is removed first.
             stdfs::remove(path);
             return CopyFileNoOverwrite(original, path);
         }},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        test::TempDir dir;
        const std::string path = dir.Write("aircraft.cfg", "old");
        const std::string dead = std::to_string(EndedProcess());
        // Signal 0 sends nothing and only asks whether the process exists. Had the id been taken
        // by a new process, the stale files would rightly be kept, so the test stops here instead.
        ASSERT_NE(::kill(std::stoi(dead), 0), 0);
        const std::string live = std::to_string(::getpid());
        // A stale name is a dot, the target name, ".tmp-", a process id, a decimal number and a
        // hexadecimal number, joined by dashes. So "-0-ff" and "-17-deadbeef" match, while "-x-ff"
        // has no number and "-1-dir" is not hexadecimal. The process must also have ended and the
        // entry must be a plain file.
        const std::set<std::string> kept = {
            "aircraft.cfg",
            ".aircraft.cfg.tmp-" + live + "-3-1a2b",    // a save still running
            ".other.cfg.tmp-" + dead + "-0-ff",         // another file's
            ".aircraft.cfg.tmp-" + dead + "-0-ff.bak",  // not the pattern
            ".aircraft.cfg.tmp-" + dead + "-x-ff",      // not the pattern
            ".aircraft.cfg.tmp-" + dead + "-0-",        // not the pattern
            ".aircraft.cfg.tmp--0-ff",                  // no process
            "aircraft.cfg.tmp-" + dead + "-0-ff",       // not hidden
            ".aircraft.cfg.tmp-" + dead + "-1-dir",     // not the pattern
            ".aircraft.cfg.tmp-" + dead + "-2-abc",     // a folder (below)
            ".aircraft.cfg.tmp-" + dead + "-3-abc",     // a symbolic link (below)
        };
        const std::set<std::string> stale = {
            ".aircraft.cfg.tmp-" + dead + "-0-ff",
            ".aircraft.cfg.tmp-" + dead + "-17-deadbeef",
        };
        for (const auto& name : kept) {
            // The target was written above and belongs in the set only because it is in the final
            // listing.
            if (name == "aircraft.cfg") continue;
            // The ending of the name decides what is made: a folder, a link or a plain file. Other
            // names in the set must not share these endings.
            if (name.ends_with("-2-abc"))
                dir.MakeDir(name);
            else if (name.ends_with("-3-abc"))
                stdfs::create_symlink("aircraft.cfg", dir / name);
            else
                dir.Write(name, "partial");
        }
        for (const auto& name : stale) dir.Write(name, "partial");

        ASSERT_TRUE(writer.write(path));
        // Comparing the whole listing proves three things at once: the stale files are gone, the
        // near misses are untouched, and the writer left no temporary file of its own.
        EXPECT_EQ(Entries(dir.Path()), kept);
        EXPECT_EQ(dir.Read("aircraft.cfg"), "new");
    }
}

}  // namespace
}  // namespace quorvane::fs
