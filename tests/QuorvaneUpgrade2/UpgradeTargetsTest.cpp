// SPDX-License-Identifier: GPL-3.0-or-later
// The target table and the digest file that the build compiles into it.
#include "QuorvaneUpgrade2/UpgradeTargets.h"
#include "tests/QuorvaneUpgrade2/UpgradeTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quorvane::upgrade {
namespace {

using test::ProcessResult;
using test::RunProcess;
using test::upgrade::ReadBytes;
using test::upgrade::SplitLines;

// Checks the upgrade target table against rows written out here, its digests against the build's
// digest file, and the CMake script that validates such a file. The script tests start from ten
// valid lines, mostly break one rule at a time, run the script in a separate cmake process and
// judge it by exit code and message. IsDigestText states the form of a digest: exactly 32
// characters, each 0-9 or upper-case A-F, so an empty text or a lower-case letter fails.
bool IsDigestText(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

TEST(UpgradeTargets, TableHoldsTheTenTargetsInOrder) {
    struct Row {
        const char* displayName;
        const char* folder;
        const char* gaugeName;
        const char* patchFile;
        bool standalone;
    };
    // The fourth row has a folder of its own but shares gauge name and patch file with the third;
    // the digest tests below rely on that pair.
    const Row expected[] = {
        {"A318 CFM", "Aircraft\\Halvorn ZKT A318", "A318CFM_Halvorn", "QuorvaneUpgrade\\A318CFM_fs9.pak2", false},
        {"A319 CFM", "Aircraft\\Halvorn ZKT A319", "A319CFM_Halvorn", "QuorvaneUpgrade\\A319CFM_fs9.pak2", false},
        {"A319 IAE", "Aircraft\\Halvorn ZKT A319IAE", "A319IAE_Halvorn", "QuorvaneUpgrade\\A319IAE_fs9.pak2", false},
        {"A319 CJ", "Aircraft\\Halvorn ZKT A319CJ", "A319IAE_Halvorn", "QuorvaneUpgrade\\A319IAE_fs9.pak2", false},
        {"A320 CFM", "Aircraft\\Halvorn ZKT A320", "A320CFM_Halvorn", "QuorvaneUpgrade\\A320CFM_fs9.pak2", false},
        {"A320 IAE", "Aircraft\\Halvorn ZKT A320IAE", "A320IAE_Halvorn", "QuorvaneUpgrade\\A320IAE_fs9.pak2", false},
        {"A321 CFM", "Aircraft\\Halvorn ZKT A321", "A321CFM_Halvorn", "QuorvaneUpgrade\\A321CFM_fs9.pak2", false},
        {"A321 IAE", "Aircraft\\Halvorn ZKT A321IAE", "A321IAE_Halvorn", "QuorvaneUpgrade\\A321IAE_fs9.pak2", false},
        {"A318 Night Panel", "Gauges", "A318_Night", "QuorvaneUpgrade\\A318Night_fs9.pak2", true},
        {"A320 Night Panel", "Gauges", "A320NightPanel_Halvorn", "QuorvaneUpgrade\\A320Night_fs9.pak2", true},
    };
    const auto& targets = UpgradeTargets();
    // Fatal, because the loop indexes the expected rows by the table's size.
    ASSERT_EQ(targets.size(), std::size(expected));
    for (std::size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(targets[i].displayName, expected[i].displayName);
        EXPECT_EQ(targets[i].folder, expected[i].folder);
        EXPECT_EQ(targets[i].gaugeName, expected[i].gaugeName);
        EXPECT_EQ(targets[i].patchFile, expected[i].patchFile);
        EXPECT_EQ(targets[i].standaloneGauge, expected[i].standalone);
    }
}

TEST(UpgradeTargets, DigestsAreThoseOfTheBuildsDigestFile) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::string line : SplitLines(ReadBytes(QUORVANE_UPGRADE_DIGESTS_FILE))) {
        // The text is split at "\n" alone, so a file with CR LF line ends still carries the "\r"
        // here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Skips blank lines and comments, indented ones too. The blank test must come first: only
        // when it fails is there a character to compare with '#'.
        if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
        std::istringstream words(line);
        std::string base, upgraded;
        // Reads past any run of blanks or tabs. A missing word leaves its string empty, which then
        // fails the IsDigestText checks.
        words >> base >> upgraded;
        pairs.emplace_back(base, upgraded);
    }
    const auto& targets = UpgradeTargets();
    // Digest lines match table rows by position alone, so the counts must agree before they are
    // compared.
    ASSERT_EQ(pairs.size(), targets.size());
    std::set<std::string> distinct;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(targets[i].baseDigest, pairs[i].first);
        EXPECT_EQ(targets[i].newDigest, pairs[i].second);
        EXPECT_TRUE(IsDigestText(targets[i].baseDigest));
        EXPECT_TRUE(IsDigestText(targets[i].newDigest));
        distinct.insert(targets[i].baseDigest);
        distinct.insert(targets[i].newDigest);
    }
    EXPECT_EQ(targets[2].baseDigest, targets[3].baseDigest);
    EXPECT_EQ(targets[2].newDigest, targets[3].newDigest);
    // Ten rows of two digests make 20; the A319 IAE and A319 CJ rows share both of theirs, which
    // leaves 18.
    EXPECT_EQ(distinct.size(), 18u);
}

// CMake wraps its messages: compare with runs of blanks and line breaks as one blank.
std::string Flat(const std::string& text) {
    std::string flat;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (blank && (flat.empty() || flat.back() == ' ')) continue;
        flat += blank ? ' ' : c;
    }
    return flat;
}

// The build's check of a digest file, run as the build runs it.
class DigestFileCheck : public ::testing::Test {
protected:
    ProcessResult Check(const std::string& content) {
        const std::string file = m_dir.Write("digests.txt", content);
        // cmake heeds -D definitions only when they stand before -P, so the script's path comes
        // last.
        return RunProcess({QUORVANE_CMAKE_COMMAND, "-DDIGESTS=" + file, "-DOUTPUT=" + (m_dir / "out.h"), "-P",
                           std::string(QUORVANE_SOURCE_DIR) + "/QuorvaneUpgrade2/UpgradeDigests.cmake"});
    }

    static std::string Digest(int n) {
        std::ostringstream text;
        text << std::uppercase << std::hex;
        // Pads with zeros to 32 characters: Digest(0xA0) is 30 zeros followed by A0. The width
        // holds for the next output only, so it is set right before the number.
        text.width(32);
        text.fill('0');
        text << n;
        return text.str();
    }
    // Ten valid lines; rows 2 and 3 share their pair.
    static std::vector<std::string> ValidLines() {
        std::vector<std::string> lines;
        for (int row = 0; row < 10; ++row) {
            // Row 3 takes the id of row 2, so both hold the pair of 0xA2 and 0xB2. The other rows
            // use their own number, and the A and B series never overlap.
            const int id = row == 3 ? 2 : row;
            lines.push_back(Digest(0xA0 + id) + " " + Digest(0xB0 + id));
        }
        return lines;
    }
    static std::string Join(const std::vector<std::string>& lines, const std::string& end = "\n") {
        std::string text;
        // The last line gets its line end as well.
        for (const auto& line : lines) text += line + end;
        return text;
    }

    test::TempDir m_dir;
};

TEST_F(DigestFileCheck, AcceptsCommentsBlankLinesAndCrLf) {
    std::vector<std::string> lines = ValidLines();
    // A tab between the digests and a blank after them must both be accepted.
    lines[6] = Digest(0xA6) + "\t" + Digest(0xB6) + " ";
    lines.insert(lines.begin(), "# digests of the demo package");
    // The comment at the top has moved the rows down by one, so the empty line lands between rows
    // 2 and 3, and the indented comment after it between rows 3 and 4.
    lines.insert(lines.begin() + 4, "");
    lines.insert(lines.begin() + 6, "   # indented comment");
    const ProcessResult result = Check(Join(lines, "\r\n"));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string header = ReadBytes(m_dir / "out.h");
    // The first and last pairs in the header show that the extra lines neither dropped nor shifted
    // a row.
    EXPECT_NE(header.find("DigestPair{\"" + Digest(0xA0) + "\", \"" + Digest(0xB0) + "\"}"), std::string::npos);
    EXPECT_NE(header.find("DigestPair{\"" + Digest(0xA9) + "\", \"" + Digest(0xB9) + "\"}"), std::string::npos);
}

TEST_F(DigestFileCheck, RefusesFilesThatBreakTheRules) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"nine lines", [](auto& l) { l.pop_back(); }, "it has 9 digest lines; exactly 10 are needed"},
        {"eleven lines", [](auto& l) { l.push_back(Digest(0xC0) + " " + Digest(0xC1)); }, "it has 11 digest lines"},
        {"lower case", [](auto& l) { l[1] = "be0ebe6be643331de087477692596246 " + Digest(0xB1); },
         "lower-case letters are not allowed"},
        {"short digest", [](auto& l) { l[4] = Digest(0xA4).substr(1) + " " + Digest(0xB4); }, "line 5 is not"},
        {"one digest", [](auto& l) { l[5] = Digest(0xA5); }, "line 6 is not"},
        {"three digests", [](auto& l) { l[5] += " " + Digest(0xC5); }, "line 6 is not"},
        {"not hexadecimal", [](auto& l) { l[0] = std::string(32, 'G') + " " + Digest(0xB0); }, "line 1 is not"},
        {"list separator", [](auto& l) { l[0] = Digest(0xA0) + ";" + Digest(0xB0); }, "line 1 is not"},
        {"base equals new", [](auto& l) { l[6] = Digest(0xA6) + " " + Digest(0xA6); },
         "line 7 (A321 CFM): the Upgrade v1 and Upgrade v2 digests are the same"},
        {"A319 pair differs", [](auto& l) { l[3] = Digest(0xA3) + " " + Digest(0xB3); },
         "the A319 IAE and A319 CJ lines must hold the same pair"},
        {"half of the A319 pair", [](auto& l) { l[3] = Digest(0xA2) + " " + Digest(0xB3); },
         "the A319 IAE and A319 CJ lines must hold the same pair"},
        {"shared with another row", [](auto& l) { l[9] = Digest(0xA9) + " " + Digest(0xB0); },
         "line 10 (A320 Night Panel) repeats the digest"},
        {"new of one is base of another", [](auto& l) { l[8] = Digest(0xB7) + " " + Digest(0xB8); },
         "line 9 (A318 Night Panel) repeats the digest"},
        {"empty file", [](auto& l) { l.clear(); }, "it has 0 digest lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so the changes do not add up.
        std::vector<std::string> lines = ValidLines();
        c.change(lines);
        const ProcessResult result = Check(Join(lines));
        EXPECT_NE(result.exitCode, 0);
        // Only a part of the message is sought, in flattened text, since cmake may break it over
        // lines anywhere.
        EXPECT_NE(Flat(result.err).find(c.message), std::string::npos) << result.err;
    }
}

TEST_F(DigestFileCheck, RefusesAMissingFile) {
    // No OUTPUT is given: the missing file has to be refused without one.
    const ProcessResult result =
        RunProcess({QUORVANE_CMAKE_COMMAND, "-DDIGESTS=" + (m_dir / "none.txt"), "-P",
                    std::string(QUORVANE_SOURCE_DIR) + "/QuorvaneUpgrade2/UpgradeDigests.cmake"});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(Flat(result.err).find("the file does not exist"), std::string::npos) << result.err;
}

TEST_F(DigestFileCheck, TheCommittedFileIsValid) {
    // Run without OUTPUT, so exit code 0 also shows that a file can be checked with no header
    // asked for.
    const ProcessResult result = RunProcess(
        {QUORVANE_CMAKE_COMMAND, "-DDIGESTS=" + std::string(QUORVANE_SOURCE_DIR) + "/QuorvaneUpgrade2/digests.txt",
         "-P", std::string(QUORVANE_SOURCE_DIR) + "/QuorvaneUpgrade2/UpgradeDigests.cmake"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

}  // namespace
}  // namespace quorvane::upgrade
