// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/discovery/Vdf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane::discovery {
namespace {

// Checks ParseVdf and SteamLibraryFolders against literal texts. ParseVdf gives the top-level
// entries, or a false result for a broken text; an entry holds a value or, with isBlock set,
// children. SteamLibraryFolders takes raw text as well but returns a plain list of paths, so a
// broken text and one without libraries look the same there.
TEST(Vdf, ReadsNestingEscapesCommentsAndConditions) {
    const auto entries = ParseVdf(
        "// written by Steam\r\n"
        "\"Outer\"\r\n{\r\n"
        "  \"quoted\"  \"a \\\"b\\\" c\\\\d\\n\\t\\q\"\n"
        "  bare value [$WIN32]\n"
        "  \"inner\" { \"k\" \"v\" } // after a block\n"
        "  \"empty\" \"\"\n"
        "}\n");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    const VdfNode& outer = entries->front();
    EXPECT_EQ(outer.key, "Outer");
    ASSERT_TRUE(outer.isBlock);
    // The [$WIN32] condition and the trailing comment add no entry, so four remain; the indexes
    // below rely on this count.
    ASSERT_EQ(outer.children.size(), 4u);
    // The escapes for quote, backslash, newline and tab are decoded, while the unknown \q keeps
    // its backslash.
    EXPECT_EQ(outer.children[0].value, "a \"b\" c\\d\n\t\\q");
    EXPECT_EQ(outer.children[1].key, "bare");
    EXPECT_EQ(outer.children[1].value, "value");
    ASSERT_TRUE(outer.children[2].isBlock);
    EXPECT_EQ(outer.children[2].children.at(0).value, "v");
    EXPECT_EQ(outer.children[3].value, "");
    EXPECT_FALSE(outer.children[3].isBlock);
}

TEST(Vdf, BrokenTextsGiveNothing) {
    const char* cases[] = {
        "\"a\" \"unterminated", "\"a\" { \"b\" \"c\"", "\"a\" \"b\" }", "\"a\"",
        "{ \"a\" \"b\" }",      "\"a\" { \"b\" }",     "\"a\" \"b\\",
    };
    for (const char* text : cases) EXPECT_FALSE(ParseVdf(text)) << text;
    // A text without entries still parses; only malformed ones give a false result.
    EXPECT_TRUE(ParseVdf(""));
    EXPECT_TRUE(ParseVdf("// only a comment"));
}

// Nested(2) gives "k" { "k" { } }, balanced and with a key for each block, so that depth alone can
// make it fail.
std::string Nested(std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += "\"k\" { ";
    for (std::size_t i = 0; i < depth; ++i) text += "} ";
    return text;
}

TEST(Vdf, NestingIsBounded) {
    EXPECT_TRUE(ParseVdf(Nested(kMaxVdfDepth)));
    EXPECT_FALSE(ParseVdf(Nested(kMaxVdfDepth + 1)));
    // Far deeper than any stack would take by recursion.
    EXPECT_FALSE(ParseVdf(std::string(1 << 20, '{')));
    // The bare braces above also lack keys; this text is well formed, so its refusal must come
    // from the depth limit.
    EXPECT_FALSE(ParseVdf(Nested(100000)));
}

TEST(Vdf, SteamLibraryFoldersInBothLayouts) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected;
    };
    // Only numbered keys directly under the top-level block name a library: "contentstatsid" is
    // passed over, and so is "228980", which sits deeper inside "apps".
    const Case cases[] = {
        {"blocks with a path",
         "\"libraryfolders\"\n{\n \"contentstatsid\" \"123\"\n"
         " \"0\" { \"path\" \"/home/u/.local/share/Steam\" \"apps\" { \"228980\" \"1\" } }\n"
         " \"1\" { \"label\" \"\" \"path\" \"/mnt/games/Steam Library\" }\n}\n",
         {"/home/u/.local/share/Steam", "/mnt/games/Steam Library"}},
        {"older layout, numbered values",
         "\"LibraryFolders\"\n{\n \"TimeNextStatsReport\" \"1\"\n \"1\" \"/data/steam\"\n \"2\" \"/more\"\n}\n",
         {"/data/steam", "/more"}},
        {"key in another case", "\"LIBRARYFOLDERS\" { \"0\" { \"PATH\" \"/x\" } }", {"/x"}},
        {"relative and empty paths are left out",
         "\"libraryfolders\" { \"0\" { \"path\" \"lib\" } \"1\" { \"path\" \"\" } \"2\" { \"path\" \"/ok\" } }",
         {"/ok"}},
        {"escaped path", "\"libraryfolders\" { \"0\" { \"path\" \"/a \\\"quoted\\\" dir\" } }", {"/a \"quoted\" dir"}},
        {"another top-level key", "\"other\" { \"0\" { \"path\" \"/x\" } }", {}},
        {"broken", "\"libraryfolders\" { \"0\" { \"path\" \"/x\" }", {}},
        {"not numbered", "\"libraryfolders\" { \"main\" { \"path\" \"/x\" } }", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SteamLibraryFolders(c.text), c.expected) << c.what;
}

}  // namespace
}  // namespace quorvane::discovery
