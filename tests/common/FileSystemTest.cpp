// Crash-safe saves and the file tests.
#include "common/FileSystem.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

namespace quorvane::fs {
namespace {

namespace stdfs = std::filesystem;

std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : stdfs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

mode_t ModeOf(const std::string& path) {
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

const std::string kOriginal =
    "[WEIGHT_AND_BALANCE]\r\nempty_weight=93500\r\nstation_load.4=\"1322,   26.0, 0.0, 0.0, First\"\r\n";
const std::string kNew = std::string(3000, 'n') + "\r\n" + kOriginal;

TEST(ReplaceFile, ReplacesTheContent) {
    test::TempDir dir;
    const std::string path = dir.Write("aircraft.cfg", kOriginal);
    EXPECT_TRUE(ReplaceFile(path, kNew));
    EXPECT_EQ(dir.Read("aircraft.cfg"), kNew);
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"aircraft.cfg"});
    EXPECT_TRUE(ReplaceFile(path, ""));
    EXPECT_EQ(dir.Read("aircraft.cfg"), "");
}

TEST(ReplaceFile, CreatesAMissingFileWithTheUmask) {
    test::TempDir dir;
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
            ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
            {
                test::ScopedFaults inject;
                inject.failCreateTemp = f.createTemp;
                inject.writeLimit = f.writeLimit;
                inject.failSync = f.sync;
                inject.failRename = f.rename;
                EXPECT_FALSE(ReplaceFile(path, kNew)) << f.what;
            }
            EXPECT_EQ(dir.Read("aircraft.cfg"), kOriginal) << f.what;
            EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"aircraft.cfg"}) << f.what;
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
        EXPECT_TRUE(Entries(dir.path()).empty()) << f.what;
    }
    // The injector is gone: saves work again.
    test::TempDir dir;
    EXPECT_TRUE(ReplaceFile(dir / "a.cfg", kNew));
}

TEST(ReplaceFile, WriteLimitAboveTheSizeSucceeds) {
    test::TempDir dir;
    const std::string path = dir.Write("a.cfg", kOriginal);
    test::ScopedFaults inject;
    inject.writeLimit = kNew.size();
    EXPECT_TRUE(ReplaceFile(path, kNew));
    EXPECT_EQ(dir.Read("a.cfg"), kNew);
}

TEST(ReplaceFile, ReadOnlyFileIsRefused) {
    for (mode_t mode : {0444, 0400, 0000, 0555}) {
        test::TempDir dir;
        const std::string path = dir.Write("aircraft.cfg", kOriginal);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        EXPECT_FALSE(CanReplaceFile(path)) << mode;
        EXPECT_FALSE(ReplaceFile(path, kNew)) << mode;
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
        EXPECT_EQ(dir.Read("aircraft.cfg"), kOriginal);
        EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"aircraft.cfg"});
    }
}

TEST(ReplaceFile, AnyWriteBitIsEnough) {
    for (mode_t mode : {0200, 0020, 0002, 0644}) {
        test::TempDir dir;
        const std::string path = dir.Write("aircraft.cfg", kOriginal);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        if (::geteuid() != 0 && !(mode & 0200)) continue;  // others may not write it
        EXPECT_TRUE(ReplaceFile(path, kNew)) << mode;
        EXPECT_EQ(ModeOf(path), mode);
    }
}

TEST(ReplaceFile, FolderThatCannotBeWrittenIsRefused) {
    test::TempDir dir;
    const std::string path = dir.Write("ro/aircraft.cfg", kOriginal);
    ASSERT_EQ(::chmod((dir / "ro").c_str(), 0555), 0);
    EXPECT_FALSE(CanReplaceFile(path));
    EXPECT_FALSE(ReplaceFile(path, kNew));
    EXPECT_FALSE(ReplaceFile(dir / "ro/new.cfg", kNew));
    EXPECT_EQ(Entries(dir / "ro"), std::set<std::string>{"aircraft.cfg"});
    ASSERT_EQ(::chmod((dir / "ro").c_str(), 0755), 0);
    EXPECT_EQ(dir.Read("ro/aircraft.cfg"), kOriginal);
}

TEST(ReplaceFile, MissingFolderIsNotCreated) {
    test::TempDir dir;
    EXPECT_FALSE(CanReplaceFile(dir / "Halvorn/Quorvane/Prefs.cfg"));
    EXPECT_FALSE(ReplaceFile(dir / "Halvorn/Quorvane/Prefs.cfg", kNew));
    EXPECT_TRUE(Entries(dir.path()).empty());
}

TEST(ReplaceFile, FolderAsTargetIsRefused) {
    test::TempDir dir;
    dir.MakeDir("aircraft.cfg");
    EXPECT_FALSE(ReplaceFile(dir / "aircraft.cfg", kNew));
    EXPECT_TRUE(stdfs::is_directory(dir / "aircraft.cfg"));
}

TEST(ReplaceFile, PermissionBitsKept) {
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
    stdfs::create_symlink(dir / "sim/A320/middle.cfg", dir / "sim/A320/aircraft.cfg");  // absolute, to a link
    EXPECT_TRUE(ReplaceFile(dir / "sim/A320/aircraft.cfg", kNew));
    EXPECT_TRUE(stdfs::is_symlink(dir / "sim/A320/aircraft.cfg"));
    EXPECT_TRUE(stdfs::is_symlink(dir / "sim/A320/middle.cfg"));
    EXPECT_EQ(dir.Read("store/aircraft.cfg"), kNew);
    EXPECT_EQ(ModeOf(dir / "store/aircraft.cfg"), 0600u);
    EXPECT_EQ(Entries(dir / "store"), std::set<std::string>{"aircraft.cfg"});
    EXPECT_EQ(Entries(dir / "sim/A320"), (std::set<std::string>{"aircraft.cfg", "middle.cfg"}));
}

TEST(ReplaceFile, DanglingLinkCreatesTheFileItNames) {
    test::TempDir dir;
    dir.MakeDir("store");
    stdfs::create_symlink("store/new.cfg", dir / "link.cfg");
    EXPECT_TRUE(ReplaceFile(dir / "link.cfg", "x"));
    EXPECT_TRUE(stdfs::is_symlink(dir / "link.cfg"));
    EXPECT_EQ(dir.Read("store/new.cfg"), "x");
}

TEST(ReplaceFile, LinkLoopFails) {
    test::TempDir dir;
    stdfs::create_symlink("b.cfg", dir / "a.cfg");
    stdfs::create_symlink("a.cfg", dir / "b.cfg");
    EXPECT_FALSE(ReplaceFile(dir / "a.cfg", "x"));
}

TEST(FileExists, FilesOnly) {
    test::TempDir dir;
    dir.Write("SimObjects/Airplanes/A320/aircraft.cfg", "x");
    dir.Write("empty.cfg", "");
    EXPECT_TRUE(FileExists(dir / "SimObjects/Airplanes/A320/aircraft.cfg"));
    EXPECT_TRUE(FileExists(dir / "simobjects/AIRPLANES/a320/Aircraft.CFG"));
    EXPECT_TRUE(FileExists(dir / "empty.cfg"));
    EXPECT_FALSE(FileExists(dir / "SimObjects/Airplanes/A320"));  // a folder is not a file
    EXPECT_FALSE(FileExists(dir / "SimObjects/Airplanes/A321/aircraft.cfg"));
    EXPECT_FALSE(FileExists(dir / "missing.cfg"));
    EXPECT_FALSE(FileExists(""));
    stdfs::create_symlink("empty.cfg", dir / "link.cfg");
    stdfs::create_symlink("nowhere.cfg", dir / "dangling.cfg");
    EXPECT_TRUE(FileExists(dir / "link.cfg"));
    EXPECT_FALSE(FileExists(dir / "dangling.cfg"));
}

TEST(FileExists, UnreadableFileCountsAsMissing) {
    test::TempDir dir;
    const std::string path = dir.Write("a.gau", "x");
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
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    dir.Write("big.bin", big);
    EXPECT_EQ(ReadFile(dir / "big.bin"), big);
    EXPECT_EQ(ReadFile(dir / "BIG.BIN"), big);
    EXPECT_EQ(ReadFile(dir / "missing"), std::nullopt);
    EXPECT_EQ(ReadFile(dir.path()), std::nullopt);
}

TEST(ReplaceFile, LongFileName) {
    test::TempDir dir;
    const std::string name(250, 'a');
    EXPECT_TRUE(ReplaceFile(dir / name, "x"));
    EXPECT_EQ(dir.Read(name), "x");
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{name});
}

TEST(FileExists, FifoDoesNotBlock) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    EXPECT_TRUE(FileExists(dir / "fifo"));
    EXPECT_EQ(ReadFile(dir / "fifo"), std::nullopt);
}

TEST(CopyFileNoOverwrite, CopiesAndNeverOverwrites) {
    test::TempDir dir;
    dir.Write("A320/aircraft.cfg", kOriginal);
    ASSERT_EQ(::chmod((dir / "A320/aircraft.cfg").c_str(), 0640), 0);
    EXPECT_TRUE(CopyFileNoOverwrite(dir / "a320/AIRCRAFT.CFG", dir / "a320/aircraft.upg1"));
    EXPECT_EQ(dir.Read("A320/aircraft.upg1"), kOriginal);
    EXPECT_EQ(ModeOf(dir / "A320/aircraft.upg1"), 0640u);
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
    inject.writeLimit = 10;
    EXPECT_FALSE(CopyFileNoOverwrite(dir / "aircraft.cfg", dir / "aircraft.upg1"));
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"aircraft.cfg"});
}

TEST(MoveFileNoOverwrite, MovesAndNeverOverwrites) {
    test::TempDir dir;
    dir.Write("Panel/a.gau", "new");
    dir.Write("Panel/a.upg1", "old");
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
    EXPECT_FALSE(RemoveFile(dir / "Gauges/x.gau"));
    EXPECT_FALSE(RemoveFile(dir / "Gauges"));
    EXPECT_TRUE(stdfs::is_directory(dir / "Gauges"));
}

}  // namespace
}  // namespace quorvane::fs
