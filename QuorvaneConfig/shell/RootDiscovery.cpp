#include "QuorvaneConfig/shell/RootDiscovery.h"

#include "common/Encoding.h"
#include "common/Environment.h"
#include "common/FileSystem.h"
#include "common/Paths.h"
#include "common/Text.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace quorvane::config {
namespace {

// The registry value was read into a 500-byte field; a longer value does not
// fit and counts as a failed read.
constexpr std::size_t kRootFieldSize = 500;

constexpr std::string_view kSimulatorKey = "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";
// Where a 64-bit prefix keeps what 32-bit programs write; the configurator is
// such a program, so this view wins when both exist.
constexpr std::string_view kSimulatorKeyWow64 =
    "Software\\Wow6432Node\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";
constexpr std::string_view kSetupPathValue = "SetupPath";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads an escaped text of system.reg from text[pos] up to the unescaped
// terminator; pos ends just after the terminator. Nothing when it is missing.
std::optional<std::string> ReadEscaped(std::string_view text, std::size_t& pos, char terminator) {
    std::string out;
    while (pos < text.size()) {
        char c = text[pos++];
        if (c == terminator) return out;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos >= text.size()) return std::nullopt;
        char e = text[pos++];
        switch (e) {
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'v':
                out += '\v';
                break;
            case 'f':
                out += '\f';
                break;
            case 'r':
                out += '\r';
                break;
            case 'e':
                out += '\x1b';
                break;
            case 'x': {
                unsigned value = 0;
                int digits = 0;
                while (digits < 4 && pos < text.size() && HexDigit(text[pos]) >= 0) {
                    value = value * 16 + static_cast<unsigned>(HexDigit(text[pos++]));
                    ++digits;
                }
                if (digits == 0)
                    out += 'x';
                else
                    AppendUtf8(out, value);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    unsigned value = static_cast<unsigned>(e - '0');
                    for (int digits = 1; digits < 3 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7';
                         ++digits)
                        value = value * 8 + static_cast<unsigned>(text[pos++] - '0');
                    AppendUtf8(out, value);
                } else {
                    out += e;
                }
        }
    }
    return std::nullopt;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// The string value `valueName` of the key `keyName`, if stored as a string.
std::optional<std::string> FindStringValue(const std::vector<std::string_view>& lines, std::string_view keyName,
                                           std::string_view valueName) {
    bool inKey = false;
    for (std::string_view raw : lines) {
        std::string_view line = TrimLeft(raw);
        if (!line.empty() && line.front() == '[') {
            std::size_t pos = 1;
            auto name = ReadEscaped(line, pos, ']');
            inKey = name && EqualsIgnoringAsciiCase(*name, keyName);
            continue;
        }
        if (!inKey || line.empty() || line.front() != '"') continue;
        std::size_t pos = 1;
        auto name = ReadEscaped(line, pos, '"');
        if (!name || !EqualsIgnoringAsciiCase(*name, valueName)) continue;
        std::string_view rest = TrimLeft(line.substr(pos));
        if (rest.empty() || rest.front() != '=') return std::nullopt;
        rest = TrimLeft(rest.substr(1));
        if (rest.rfind("str(2):", 0) == 0) rest.remove_prefix(7);      // expandable string, taken as written
        if (rest.empty() || rest.front() != '"') return std::nullopt;  // not a string value
        std::size_t valuePos = 1;
        auto value = ReadEscaped(rest, valuePos, '"');
        if (!value) return std::nullopt;
        // A string read through the registry ends at its first NUL.
        if (auto nul = value->find('\0'); nul != std::string::npos) value->resize(nul);
        return value;
    }
    return std::nullopt;
}

// A variable set to the empty text counts as not set.
std::optional<std::string> NonEmptyEnvironmentValue(const char* name) {
    std::optional<std::string> value = EnvironmentValue(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

}  // namespace

RootEnvironment RootEnvironment::FromProcess(std::optional<std::string> explicitRoot) {
    RootEnvironment env;
    env.explicitRoot = std::move(explicitRoot);
    env.winePrefix = NonEmptyEnvironmentValue("WINEPREFIX");
    env.home = NonEmptyEnvironmentValue("HOME");
    std::error_code error;
    auto cwd = std::filesystem::current_path(error);
    if (!error) env.workingFolder = cwd.string();
    return env;
}

std::optional<std::string> FindSetupPathInSystemReg(std::string_view systemRegText) {
    const auto lines = SplitLines(systemRegText);
    if (auto value = FindStringValue(lines, kSimulatorKeyWow64, kSetupPathValue)) return value;
    return FindStringValue(lines, kSimulatorKey, kSetupPathValue);
}

std::optional<std::string> MapWindowsPathToPrefix(std::string_view winePrefix, std::string_view windowsPath) {
    if (windowsPath.size() < 2 || !std::isalpha(static_cast<unsigned char>(windowsPath[0])) || windowsPath[1] != ':')
        return std::nullopt;
    std::string_view rest = windowsPath.substr(2);
    // "C:folder" is relative to the drive's current folder, which has no meaning here.
    if (!rest.empty() && rest.front() != '\\' && rest.front() != '/') return std::nullopt;
    std::string prefix(winePrefix);
    while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
    std::string drive = prefix + "/dosdevices/";
    drive += static_cast<char>(std::tolower(static_cast<unsigned char>(windowsPath[0])));
    drive += ':';
    return paths::Append(drive, rest);
}

RootResult DiscoverSimulatorRoot(const RootEnvironment& env) {
    if (env.explicitRoot) return {*env.explicitRoot, RootSource::Option};

    std::optional<std::string> prefix = env.winePrefix;
    if (!prefix && env.home) prefix = *env.home + "/.wine";
    if (prefix) {
        if (auto systemReg = fs::ReadFile(*prefix + "/system.reg")) {
            auto setupPath = FindSetupPathInSystemReg(*systemReg);
            if (setupPath && setupPath->size() < kRootFieldSize) {
                if (auto mapped = MapWindowsPathToPrefix(*prefix, *setupPath)) return {*mapped, RootSource::WinePrefix};
            }
        }
    }
    return {paths::Append(env.workingFolder, "\\..\\.."), RootSource::WorkingFolder};
}

std::string PrefsFilePath(std::string_view simulatorRoot) {
    return paths::Append(simulatorRoot, "\\Halvorn\\Quorvane\\Prefs.cfg");
}

std::string_view RootSourceName(RootSource source) {
    switch (source) {
        case RootSource::Option:
            return "option";
        case RootSource::Registry:
            return "registry";
        case RootSource::WinePrefix:
            return "wine-prefix";
        case RootSource::WorkingFolder:
            return "working-folder";
    }
    return "working-folder";
}

}  // namespace quorvane::config
