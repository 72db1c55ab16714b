// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/discovery/WineRegistry.h"

#include "common/Encoding.h"
#include "common/Paths.h"
#include "common/Text.h"

#include <cctype>

namespace quorvane::discovery {
namespace {

// Looks up string values in the text of a Wine registry file and maps the Windows paths found
// there into the prefix. The WineRegistry constructor splits the text into lines and indexes each
// key's range of lines in m_keys; String then scans only that range and decodes a value when
// asked. Key names and values go through ReadEscaped, so callers pass and receive plain text with
// single backslashes. MapWindowsPathToPrefix works on its own and does not touch the disk.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads an escaped text of a .reg file from text[pos] up to the unescaped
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
                // Takes at most four hex digits, so a digit after them is ordinary text: \x00e9
                // gives 0xE9 as one character, and \x00e95 gives that character followed by "5".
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
                // Up to three octal digits, the first already read: \101 gives 1, then 8, then 65,
                // which is "A".
                if (e >= '0' && e <= '7') {
                    unsigned value = static_cast<unsigned>(e - '0');
                    for (int digits = 1; digits < 3 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7';
                         ++digits)
                        value = value * 8 + static_cast<unsigned>(text[pos++] - '0');
                    AppendUtf8(out, value);
                } else {
                    // Any other character stands for itself; this covers the doubled backslash and
                    // an escaped quote or "]", which thus does not end the text.
                    out += e;
                }
        }
    }
    return std::nullopt;
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// Keys are stored and looked up through this same function; both sides must keep using it or
// lookups miss.
std::string LowerAsciiCopy(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

}  // namespace

WineRegistry::WineRegistry(std::string_view regText) {
    std::size_t start = 0;
    // "<=" lets a text that is empty or ends in a newline yield one last empty line; the break
    // below ends the loop after it.
    while (start <= regText.size()) {
        std::size_t end = regText.find('\n', start);
        if (end == std::string_view::npos) end = regText.size();
        std::string_view line = regText.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        m_lines.push_back(line);
        if (end == regText.size()) break;
        start = end + 1;
    }
    std::pair<std::size_t, std::size_t>* range = nullptr;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const std::string_view line = TrimLeft(m_lines[i]);
        if (line.empty() || line.front() != '[') continue;
        // A new header closes the key before it, even when its own name is broken or a repeat. The
        // pointer is used and cleared before the next insertion into m_keys.
        if (range) range->second = i;
        range = nullptr;
        std::size_t pos = 1;
        // Reading stops at the unescaped "]", so whatever follows it on the header line is
        // ignored.
        const auto name = ReadEscaped(line, pos, ']');
        if (!name) continue;
        // The first header of a name counts, as a lookup from the top would find it.
        auto [it, added] = m_keys.try_emplace(LowerAsciiCopy(*name), i + 1, m_lines.size());
        if (added) range = &it->second;
    }
}

std::optional<std::string> WineRegistry::String(std::string_view keyName, std::string_view valueName) const {
    const auto key = m_keys.find(LowerAsciiCopy(keyName));
    if (key == m_keys.end()) return std::nullopt;
    for (std::size_t i = key->second.first; i < key->second.second; ++i) {
        const std::string_view line = TrimLeft(m_lines[i]);
        // Named values start with a quote; this passes over blank lines, the key's default value
        // and the continuation lines of binary data.
        if (line.empty() || line.front() != '"') continue;
        std::size_t pos = 1;
        const auto name = ReadEscaped(line, pos, '"');
        if (!name || !EqualsIgnoringAsciiCase(*name, valueName)) continue;
        std::string_view rest = TrimLeft(line.substr(pos));
        // The first line with the right name decides: if it is malformed or holds another type,
        // such as dword, the answer is nothing and later lines are not tried.
        if (rest.empty() || rest.front() != '=') return std::nullopt;
        rest = TrimLeft(rest.substr(1));
        if (rest.starts_with("str(2):")) rest.remove_prefix(7);        // expandable string, taken as written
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

std::optional<std::string> MapWindowsPathToPrefix(std::string_view winePrefix, std::string_view windowsPath) {
    // A network path such as \\server\share has no drive letter and gives nothing. The casts keep
    // bytes above 127 from reaching isalpha as negative numbers, which is undefined.
    if (windowsPath.size() < 2 || !std::isalpha(static_cast<unsigned char>(windowsPath[0])) || windowsPath[1] != ':')
        return std::nullopt;
    std::string_view rest = windowsPath.substr(2);
    // "C:folder" is relative to the drive's current folder, which has no meaning here.
    if (!rest.empty() && rest.front() != '\\' && rest.front() != '/') return std::nullopt;
    std::string prefix(winePrefix);
    while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
    std::string drive = prefix + "/dosdevices/";
    // Wine names its drive links in lower case and Linux file names are case sensitive, so
    // "C:\Games" under /home/u/.wine starts from /home/u/.wine/dosdevices/c: and leaves "\Games"
    // for paths::Append. A bare "C:" leaves an empty rest.
    drive += static_cast<char>(std::tolower(static_cast<unsigned char>(windowsPath[0])));
    drive += ':';
    return paths::Append(drive, rest);
}

}  // namespace quorvane::discovery
