// SPDX-License-Identifier: GPL-3.0-or-later
// The search over synthetic homes: each place alone, all together, and
// hostile homes that must give no crash, no hang and no candidate.
#include "common/discovery/SimulatorSearch.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quorvane::discovery {
namespace {

using test::TempDir;
namespace stdfs = std::filesystem;

// Builds throwaway home folders holding Wine prefixes, Lutris and Bottles files and Steam
// libraries, and checks which simulators FindSimulators reports, in which order and under which
// label. SyntheticHome makes the prefixes and flattens the candidates into strings, so an expected
// result is a plain list. Further tests feed the search link loops, damaged files and foreign
// prefixes, compare the disk before and after, and check how AddCandidate merges a folder found
// twice. The last two run the Bottles and Lutris file readers on text alone.
constexpr char kRegHeader[] = "WINE REGISTRY Version 2\n\n";

// Gives the text of a registry file whose FSX key names the given folder. Backslashes are doubled
// because the registry format escapes them: C:\FSX is stored as C:\\FSX.
std::string FsxSetupPath(const std::string& windowsPath) {
    std::string escaped;
    for (char c : windowsPath) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return std::string(kRegHeader) +
           "[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0] 1\n"
           "\"SetupPath\"=\"" +
           escaped + "\"\n";
}

// Kept apart from the test fixture so that a test can make several homes, one for each row of a
// table. The TempDir member owns the tree, so paths taken from it are of use only while the object
// lives.
struct SyntheticHome {
    // A prefix as wineboot leaves it: drive_c, the c: link and a registry naming
    // C:\FSX, whose folder exists.
    std::string Prefix(const std::string& relative, const std::string& windowsPath = "C:\\FSX",
                       const std::string& onDisk = "FSX") {
        // The absolute path is handed back so that a caller can add drive links or use it as the
        // prefix variable.
        const std::string prefix = m_home / relative;
        m_home.Write(relative + "/system.reg", FsxSetupPath(windowsPath));
        // windowsPath and onDisk have to name the same folder, though their letter case may
        // differ; the default pair is C:\FSX and FSX.
        m_home.MakeDir(relative + "/drive_c/" + onDisk);
        m_home.MakeDir(relative + "/dosdevices");
        // The target is relative to dosdevices, so "../drive_c" is the prefix's own drive_c.
        // Creating a link that exists throws, so call Prefix once for each folder.
        stdfs::create_symlink("../drive_c", prefix + "/dosdevices/c:");
        return prefix;
    }
    SearchEnvironment Env() const { return {m_home.Path(), std::nullopt, std::nullopt}; }
    // "where: folder under the home" of each candidate.
    std::vector<std::string> Found(const SearchEnvironment& env) const {
        // Keeps the order of the search, because the tests compare order as well as content.
        // TildePath replaces the temporary home with "~", which lets the expected strings be
        // constants.
        std::vector<std::string> out;
        for (const Candidate& c : FindSimulators(env))
            out.push_back(c.where + " | " + std::string(SimulatorId(c.simulator)) + " | " +
                          TildePath(c.folder, m_home.Path()));
        return out;
    }
    std::vector<std::string> Found() const { return Found(Env()); }

    TempDir m_home;
};

// Joins the test base with a home, so each test starts with an empty home of its own and can call
// Prefix and Found directly.
class SearchTest : public ::testing::Test, public SyntheticHome {};

TEST_F(SearchTest, EachPlaceAlone) {
    struct Case {
        const char* what;
        std::function<void(SyntheticHome&)> make;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"~/.wine", [](SyntheticHome& t) { t.Prefix(".wine"); }, {"Wine prefix ~/.wine | fsx | ~/.wine/drive_c/FSX"}},
        {"~/.local/share/wineprefixes/*",
         [](SyntheticHome& t) {
             // Made in the order b, a but expected as a, b: the result follows the names and not
             // the order of creation.
             t.Prefix(".local/share/wineprefixes/b");
             t.Prefix(".local/share/wineprefixes/a");
         },
         {"Wine prefix ~/.local/share/wineprefixes/a | fsx | ~/.local/share/wineprefixes/a/drive_c/FSX",
          "Wine prefix ~/.local/share/wineprefixes/b | fsx | ~/.local/share/wineprefixes/b/drive_c/FSX"}},
        {"Lutris ~/Games/*",
         [](SyntheticHome& t) {
             // The label comes from the folder name. Games/Other has neither a registry nor a
             // drive_c and must add nothing.
             t.Prefix("Games/FSX");
             t.m_home.MakeDir("Games/Other/notaprefix");
         },
         {"Lutris: FSX | fsx | ~/Games/FSX/drive_c/FSX"}},
        {"Lutris game file",
         [](SyntheticHome& t) {
             // This prefix lies outside the folders that are scanned, so only the game file leads
             // to it. The quotes are removed, "~" becomes the home, and the label is the file name
             // without ".yml".
             t.Prefix("lutris/fsx-prefix");
             t.m_home.Write(".config/lutris/games/flight-sim-x-1612345678.yml",
                            "game:\n  exe: drive_c/FSX/fsx.exe\n  prefix: '~/lutris/fsx-prefix'\nsystem: {}\n");
             t.m_home.Write(".config/lutris/games/notes.txt", "prefix: /elsewhere\n");
         },
         {"Lutris: flight-sim-x-1612345678 | fsx | ~/lutris/fsx-prefix/drive_c/FSX"}},
        {"Lutris game file, newer place",
         [](SyntheticHome& t) {
             t.Prefix("lutris/p");
             t.m_home.Write(".local/share/lutris/games/fsx.yml", "game:\n  prefix: " + (t.m_home / "lutris/p") + "\n");
         },
         {"Lutris: fsx | fsx | ~/lutris/p/drive_c/FSX"}},
        {"Lutris (Flatpak), data and config",
         [](SyntheticHome& t) {
             // The data folder is read before the config folder, so d is expected ahead of c
             // although c sorts first.
             t.Prefix("lutris/d");
             t.Prefix("lutris/c");
             t.m_home.Write(".var/app/net.lutris.Lutris/data/lutris/games/d.yml", "game:\n  prefix: ~/lutris/d\n");
             t.m_home.Write(".var/app/net.lutris.Lutris/config/lutris/games/c.yml", "game:\n  prefix: ~/lutris/c\n");
         },
         {"Lutris: d | fsx | ~/lutris/d/drive_c/FSX", "Lutris: c | fsx | ~/lutris/c/drive_c/FSX"}},
        {"Bottles, kept in a custom place",
         [](SyntheticHome& t) {
             // The bottle's usual folder holds only bottle.yml, and the prefix is where the
             // top-level Path says. The indented Path under Parameters must not replace it.
             t.Prefix("elsewhere/Sims");
             t.m_home.Write(".local/share/bottles/bottles/Sims/bottle.yml",
                            "Name: Sims\nCustom_Path: true\nPath: " + (t.m_home / "elsewhere/Sims") +
                                "\nParameters:\n  Path: /nowhere\n");
         },
         {"Bottles: Sims | fsx | ~/elsewhere/Sims/drive_c/FSX"}},
        {"Bottles",
         [](SyntheticHome& t) { t.Prefix(".local/share/bottles/bottles/Sims"); },
         {"Bottles: Sims | fsx | ~/.local/share/bottles/bottles/Sims/drive_c/FSX"}},
        {"Bottles (Flatpak)",
         [](SyntheticHome& t) { t.Prefix(".var/app/com.usebottles.bottles/data/bottles/bottles/Sims"); },
         {"Bottles (Flatpak): Sims | fsx | "
          "~/.var/app/com.usebottles.bottles/data/bottles/bottles/Sims/drive_c/FSX"}},
        {"Steam, native",
         [](SyntheticHome& t) { t.m_home.MakeDir(".local/share/Steam/steamapps/common/FSX"); },
         {"Steam library | fsx-se | ~/.local/share/Steam/steamapps/common/FSX"}},
        {"Steam, ~/.steam/steam",
         [](SyntheticHome& t) { t.m_home.MakeDir(".steam/steam/steamapps/common/FSX"); },
         {"Steam library | fsx-se | ~/.steam/steam/steamapps/common/FSX"}},
        {"Steam, Debian",
         [](SyntheticHome& t) { t.m_home.MakeDir(".steam/debian-installation/steamapps/common/FSX"); },
         {"Steam library | fsx-se | ~/.steam/debian-installation/steamapps/common/FSX"}},
        {"Steam, Flatpak",
         [](SyntheticHome& t) {
             t.m_home.MakeDir(".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/FSX");
         },
         {"Steam library (Flatpak) | fsx-se | "
          "~/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/FSX"}},
        {"Steam, Snap",
         [](SyntheticHome& t) { t.m_home.MakeDir("snap/steam/common/.local/share/Steam/steamapps/common/FSX"); },
         {"Steam library (Snap) | fsx-se | ~/snap/steam/common/.local/share/Steam/steamapps/common/FSX"}},
        {"Steam library of libraryfolders.vdf",
         [](SyntheticHome& t) {
             // The library is outside the Steam folder, so it can be found only through the "path"
             // entry of this file.
             t.m_home.Write(
                 ".local/share/Steam/steamapps/libraryfolders.vdf",
                 "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + (t.m_home / "lib") + "\"\n\t}\n}\n");
             t.m_home.MakeDir("lib/steamapps/common/FSX");
         },
         {"Steam library | fsx-se | ~/lib/steamapps/common/FSX"}},
        {"Proton prefix of FSX Steam Edition",
         [](SyntheticHome& t) {
             t.m_home.MakeDir(".local/share/Steam/steamapps");
             // Both prefixes are complete, but only the one under 314160 may be reported; the one
             // under 999 shows that compatdata is not taken as a whole. The registry gives this
             // candidate, so it is listed as fsx and not fsx-se.
             t.Prefix(".local/share/Steam/steamapps/compatdata/314160/pfx", "C:\\Program Files\\FSX",
                      "Program Files/FSX");
             t.Prefix(".local/share/Steam/steamapps/compatdata/999/pfx");
         },
         {"Steam (Proton prefix) | fsx | ~/.local/share/Steam/steamapps/compatdata/314160/pfx/drive_c/Program "
          "Files/FSX"}},
    };
    for (const Case& c : cases) {
        // A new home for each row; in a shared one, the places made by earlier rows would show up
        // in later results.
        SyntheticHome fresh;
        c.make(fresh);
        EXPECT_EQ(fresh.Found(), c.expected) << c.what;
    }
}

TEST_F(SearchTest, WinePrefixVariableComesFirst) {
    TempDir elsewhere;
    // The folder p is not among the searched places, so this registry must not show up in the
    // lists below.
    m_home.Write("p/system.reg", FsxSetupPath("C:\\FSX"));
    Prefix(".wine");
    SearchEnvironment env = Env();
    env.winePrefix = Prefix("mine");
    EXPECT_EQ(Found(env), (std::vector<std::string>{"Wine prefix ~/mine | fsx | ~/mine/drive_c/FSX",
                                                    "Wine prefix ~/.wine | fsx | ~/.wine/drive_c/FSX"}));
    // The same prefix twice is searched once, under its first name.
    env.winePrefix = m_home / ".wine";
    EXPECT_EQ(Found(env), (std::vector<std::string>{"Wine prefix ~/.wine | fsx | ~/.wine/drive_c/FSX"}));
    // Without a home only the variable's prefix is searched.
    env.home.reset();
    // The variable still names .wine, so one candidate remains; the places under a home drop out
    // with the home.
    EXPECT_EQ(FindSimulators(env).size(), 1u);
}

TEST_F(SearchTest, EveryPlaceTogetherInOrder) {
    // The places are made in a different order from the expected one, so the order checked below
    // has to come from the search itself.
    Prefix("Games/FSX");
    m_home.MakeDir(".local/share/Steam/steamapps/common/FSX");
    Prefix(".local/share/bottles/bottles/B");
    Prefix(".local/share/wineprefixes/w");
    Prefix(".wine");
    stdfs::create_directories(m_home / ".steam");
    // The usual link of a native Steam: one library, found once.
    stdfs::create_symlink(m_home / ".local/share/Steam", m_home / ".steam/steam");
    // Another prefix naming the same folder adds nothing.
    m_home.Write("Games/Dup/system.reg", FsxSetupPath("Z:" + m_home.Path() + "/.wine/drive_c/FSX"));
    m_home.MakeDir("Games/Dup/drive_c");
    m_home.MakeDir("Games/Dup/dosdevices");
    // With z: linked to "/", the registry of Dup leads to the folder that .wine has already given.
    // Dup is searched later, so it gets no line of its own.
    stdfs::create_symlink("/", m_home / "Games/Dup/dosdevices/z:");
    const auto found = Found();
    const std::vector<std::string> expected = {
        "Wine prefix ~/.wine | fsx | ~/.wine/drive_c/FSX",
        "Wine prefix ~/.local/share/wineprefixes/w | fsx | ~/.local/share/wineprefixes/w/drive_c/FSX",
        "Lutris: FSX | fsx | ~/Games/FSX/drive_c/FSX",
        "Bottles: B | fsx | ~/.local/share/bottles/bottles/B/drive_c/FSX",
        "Steam library | fsx-se | ~/.local/share/Steam/steamapps/common/FSX",
    };
    EXPECT_EQ(found, expected);
}

TEST_F(SearchTest, LetterCaseAndDriveMappings) {
    // The registry in one case, the disk in another; D: linked elsewhere; the
    // user's key in user.reg; FS2004 beside FSX.
    const std::string prefix =
        Prefix(".wine", "c:\\PROGRAM FILES\\Microsoft Games\\fsx", "Program Files/Microsoft Games/FSX");
    m_home.MakeDir("disks/games/FS9");
    // D: points outside the prefix, so the folders below it must be found through the link and
    // reported by their real place, ~/disks/games.
    stdfs::create_symlink(m_home / "disks/games", prefix + "/dosdevices/d:");
    // Appended to the text Prefix wrote, so one registry file names both simulators. The value
    // names a program, and the folder is the part before it: D:\fs9\fs9.exe gives D:\fs9, found on
    // disk as FS9.
    m_home.Write(".wine/system.reg", m_home.Read(".wine/system.reg") +
                                         "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\9.0] 1\n"
                                         "\"EXE Path\"=\"D:\\\\fs9\\\\fs9.exe\"\n");
    // The value is the root of the drive itself, so the candidate is the folder D: links to, with
    // nothing after it.
    m_home.Write(".wine/user.reg", std::string(kRegHeader) +
                                       "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0] 1\n"
                                       "\"AppPath\"=\"D:\\\\\"\n");
    m_home.MakeDir(".local/share/Steam/steamapps/common/fsx");
    const auto found = Found();
    const std::vector<std::string> expected = {
        "Wine prefix ~/.wine | fsx | ~/.wine/drive_c/Program Files/Microsoft Games/FSX",
        "Wine prefix ~/.wine | fsx | ~/disks/games",
        "Wine prefix ~/.wine | fs2004 | ~/disks/games/FS9",
        "Steam library | fsx-se | ~/.local/share/Steam/steamapps/common/fsx",
    };
    EXPECT_EQ(found, expected);
    EXPECT_EQ(ForEdition(FindSimulators(Env()), Edition::kFs2004).size(), 1u);
    // The edition covers both kinds of FSX: two fsx folders and one fsx-se make 3.
    EXPECT_EQ(ForEdition(FindSimulators(Env()), Edition::kFsx).size(), 3u);
}

TEST_F(SearchTest, LinkLoopsEndAndGiveNothing) {
    const std::string prefix = m_home / ".wine";
    m_home.Write(".wine/system.reg", FsxSetupPath("C:\\FSX"));
    m_home.MakeDir(".wine/dosdevices");
    // Following this link fails with an error and never reaches a folder, so C:\FSX cannot be
    // resolved.
    stdfs::create_symlink("c:", prefix + "/dosdevices/c:");  // a link to itself
    stdfs::create_directories(m_home / ".local/share/wineprefixes");
    stdfs::create_symlink(m_home / ".local/share/wineprefixes/loop", m_home / ".local/share/wineprefixes/loop");
    // Leads back to a folder that contains wineprefixes again; a search that went down without a
    // limit would circle through up/wineprefixes/up. Games/Games below does the same for the
    // Lutris folder.
    stdfs::create_symlink(m_home / ".local/share", m_home / ".local/share/wineprefixes/up");
    stdfs::create_directories(m_home / "Games");
    stdfs::create_symlink(m_home / "Games", m_home / "Games/Games");
    m_home.Write(".local/share/Steam/steamapps/libraryfolders.vdf",
                 "\"libraryfolders\" { \"1\" { \"path\" \"" + (m_home / "loopy") + "\" } }");
    stdfs::create_symlink(m_home / "loopy", m_home / "loopy");
    // Reaching this line is half of the check, since an endless walk would never return.
    EXPECT_EQ(Found(), std::vector<std::string>{});
}

TEST_F(SearchTest, BrokenHugeAndHostileFilesGiveNoCandidate) {
    // One byte over the limit for small files, so anything joined to it is too large to be read.
    const std::string big(kMaxSmallFileBytes + 1, ' ');
    // A library that exists, named only by broken or huge files.
    m_home.MakeDir("lib/steamapps/common/FSX");
    const std::string vdfLibrary = "\"libraryfolders\" { \"1\" { \"path\" \"" + (m_home / "lib") + "\" } }";
    // In turn: the last closing brace is missing, the file is too large, 5000 braces are opened
    // first, and stray bytes with an unpaired quote come first. Each still names the real library,
    // so a reader that was too lenient would produce a candidate. The length 3 is needed because
    // the bytes begin with a NUL.
    const std::string vdfCases[] = {vdfLibrary.substr(0, vdfLibrary.size() - 1), big + vdfLibrary,
                                    std::string(5000, '{') + vdfLibrary, std::string("\0\xff\"", 3) + vdfLibrary};
    for (const std::string& vdf : vdfCases) {
        m_home.Write(".local/share/Steam/steamapps/libraryfolders.vdf", vdf);
        EXPECT_EQ(Found(), std::vector<std::string>{}) << vdf.substr(0, 40);
    }
    // The Steam files go away so that the last broken one has no part in the checks that follow.
    stdfs::remove_all(m_home / ".local/share/Steam");

    // A working prefix in a place that is not scanned, so a candidate could come only from a game
    // file that was wrongly accepted.
    Prefix("lutris/p");
    const std::string ymlCases[] = {"prefix:\n", "prefix: relative/p\n", big + "\nprefix: " + (m_home / "lutris/p"),
                                    "game:\n  exe: x\n", std::string("prefix: \"") + (m_home / "lutris/p") + "\0\"\n"};
    for (const std::string& yml : ymlCases) {
        m_home.Write(".config/lutris/games/g.yml", yml);
        EXPECT_EQ(Found(), std::vector<std::string>{}) << yml.substr(0, 40);
    }
    stdfs::remove_all(m_home / ".config");

    const std::string regCases[] = {"", std::string(100000, '['),
                                    "[Software\\\\Wow6432Node\\\\Microsoft\n\"SetupPath\"",
                                    FsxSetupPath("C:\\FSX").substr(0, 120), FsxSetupPath("\\\\server\\FSX")};
    for (const std::string& reg : regCases) {
        m_home.Write("lutris/p/system.reg", reg);
        EXPECT_EQ(Found(), std::vector<std::string>{}) << reg.substr(0, 40);
    }
}

TEST_F(SearchTest, UnreadableAndForeignPrefixesAreSkipped) {
    // A FIFO must not block the search.
    Prefix(".local/share/wineprefixes/fifo");
    // Prefix has written an ordinary file here, and mkfifo fails when the name is taken. Opening a
    // FIFO for reading normally waits for a writer, and this one has none.
    stdfs::remove(m_home / ".local/share/wineprefixes/fifo/system.reg");
    ASSERT_EQ(::mkfifo((m_home / ".local/share/wineprefixes/fifo/system.reg").c_str(), 0600), 0);
    // No read permission (root counts the bits as well).
    Prefix(".local/share/wineprefixes/locked");
    stdfs::permissions(m_home / ".local/share/wineprefixes/locked/system.reg", stdfs::perms::none);
    EXPECT_EQ(Found(), std::vector<std::string>{});

    // The checks above have already run for every user. GTEST_SKIP leaves the test at this point,
    // because changing the owner needs root.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a prefix to another user";
    const std::string foreign = Prefix(".wine");
    // The prefix is complete and readable to root, so its owner is the only reason left for the
    // empty result.
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    EXPECT_EQ(Found(), std::vector<std::string>{});
}

// Every entry under the folder with its size and modification time.
std::vector<std::string> Snapshot(const std::string& root) {
    // Built as plain strings so that two snapshots can be compared with ==, with gtest showing the
    // entries that differ.
    std::vector<std::string> entries;
    for (const auto& entry : stdfs::recursive_directory_iterator(root)) {
        struct stat st;
        // lstat describes a link itself and not its target, so the drive links are recorded as
        // entries of their own.
        if (::lstat(entry.path().c_str(), &st) != 0) continue;
        // Nanoseconds are included because a file rewritten within the same second, with the same
        // size, would otherwise look unchanged.
        entries.push_back(entry.path().string() + " " + std::to_string(st.st_size) + " " +
                          std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec));
    }
    // The iterator promises no order, so unsorted lists could differ although nothing on disk had
    // changed.
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST_F(SearchTest, TheSearchWritesNothing) {
    Prefix(".wine");
    Prefix("Games/FSX");
    m_home.MakeDir(".local/share/Steam/steamapps/common/FSX");
    const auto before = Snapshot(m_home.Path());
    // One candidate each from .wine, Games/FSX and the Steam library. Without this check a search
    // that stopped early would also leave the disk unchanged.
    EXPECT_EQ(FindSimulators(Env()).size(), 3u);
    // Folders carry times too, so even a file created and deleted again inside a subfolder would
    // show up.
    EXPECT_EQ(Snapshot(m_home.Path()), before);
}

TEST_F(SearchTest, AFolderFoundTwiceIsListedOnceWithBothSources) {
    Prefix(".wine");
    // Lutris names the same prefix through a link, Bottles through a path with "//" and a trailing "/".
    stdfs::create_directories(m_home / "Games");
    stdfs::create_symlink(m_home / ".wine", m_home / "Games/linked");
    m_home.Write(".config/lutris/games/l.yml", "game:\n  prefix: " + (m_home / "Games/linked") + "\n");
    const auto found = FindSimulators(Env());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].folder, (m_home / ".wine/drive_c/FSX"));
    // The Wine prefix is searched before Lutris, and the first source to name a folder stays its
    // main one.
    EXPECT_EQ(found[0].source, Source::kWinePrefix);

    std::vector<Candidate> list = found;
    // The result is true although no entry is added: a folder that exists and is already listed is
    // merged. "c:" and "fsx" lead to the same drive_c/FSX as the entry in the list.
    EXPECT_TRUE(AddCandidate(
        list,
        {m_home.Path() + "//.wine/dosdevices/c:/fsx/", Simulator::kFsx, Source::kWorkingFolder, "Working folder", {}}));
    EXPECT_TRUE(AddCandidate(list, {m_home / ".wine/drive_c/FSX", Simulator::kFsx, Source::kWorkingFolder, "", {}}));
    // A folder that is not on disk is refused, and the list stays as it was.
    EXPECT_FALSE(AddCandidate(list, {m_home / "missing", Simulator::kFsx, Source::kOption, "--root", {}}));
    ASSERT_EQ(list.size(), 1u);
    // The working folder was added twice but is noted once. Lutris is absent because the prefix it
    // names had already been searched under its first name.
    EXPECT_EQ(list[0].alsoFoundBy, std::vector<Source>{Source::kWorkingFolder});

    // A folder named on the command line first takes the simulator the registry knows.
    std::vector<Candidate> ordered;
    // The option calls the folder FS2004, and the registry entry merged into it below says FSX.
    // The folder and source of the first entry stay, but the simulator is corrected.
    ASSERT_TRUE(AddCandidate(ordered, {m_home / ".wine/drive_c/FSX/", Simulator::kFs2004, Source::kOption, "", {}}));
    for (const Candidate& c : found) AddCandidate(ordered, c);
    ASSERT_EQ(ordered.size(), 1u);
    EXPECT_EQ(ordered[0].folder, m_home / ".wine/drive_c/FSX");
    EXPECT_EQ(ordered[0].source, Source::kOption);
    EXPECT_EQ(ordered[0].simulator, Simulator::kFsx);
    EXPECT_EQ(ordered[0].alsoFoundBy, std::vector<Source>{Source::kWinePrefix});
}

TEST(BottlesCustomPath, ReadsTheTopLevelPathOfACustomBottle) {
    // Path counts only together with a true Custom_Path, in either order and with "true" or
    // "True". It must be absolute and start at the left margin; an indented Path belongs to
    // another section. Quotes and a trailing "\r" are removed.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Name: a\nCustom_Path: true\nPath: /games/b\n", "/games/b"},
        {"Path: '/games/b c'\r\nCustom_Path: True\r\n", "/games/b c"},
        {"Custom_Path: false\nPath: /games/b\n", std::nullopt},
        {"Custom_Path: true\nPath: b\n", std::nullopt},
        {"Custom_Path: true\nParameters:\n  Path: /x\n", std::nullopt},
        {"Custom_Path: true\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [yml, expected] : cases) EXPECT_EQ(BottlesCustomPath(yml), expected) << yml;
}

TEST(LutrisPrefix, ReadsThePrefixLine) {
    // Unlike the Bottles reader, this one accepts an indented key, since prefix normally sits
    // under "game:". "~/" is replaced with the given home, so '~/Games/fsx' becomes
    // /home/u/Games/fsx, while "~user" and relative paths give nothing. The space after the colon
    // may be missing.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"game:\n  prefix: /games/fsx\n", "/games/fsx"},
        {"game:\r\n  prefix: \"/games/f s x\"\r\n", "/games/f s x"},
        {"  prefix: '~/Games/fsx'\n", "/home/u/Games/fsx"},
        {"prefix:/x", "/x"},
        {"wine:\n  version: 8\n", std::nullopt},
        {"prefix: games/fsx", std::nullopt},
        {"prefix: ~user/fsx", std::nullopt},
        {"# prefix: /x\n", std::nullopt},
    };
    // The home is passed in as text, so "~" can be tested without a real folder, and nothing named
    // in the table has to exist.
    for (const auto& [yml, expected] : cases) EXPECT_EQ(LutrisPrefix(yml, "/home/u"), expected) << yml;
}

}  // namespace
}  // namespace quorvane::discovery
