// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/discovery/SimulatorSearch.h"
#include "common/discovery/WineRegistry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorvane::discovery {
namespace {

// Builds registry texts in Wine's file format and checks three steps: WineRegistry looks up a
// string value, MapWindowsPathToPrefix turns a Windows path into one below the prefix's dosdevices
// directory, and RegistryFolders yields simulator folders from the system and user texts. RegKey
// writes the key sections, and Folders flattens the last step's results into strings, so that both
// content and order can be compared.
constexpr char kRegHeader[] = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";

// The name goes in as the file spells it, with doubled backslashes. The line break after the
// values ends the last of them, so a value without its closing quote stops at the end of its line.
std::string RegKey(const std::string& name, const std::string& values) {
    return "[" + name + "] 1700000000\n#time=1da0c0ffee12345\n" + values + "\n";
}

// After C++ unescaping this still holds two backslashes between parts, as in the file; kFsxKeyText
// holds one, the form that String() is asked with.
constexpr char kFsxKey[] = "Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0";
constexpr char kFsxKeyWow[] = "Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0";
constexpr char kFsxKeyText[] = "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";

TEST(WineRegistry, ReadsStringValues) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::string> expected;
    };
    // Values are decoded on reading: \xe9 becomes the two UTF-8 bytes C3 A9, and \0 ends the
    // string, so "junk" is dropped. A dword, an unterminated value or a value that belongs to a
    // neighbouring key or sub-key gives nullopt.
    const Case cases[] = {
        {"plain key", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\FSX\\\\\""), "C:\\FSX\\"},
        {"names in any case",
         RegKey("software\\\\microsoft\\\\MICROSOFT GAMES\\\\flight simulator\\\\10.0", "\"setuppath\"=\"C:\\\\x\""),
         "C:\\x"},
        {"other values first", RegKey(kFsxKey, "\"Lang\"=dword:00000409\n\"SetupPath\"=\"C:\\\\x\"\n\"Zz\"=\"y\""),
         "C:\\x"},
        {"escaped quote and non-ASCII", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\Jeux \\\"FS\\\" \\xe9t\\xe9\""),
         "C:\\Jeux \"FS\" \xC3\xA9t\xC3\xA9"},
        {"expandable string", RegKey(kFsxKey, "\"SetupPath\"=str(2):\"C:\\\\x\""), "C:\\x"},
        {"not a string", RegKey(kFsxKey, "\"SetupPath\"=dword:00000001"), std::nullopt},
        {"value missing", RegKey(kFsxKey, "\"InstallPath\"=\"C:\\\\x\""), std::nullopt},
        {"value of the next key", RegKey(kFsxKey, "") + RegKey("Software\\\\Other", "\"SetupPath\"=\"C:\\\\x\""),
         std::nullopt},
        {"value under a sub-key", RegKey(std::string(kFsxKey) + "\\\\Sub", "\"SetupPath\"=\"C:\\\\x\""), std::nullopt},
        {"unterminated value", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\x"), std::nullopt},
        {"unterminated key name", "[Software\\\\Microsoft\n\"SetupPath\"=\"C:\\\\x\"\n", std::nullopt},
        {"empty file", "", std::nullopt},
        {"CRLF lines",
         "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0]\r\n"
         "\"SetupPath\"=\"C:\\\\x\"\r\n",
         "C:\\x"},
        {"ends at a NUL", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\x\\0junk\""), "C:\\x"},
    };
    for (const auto& c : cases) {
        // The header makes each lookup first get past the version line, the ;; comment, the blank
        // lines and the #arch line.
        const std::string text = std::string(kRegHeader) + c.text;
        EXPECT_EQ(WineRegistry(text).String(kFsxKeyText, "SetupPath"), c.expected) << c.what;
    }
}

TEST(WineRegistry, MapsDrivePathsThroughDosdevices) {
    // The drive letter is lowered and backslashes become slashes, with a trailing one kept. After
    // the colon the path must end or go on with a backslash: C:relative depends on the drive's
    // current directory, and a share or \FSX names no drive, so these give nullopt.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"C:\\Program Files\\FSX\\", "/p/dosdevices/c:/Program Files/FSX/"},
        {"C:\\Program Files\\FSX", "/p/dosdevices/c:/Program Files/FSX"},
        {"d:\\Games", "/p/dosdevices/d:/Games"},
        {"Z:\\home\\u\\fsx", "/p/dosdevices/z:/home/u/fsx"},
        {"C:\\", "/p/dosdevices/c:/"},
        {"C:", "/p/dosdevices/c:"},
        {"C:relative", std::nullopt},
        {"\\\\server\\share\\fsx", std::nullopt},
        {"\\FSX", std::nullopt},
        {"", std::nullopt},
        {"1:\\x", std::nullopt},
    };
    for (const auto& [windows, expected] : cases) EXPECT_EQ(MapWindowsPathToPrefix("/p", windows), expected) << windows;
    // A prefix that already ends in a slash must not lead to a doubled one.
    EXPECT_EQ(MapWindowsPathToPrefix("/p/", "C:\\x"), "/p/dosdevices/c:/x");
}

// Each result becomes "id folder", such as "fsx /p/dosdevices/c:/A", in the order RegistryFolders
// gave them. The header is put before the system text only.
std::vector<std::string> Folders(const std::string& systemReg, const std::string& userReg = "") {
    std::vector<std::string> out;
    for (const RegistryFolder& f : RegistryFolders("/p", std::string(kRegHeader) + systemReg, userReg))
        out.push_back(std::string(SimulatorId(f.simulator)) + " " + f.folder);
    return out;
}

TEST(WineRegistry, SimulatorFoldersOfAPrefixInTheirOrder) {
    const std::string se = "Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator - Steam Edition\\\\10.0";
    const std::string fs9 = "Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\9.0";
    const std::string directPlay =
        "Software\\\\Wow6432Node\\\\Microsoft\\\\DirectPlay\\\\Applications\\\\Microsoft Flight Simulator 2004";
    struct Case {
        const char* what;
        std::string systemReg, userReg;
        std::vector<std::string> expected;
    };
    // The order comes from the lookup and not from the file: the Wow6432Node key is written second
    // yet its folder comes first. For "EXE Path", C:\FS9\FS9.EXE loses its file name, while C:\FS9
    // stays whole. From the user text AppPath counts, but SetupPath does not.
    const Case cases[] = {
        {"the 32-bit view first",
         RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\A\"") + RegKey(kFsxKeyWow, "\"SetupPath\"=\"C:\\\\B\""),
         "",
         {"fsx /p/dosdevices/c:/B", "fsx /p/dosdevices/c:/A"}},
        {"SetupPath, then AppPath, then the user's AppPath",
         RegKey(kFsxKey, "\"AppPath\"=\"D:\\\\App\"\n\"SetupPath\"=\"C:\\\\Setup\""),
         RegKey(kFsxKey, "\"AppPath\"=\"E:\\\\User\""),
         {"fsx /p/dosdevices/c:/Setup", "fsx /p/dosdevices/d:/App", "fsx /p/dosdevices/e:/User"}},
        {"Steam Edition", RegKey(se, "\"SetupPath\"=\"C:\\\\SE\""), "", {"fsx-se /p/dosdevices/c:/SE"}},
        {"FS2004 keeps the program's path",
         RegKey(fs9, "\"EXE Path\"=\"C:\\\\FS9\\\\FS9.EXE\""),
         "",
         {"fs2004 /p/dosdevices/c:/FS9"}},
        {"FS2004 folder as written", RegKey(fs9, "\"EXE Path\"=\"C:\\\\FS9\""), "", {"fs2004 /p/dosdevices/c:/FS9"}},
        {"DirectPlay", RegKey(directPlay, "\"AppPath\"=\"C:\\\\FS9\\\\\""), "", {"fs2004 /p/dosdevices/c:/FS9/"}},
        {"machine keys are not read from user.reg", "", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\x\""), {}},
        {"too long for its field", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\" + std::string(497, 'a') + "\""), "", {}},
        {"no drive letter", RegKey(kFsxKey, "\"SetupPath\"=\"\\\\\\\\server\\\\fsx\""), "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Folders(c.systemReg, c.userReg), c.expected) << c.what;
    // The longest value that fits its field.
    EXPECT_EQ(Folders(RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\" + std::string(496, 'a') + "\"")).size(), 1u);
}

}  // namespace
}  // namespace quorvane::discovery
