// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/discovery/RememberedChoice.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quorvane::discovery {
namespace {

using test::TempDir;

// Checks the small text file that remembers one simulator folder for each edition. Its place
// follows from the SearchEnvironment passed to each call, so the fixture can point all of them at
// a temporary home. RememberFolder, RememberedFolder and ForgetFolder then meet only through that
// file, and the tests check what one leaves for the next as well as what is refused.
TEST(RememberedChoice, WhereTheFileIs) {
    const std::pair<SearchEnvironment, std::optional<std::string>> cases[] = {
        {{"/home/u", std::nullopt, std::nullopt}, "/home/u/.config/quorvane/QuorvaneConfig.conf"},
        {{"/home/u", std::nullopt, "/cfg"}, "/cfg/quorvane/QuorvaneConfig.conf"},
        {{"/home/u", std::nullopt, "relative/cfg"}, "/home/u/.config/quorvane/QuorvaneConfig.conf"},
        {{std::nullopt, std::nullopt, "/cfg"}, "/cfg/quorvane/QuorvaneConfig.conf"},
        {{std::nullopt, "/prefix", std::nullopt}, std::nullopt},
    };
    // A relative config folder is ignored in favour of the home, and an absolute one is enough
    // without a home. The second member alone gives no place for the file.
    for (const auto& [env, expected] : cases) EXPECT_EQ(RememberedChoiceFile(env), expected);
}

class RememberTest : public ::testing::Test {
protected:
    // The home folder is not created here, so the first RememberFolder has to make the missing
    // folders itself.
    SearchEnvironment Env() const { return {m_dir / "home", std::nullopt, std::nullopt}; }
    // Must name the same file that Env() leads to; with a different path the checks that no file
    // exists would pass without proving anything.
    std::string File() const { return m_dir / "home/.config/quorvane/QuorvaneConfig.conf"; }
    TempDir m_dir;
};

TEST_F(RememberTest, EachEditionKeepsItsOwnFolder) {
    EXPECT_EQ(RememberedFolder(Env(), Edition::kFsx), std::nullopt);
    ASSERT_TRUE(RememberFolder(Env(), Edition::kFsx, "/games/fsx dir"));
    ASSERT_TRUE(RememberFolder(Env(), Edition::kFs2004, "/games/fs9"));
    EXPECT_EQ(RememberedFolder(Env(), Edition::kFsx), "/games/fsx dir");
    EXPECT_EQ(RememberedFolder(Env(), Edition::kFs2004), "/games/fs9");
    // Replaces the edition's earlier entry, and the ".." is folded before saving:
    // "/games/other/../fsx2" comes back as "/games/fsx2".
    ASSERT_TRUE(RememberFolder(Env(), Edition::kFsx, "/games/other/../fsx2"));
    EXPECT_EQ(RememberedFolder(Env(), Edition::kFsx), "/games/fsx2");

    ASSERT_TRUE(ForgetFolder(Env(), Edition::kFsx));
    EXPECT_EQ(RememberedFolder(Env(), Edition::kFsx), std::nullopt);
    EXPECT_EQ(RememberedFolder(Env(), Edition::kFs2004), "/games/fs9");
    ASSERT_TRUE(ForgetFolder(Env(), Edition::kFs2004));
    EXPECT_FALSE(std::filesystem::exists(File())) << "an empty file is not kept";
    EXPECT_TRUE(ForgetFolder(Env(), Edition::kFs2004)) << "forgetting nothing is no failure";
}

TEST_F(RememberTest, ARelativeFolderIsRememberedAbsolute) {
    ASSERT_TRUE(RememberFolder(Env(), Edition::kFsx, "sim"));
    // The path is made absolute against the working folder, so a later run started elsewhere still
    // gets the same folder.
    EXPECT_EQ(RememberedFolder(Env(), Edition::kFsx), (std::filesystem::current_path() / "sim").string());
}

TEST_F(RememberTest, AnExistingFolderIsRememberedAsOnDisk) {
    m_dir.MakeDir("prefix/drive_c/FSX");
    m_dir.MakeDir("prefix/dosdevices");
    std::filesystem::create_symlink("../drive_c", m_dir / "prefix/dosdevices/c:");
    // Doubled slash, drive link, letter case and trailing slash are all settled when saving: "c:"
    // leads to drive_c and "fsx" is found as "FSX".
    ASSERT_TRUE(RememberFolder(Env(), Edition::kFsx, m_dir.Path() + "//prefix/dosdevices/c:/fsx/"));
    EXPECT_EQ(RememberedFolder(Env(), Edition::kFsx), m_dir / "prefix/drive_c/FSX");
    // A folder that does not exist is still accepted, with just its trailing slash dropped.
    ASSERT_TRUE(RememberFolder(Env(), Edition::kFs2004, "/not/there/"));
    EXPECT_EQ(RememberedFolder(Env(), Edition::kFs2004), "/not/there");
}

TEST_F(RememberTest, HandEditedFilesReadAsFarAsTheyMakeSense) {
    // Only the first "=" splits a line, so the value "/a=b" stays whole, and the "\r" is dropped.
    // An empty value counts as no folder, and the first fsx line wins over the later one.
    m_dir.Write("home/.config/quorvane/QuorvaneConfig.conf",
                "# mine\r\nfsx=/a=b\r\nnonsense\n=/x\nfs2004=\n" + std::string("fsx=/later\n"));
    EXPECT_EQ(RememberedFolder(Env(), Edition::kFsx), "/a=b");
    EXPECT_EQ(RememberedFolder(Env(), Edition::kFs2004), std::nullopt);
    // The file is over the size limit, so even its well-formed last line is not used.
    m_dir.Write("home/.config/quorvane/QuorvaneConfig.conf", std::string(kMaxSmallFileBytes + 1, 'x') + "\nfsx=/a\n");
    EXPECT_EQ(RememberedFolder(Env(), Edition::kFsx), std::nullopt);
}

TEST_F(RememberTest, FailuresLeaveNothingHalfWritten) {
    fs::SaveFailure failure;
    // Written as it is, this value would become two lines, and the second would set the folder of
    // the other edition.
    EXPECT_FALSE(RememberFolder(Env(), Edition::kFsx, "/a\nfs2004=/b", &failure)) << "a line break";
    EXPECT_FALSE(RememberFolder(Env(), Edition::kFsx, "", &failure));
    EXPECT_FALSE(RememberFolder({std::nullopt, std::nullopt, std::nullopt}, Edition::kFsx, "/a", &failure));
    EXPECT_FALSE(std::filesystem::exists(File()));

    // The config folder's place is taken by a file.
    m_dir.Write("blocked", "");
    // The config folder is a plain file here, so no folder can be made below it. The call must
    // report that cause and leave the file as it was.
    const SearchEnvironment blocked{std::nullopt, std::nullopt, m_dir / "blocked"};
    EXPECT_FALSE(RememberFolder(blocked, Edition::kFsx, "/a", &failure));
    EXPECT_EQ(fs::CauseText(failure), "not a folder");
    EXPECT_EQ(m_dir.Read("blocked"), "");
}

}  // namespace
}  // namespace quorvane::discovery
