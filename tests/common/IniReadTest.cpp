// SPDX-License-Identifier: GPL-3.0-or-later
// Reads with the rules of GetPrivateProfileStringA / GetPrivateProfileIntA.
// The expected results were checked against the real functions (Wine's
// implementation, through the profile oracle) unless a comment says otherwise.
#include "common/Ini.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace quorvane::ini {
namespace {

using namespace std::string_literals;

// Runs tables of INI text through Document, which parses bytes in memory, and again through
// ReadString on real files, and compares each result with a fixed one. A row carries the file's
// bytes, the names asked for, the default, the buffer size and the expected text, so both routes
// are held to the same rules. The size counts the closing NUL: 99 leaves room for 98 characters.
// Separate tests deal with missing files and folders, path case and the conversion to a 32-bit
// integer, which starts from the text left after outer blanks and quotes are stripped.
struct ReadCase {
    const char* what;
    std::string file;
    std::string section;
    std::string key;
    std::string defaultText;
    std::size_t size;
    std::string expected;
};

// The two station lines differ in where the closing quote stands. In station_load.4 it is the last
// character of the value, so the pair is removed; in station_load.5 a comment comes after it, the
// value no longer ends in a quote, and both quotes stay.
const std::string kCfg =
    "[fltsim.0]\r\n"
    "title=Halvorn A320 CFM\r\n"
    "\r\n"
    "[WEIGHT_AND_BALANCE]\r\n"
    "empty_weight = 93500 ; pounds\r\n"
    "station_load.4=\"1322,   26.0, 0.0, 0.0, First\"\r\n"
    "station_load.5 =  \"16369,  0.0, 0.0, 0.0, Coach\" ; comment\r\n"
    "\r\n";

// Truncation and quote removal interact, as the rows with "abc" in quotes show. After the opening
// quote four bytes remain, abc and the closing quote. Size 5 holds them plus the NUL, and dropping
// the last leaves abc; size 3 holds just ab, already cut short, so nothing more is dropped. Rows
// with an embedded \0 need the s suffix, since a plain literal would end at the first NUL. There
// the line is trimmed before the cut, which is why "a \0 b " gives "a " with its blank.
const ReadCase kReads[] = {
    {"plain value", kCfg, "fltsim.0", "title", "<UNDEFINED>", 99, "Halvorn A320 CFM"},
    {"names without regard to case", kCfg, "weight_and_balance", "EMPTY_WEIGHT", "<UNDEFINED>", 99, "93500 ; pounds"},
    {"caller's names trimmed", kCfg, " \tWEIGHT_AND_BALANCE\v\f", "  empty_weight ", "<UNDEFINED>", 99,
     "93500 ; pounds"},
    {"quotes removed", kCfg, "WEIGHT_AND_BALANCE", "station_load.4", "<UNDEFINED>", 99,
     "1322,   26.0, 0.0, 0.0, First"},
    {"quotes stay when a comment follows", kCfg, "WEIGHT_AND_BALANCE", "station_load.5", "<UNDEFINED>", 99,
     "\"16369,  0.0, 0.0, 0.0, Coach\" ; comment"},
    {"missing key", kCfg, "WEIGHT_AND_BALANCE", "station_load.2", "<UNDEFINED>", 99, "<UNDEFINED>"},
    {"missing section", kCfg, "Electrical", "x", "<UNDEFINED>", 99, "<UNDEFINED>"},
    {"at most 98 characters", "[s]\nk=" + std::string(120, 'x') + "\n", "s", "k", "", 99, std::string(98, 'x')},
    {"file's section name trimmed", "[ \tSec\v ]\r\nk=1\r\n", "Sec", "k", "D", 99, "1"},
    {"text after the last ] ignored", "[Sec] junk\r\nk=1\r\n", "Sec", "k", "D", 99, "1"},
    {"name up to the last ]", "[Sec] ]\r\nk=1\r\n", "Sec]", "k", "D", 99, "1"},
    {"brackets inside the name", "[[Sec]]\r\nk=1\r\n", "[Sec]", "k", "D", 99, "1"},
    {"blanks before [", " \t[Sec]\r\nk=1\r\n", "Sec", "k", "D", 99, "1"},
    {"[ without ] is no header", "[A]\r\n[Sec\r\nk=1\r\n", "A", "k", "D", 99, "1"},
    {"[ without ] is no section", "[Sec\r\nk=1\r\n", "Sec", "k", "D", 99, "D"},
    {"[ without ] is a key", "[A]\r\n[Sec=2\r\n", "A", "[Sec", "D", 99, "2"},
    {"header and key on one line", "[S]k=1\r\n", "S", "k", "D", 99, "D"},
    // Where the header scan skips ahead (these from the line rules, not through the oracle).
    {"[ inside a line is no header", "[A]\r\nk=x [B]\r\nj [B]\r\n[B]\r\nk=2\r\n", "B", "k", "D", 99, "2"},
    {"[ after blanks inside a line", "[A]\r\nk= [B]\r\n", "B", "k", "D", 99, "D"},
    {"header after a lone CR", "[A]\rk=1\r[B]\rk=2\r", "B", "k", "D", 99, "2"},
    {"header after a line of blanks", "[A]\r\n \t\r\n \v[B]\nk=3", "B", "k", "D", 99, "3"},
    {"header at the very end", "[A]\r\nk=1\r\n[B]", "B", "k", "D", 99, "D"},
    {"inner blanks exact", "[S]\r\nk a=1\r\n", "S", "k  a", "D", 99, "D"},
    {"inner blanks", "[S]\r\nk  a=1\r\n", "S", "K  A", "D", 99, "1"},
    {"first section wins", "[S]\r\na=1\r\n[s]\r\nk=2\r\n", "S", "k", "D", 99, "D"},
    {"first key wins", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "D", 99, "1"},
    {"key line without = is found first", "[S]\r\nk\r\nk=1\r\n", "S", "k", "D", 99, "D"},
    {"comment is a key by its exact name", "[S]\r\n;c=1\r\n", "S", ";c", "D", 99, "1"},
    {"# comment by its name", "[S]\r\n# c = 2\r\n", "S", "# C", "D", 99, "2"},
    {"comment is not another key", "[S]\r\n;k=1\r\n", "S", "k", "D", 99, "D"},
    {"lines before the first header: no section", "k=0\r\n[S]\r\nk=1\r\n", "", "k", "D", 99, "D"},
    {"section [] is named \"\"", "k=0\r\n[]\r\nk=1\r\n", "", "k", "D", 99, "1"},
    {"empty key name", "[S]\r\n = 1\r\n", "S", "", "D", 99, "1"},
    {"empty key name, none in file", "[S]\r\nk=1\r\n", "S", "  ", "D", 99, "D"},
    {"value after the first =", "[S]\r\n k = a = b \r\n", "S", "k", "D", 99, "a = b"},
    {"value trimmed of all four blanks", "[S]\r\nk=\t\v\f v \t\v\f\r\n", "S", "k", "D", 99, "v"},
    {"tabs around =", "[S]\r\nk\t=\t1\t\r\n", "S", "k", "D", 99, "1"},
    {"empty value is not the default", "[S]\r\nk=\r\n", "S", "k", "D", 99, ""},
    {"blank value is empty", "[S]\r\nk=  \t\r\n", "S", "k", "D", 99, ""},
    {"semicolon is part of the value", "[S]\r\nk=a;b\r\n", "S", "k", "D", 99, "a;b"},
    {"single quotes", "[S]\r\nk='v'\r\n", "S", "k", "D", 99, "v"},
    {"blanks inside quotes kept", "[S]\r\nk= \" a \" \r\n", "S", "k", "D", 99, " a "},
    {"only the outer pair", "[S]\r\nk=\"\"x\"\"\r\n", "S", "k", "D", 99, "\"x\""},
    {"different quotes stay", "[S]\r\nk='a\"\r\n", "S", "k", "D", 99, "'a\""},
    {"a lone quote stays", "[S]\r\nk=\"\r\n", "S", "k", "D", 99, "\""},
    {"empty quotes", "[S]\r\nk=\"\"\r\n", "S", "k", "D", 99, ""},
    {"quote inside", "[S]\r\nk=\"a\"\"\r\n", "S", "k", "D", 99, "a\""},
    {"size 0", "[S]\r\nk=1\r\n", "S", "k", "D", 0, ""},
    {"size 1", "[S]\r\nk=1\r\n", "S", "k", "D", 1, ""},
    {"truncated", "[S]\r\nk=12345\r\n", "S", "k", "D", 3, "12"},
    {"exact fit", "[S]\r\nk=12345\r\n", "S", "k", "D", 6, "12345"},
    {"quoted, room to spare", "[S]\r\nk=\"abc\"\r\n", "S", "k", "D", 6, "abc"},
    {"quoted, exact fit", "[S]\r\nk=\"abc\"\r\n", "S", "k", "D", 5, "abc"},
    // GetPrivateProfileStringA copies the text after the opening quote, then drops the last
    // byte copied when all of it fitted: one byte short, that is the c.
    {"quoted, rest fills the buffer", "[S]\r\nk=\"abc\"\r\n", "S", "k", "D", 4, "ab"},
    {"quoted, truncated", "[S]\r\nk=\"abc\"\r\n", "S", "k", "D", 3, "ab"},
    {"quoted, truncated more", "[S]\r\nk=\"abcdef\"\r\n", "S", "k", "D", 4, "abc"},
    {"default", "[S]\r\nk=1\r\n", "S", "x", "dflt", 99, "dflt"},
    {"default's trailing spaces cut", "[S]\r\n", "S", "x", "  abc  ", 99, "  abc"},
    {"default's tabs kept", "[S]\r\n", "S", "x", "abc\t\t", 99, "abc\t\t"},
    // Rule: trailing blanks cut (Wine keeps one space of an all-space default).
    {"all-space default", "[S]\r\n", "S", "x", "   ", 99, ""},
    {"default's quotes removed", "[S]\r\n", "S", "x", "\"abc\"", 99, "abc"},
    {"default truncated", "[S]\r\n", "S", "x", "abcdef", 4, "abc"},
    {"default cut, then truncated", "[S]\r\n", "S", "x", "abc  ", 5, "abc"},
    {"default, size 0", "[S]\r\n", "S", "x", "abc", 0, ""},
    {"lone CR ends a line", "[S]\rk=1\r", "S", "k", "D", 99, "1"},
    {"LF CR", "[S]\n\rk=1", "S", "k", "D", 99, "1"},
    {"CR CR LF", "[S]\r\r\nk=1", "S", "k", "D", 99, "1"},
    {"last line without line break", "[S]\r\nk=1", "S", "k", "D", 99, "1"},
    {"byte-order mark skipped", "\xEF\xBB\xBF[S]\r\nk=1\r\n", "S", "k", "D", 99, "1"},
    {"bytes as they are", "[S]\r\nk=\xE9\x80\x81\xFF\r\n", "S", "k", "D", 99, "\xE9\x80\x81\xFF"},
    {"no case folding beyond ASCII", "[S\xE9]\r\nk=1\r\n", "S\xC9", "k", "D", 99, "D"},
    {"value ends at NUL", "[S]\r\nk=a\0b\r\n"s, "S", "k", "D", 99, "a"},
    {"value ends at NUL after a blank", "[S]\r\nk=a \0 b \r\n"s, "S", "k", "D", 99, "a "},
    {"key name ends at NUL", "[S]\r\nk\0x=ab\r\n"s, "S", "k", "D", 99, "ab"},
    {"0x1A is no white space", "[S]\r\n\x1Ak=1\r\n", "S", "k", "D", 99, "D"},
    {"empty file", "", "S", "k", "D", 99, "D"},
};

TEST(IniRead, TableOfCases) {
    for (const auto& c : kReads) {
        // Each row gets its own document, so no row can lean on what an earlier one parsed.
        auto doc = Document::FromBytes(c.file);
        EXPECT_EQ(doc.Get(c.section, c.key, c.defaultText, c.size), c.expected) << c.what;
    }
}

TEST(IniRead, TableOfCasesThroughFiles) {
    test::TempDir dir;
    int n = 0;
    for (const auto& c : kReads) {
        // A running number gives each row a file of its own, f0.ini, f1.ini and so on. The row
        // with empty contents still creates a file, so it tests an empty file and not a missing
        // one.
        const std::string path = dir.Write("f" + std::to_string(n++) + ".ini", c.file);
        EXPECT_EQ(ReadString(path, c.section, c.key, c.defaultText, c.size), c.expected) << c.what;
    }
}

// A missing file in an existing folder is read as if it were empty, so the default goes through
// the usual quote removal. When the folder is missing too, the default keeps its quotes. The same
// quoted default is used for both to show the difference.
TEST(IniRead, MissingFileAndFolder) {
    test::TempDir dir;
    EXPECT_EQ(ReadString(dir / "none.cfg", "S", "k", "<UNDEFINED>", 99), "<UNDEFINED>");
    // The trailing spaces go first. That makes the second quote the last character, and the pair
    // can then be removed.
    EXPECT_EQ(ReadString(dir / "none.cfg", "S", "k", "\"abc\"  ", 99), "abc");
    EXPECT_EQ(ReadString(dir / "none.cfg", "S", "k", "abcdef", 4), "abc");
    // A file that cannot be opened at all (its folder is missing): the
    // default as given, only trailing spaces cut and truncated.
    EXPECT_EQ(ReadString(dir / "nofolder/none.cfg", "S", "k", "\"abc\"  ", 99), "\"abc\"");
    EXPECT_EQ(ReadString(dir / "nofolder/none.cfg", "S", "k", "abcdef", 4), "abc");
    // A folder is no file.
    dir.MakeDir("folder.cfg");
    // This default has neither quotes nor trailing spaces, so the check covers the fallback
    // without telling which of the two rules above applies to a folder.
    EXPECT_EQ(ReadString(dir / "folder.cfg", "S", "k", "<UNDEFINED>", 99), "<UNDEFINED>");
    EXPECT_EQ(ReadInt(dir / "none.cfg", "S", "k", -9999), -9999);
}

TEST(IniRead, PathFoundWithoutRegardToCase) {
    test::TempDir dir;
    dir.Write("SimObjects/Airplanes/Halvorn A320/aircraft.cfg", "[WEIGHT_AND_BALANCE]\r\nempty_weight=93500\r\n");
    // The folder names and the file name all differ in case from the stored ones, so on a
    // case-sensitive file system opening the path as given would fail and the default would come
    // back.
    EXPECT_EQ(ReadString(dir / "simobjects/AIRPLANES/halvorn a320/Aircraft.cfg", "WEIGHT_AND_BALANCE", "empty_weight",
                         "<UNDEFINED>", 99),
              "93500");
}

// One line's value and the number it reads as. The text is pasted in raw, so blanks and quotes
// pass through the string rules before any digit is looked at.
struct IntCase {
    std::string value;  // the text after "k=" on the key's line
    std::int32_t expected;
};

// Digits add up modulo 2^32 and the result is taken as signed. 4294967297 is 2^32 + 1 and gives 1;
// 2147483648 lands on INT32_MIN; -2147483649 wraps round to INT32_MAX. One sign may stand directly
// before the digits, and reading stops at the first other character, so 42abc is 42, and abc is 0,
// not the default.
TEST(IniReadInt, TableOfCases) {
    // The row of 1 and forty zeros shows the 29-character limit. What counts is 10^28, which is
    // 2^28 times 5^28; 5^28 leaves 1 modulo 16, so the result is 2^28, or 268435456. With the full
    // text it would be 0. The \x01 literal is split in two because the hex escape would otherwise
    // take in the digits 12.
    const IntCase cases[] = {
        {"5", 5},
        {"  5  ", 5},
        {"-1", -1},
        {"+1", 1},
        {"42abc", 42},
        {"42A94967297", 42},
        {"B4294967297", 0},
        {"abc", 0},
        {"-", 0},
        {"- 1", 0},
        {"++1", 0},
        {"-+1", 0},
        {"4294967296", 0},
        {"4294967297", 1},
        {"-4294967297", -1},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MIN},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MAX},
        // Read through a 30-byte buffer: only 29 characters count.
        {"12345678901234567890123456789012345", 1849262357},
        {"12345678901234567890123456789", 1849262357},
        {"1" + std::string(40, '0'), 268435456},
        {"\"  5\"", 5},
        {"\"\t9\"", 9},
        {"'12'", 12},
        {"\"+5\"", 5},
        {"\" \"", 0},
        {"\"-\"", 0},
        {"\x01"
         "12",
         12},
        {"0x10", 0},  // decimal digits only (Wine reads 16)
        {"1322,   26.0, 0.0, 0.0, First", 1322},
        {"-9999", -9999},
    };
    for (const auto& c : cases) {
        auto doc = Document::FromBytes("[S]\r\nk=" + c.value + "\r\n");
        // No row expects -77, so a wrong fall back to the default shows up as a failure.
        EXPECT_EQ(doc.GetInt("S", "k", -77), c.expected) << c.value;
    }
}

// The default is returned when nothing is left once blanks and a pair of quotes are gone. A quoted
// blank is different: it is text without digits, and the table above expects 0 for it.
TEST(IniReadInt, DefaultForMissingOrEmpty) {
    auto doc = Document::FromBytes("[S]\r\nempty=\r\nblank=  \t \r\nquotes=\"\"\r\nsingle=''\r\nnoequals\r\n");
    EXPECT_EQ(doc.GetInt("S", "empty", -77), -77);
    EXPECT_EQ(doc.GetInt("S", "blank", -77), -77);
    EXPECT_EQ(doc.GetInt("S", "quotes", -77), -77);
    EXPECT_EQ(doc.GetInt("S", "single", -77), -77);
    // The key is on its line but has no =, so there is no value and the default applies.
    EXPECT_EQ(doc.GetInt("S", "noequals", -77), -77);
    EXPECT_EQ(doc.GetInt("S", "missing", -77), -77);
    EXPECT_EQ(doc.GetInt("T", "empty", 3), 3);
    // An extreme default has to come back unchanged, with no wrapping or clamping.
    EXPECT_EQ(doc.GetInt("S", "missing", INT32_MIN), INT32_MIN);
}

}  // namespace
}  // namespace quorvane::ini
