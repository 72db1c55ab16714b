// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/discovery/Vdf.h"

#include "common/Text.h"

#include <algorithm>

namespace quorvane::discovery {
namespace {

// Turns Steam's key-value text into a tree of nodes and picks the library folders out of it.
// VdfReader walks the text once with one cursor, m_pos, shared by its reading and skipping
// methods. ReadEntries calls itself for a nested block, and blanks must be skipped before
// ReadToken, which expects to stand on a token's first character. A failure at one level ends the
// whole parse, so ParseVdf gives nothing rather than half a tree.
class VdfReader {
public:
    explicit VdfReader(std::string_view text) : m_text(text) {}

    // Entries up to the end of the text (depth 0) or to the closing brace.
    bool ReadEntries(std::vector<VdfNode>& out, std::size_t depth) {
        // The top level is depth 0, so 32 blocks inside one another are read and a 33rd fails the
        // parse.
        if (depth > kMaxVdfDepth) return false;
        for (;;) {
            SkipBlanksAndComments();
            // The text may end only at depth 0 and a brace may close only below it, so both a
            // missing and a surplus "}" fail.
            if (m_pos >= m_text.size()) return depth == 0;
            if (m_text[m_pos] == '}') {
                ++m_pos;
                return depth > 0;
            }
            VdfNode node;
            if (!ReadToken(node.key)) return false;
            // A condition may also stand between a key and its block, as in "key" [$WIN32] { ...
            // }.
            SkipBlanksAndComments();
            SkipCondition();
            if (m_pos >= m_text.size()) return false;
            if (m_text[m_pos] == '{') {
                ++m_pos;
                node.isBlock = true;
                if (!ReadEntries(node.children, depth + 1)) return false;
            } else if (!ReadToken(node.value)) {
                return false;
            }
            // Skipped before the next round, which would otherwise take the "[" for the start of a
            // bare key.
            SkipBlanksAndComments();
            SkipCondition();
            out.push_back(std::move(node));
        }
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

    void SkipBlanksAndComments() {
        while (m_pos < m_text.size()) {
            if (IsBlank(m_text[m_pos])) {
                ++m_pos;
            } else if (m_text.substr(m_pos, 2) == "//") {
                const auto end = m_text.find('\n', m_pos);
                m_pos = end == std::string_view::npos ? m_text.size() : end + 1;
            } else {
                return;
            }
        }
    }

    // "[$WIN32]", "[!$X360]"...: a condition applies on the platform it names;
    // every path here is read whatever it says.
    void SkipCondition() {
        if (m_pos >= m_text.size() || m_text[m_pos] != '[') return;
        // A condition without its "]" swallows the rest of the text; inside a block the parse then
        // fails for want of a closing brace.
        const auto end = m_text.find(']', m_pos);
        m_pos = end == std::string_view::npos ? m_text.size() : end + 1;
        SkipBlanksAndComments();
    }

    // A quoted text with its escapes, or a bare word.
    bool ReadToken(std::string& out) {
        if (m_pos >= m_text.size()) return false;
        const char first = m_text[m_pos];
        if (first == '{' || first == '}') return false;
        if (first != '"') {
            // The first character is none of those that stop this loop when the caller has skipped
            // blanks, so a bare word is never empty and the cursor always moves on.
            while (m_pos < m_text.size() && !IsBlank(m_text[m_pos]) && m_text[m_pos] != '{' && m_text[m_pos] != '}' &&
                   m_text[m_pos] != '"')
                out += m_text[m_pos++];
            return true;
        }
        ++m_pos;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"') return true;
            // A backslash as the very last character has nothing to escape; it is kept, and the
            // text then fails as unterminated.
            if (c != '\\' || m_pos >= m_text.size()) {
                out += c;
                continue;
            }
            const char e = m_text[m_pos++];
            switch (e) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case '\\':
                case '"':
                    out += e;
                    break;
                default:  // an unknown escape is kept as written
                    out += '\\';
                    out += e;
            }
        }
        return false;  // unterminated
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// The digits are tested but not converted, so a key of any length passes without overflow; an
// empty key does not.
bool IsNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::vector<VdfNode>> ParseVdf(std::string_view text) {
    std::vector<VdfNode> entries;
    if (!VdfReader(text).ReadEntries(entries, 0)) return std::nullopt;
    return entries;
}

std::vector<std::string> SteamLibraryFolders(std::string_view libraryFoldersVdf) {
    std::vector<std::string> folders;
    const auto entries = ParseVdf(libraryFoldersVdf);
    if (!entries) return folders;
    for (const VdfNode& top : *entries) {
        if (!top.isBlock || !EqualsIgnoringAsciiCase(top.key, "libraryfolders")) continue;
        for (const VdfNode& library : top.children) {
            // Other entries can sit beside the numbered ones and name no library.
            if (!IsNumber(library.key)) continue;
            std::string path;
            if (!library.isBlock) {
                path = library.value;
            } else {
                // There is no early exit, so the last "path" of a block wins; with none, path
                // stays empty and is dropped below.
                for (const VdfNode& field : library.children)
                    if (!field.isBlock && EqualsIgnoringAsciiCase(field.key, "path")) path = field.value;
            }
            // Only absolute folders: a relative one would depend on where the program runs.
            if (path.starts_with('/') && path.find('\0') == std::string::npos) folders.push_back(path);
        }
    }
    return folders;
}

}  // namespace quorvane::discovery
