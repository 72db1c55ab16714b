// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Ini.h"

#include "common/FileSystem.h"
#include "common/Paths.h"
#include "common/Text.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorvane::ini {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// White space around names, values and lines: space, tab, VT, FF.
constexpr std::string_view kBlanks = " \t\v\f";

// The Windows functions work on C strings: a name or value ends at a NUL byte.
std::string_view CutAtNul(std::string_view s) {
    auto nul = s.find('\0');
    return nul == std::string_view::npos ? s : s.substr(0, nul);
}

// A caller's name as compared: trimmed, up to a NUL byte.
std::string_view CallerName(std::string_view name) { return Trim(CutAtNul(name), kBlanks); }

enum class Kind { kBlank, kHeader, kEntry };

// One line as the profile functions see it.
struct LineText {
    Kind kind = Kind::kBlank;
    std::string_view name;   // header name or key name, trimmed, up to a NUL byte
    bool hasValue = false;   // an entry with '='
    std::string_view value;  // trimmed value of an entry (may hold NUL bytes)
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The section name of a line whose text starts with '[': up to its last ']',
// trimmed, up to a NUL byte. Nothing when the line has no ']' (it is no header).
std::optional<std::string_view> HeaderName(std::string_view text) {
    const auto close = text.rfind(']');
    if (close == std::string_view::npos || close == 0) return std::nullopt;
    return Trim(CutAtNul(text.substr(1, close - 1)), kBlanks);
}

LineText ParseLine(std::string_view line) {
    LineText parsed;
    const std::string_view text = Trim(line, kBlanks);
    if (text.empty()) return parsed;
    if (text.front() == '[') {
        if (const auto name = HeaderName(text)) {
            parsed.kind = Kind::kHeader;
            parsed.name = *name;
            return parsed;
        }
    }
    parsed.kind = Kind::kEntry;
    const auto eq = text.find('=');
    if (eq == std::string_view::npos) {
        parsed.name = Trim(CutAtNul(text), kBlanks);
    } else {
        parsed.name = Trim(CutAtNul(Trim(text.substr(0, eq), kBlanks)), kBlanks);
        parsed.hasValue = true;
        parsed.value = Trim(text.substr(eq + 1), kBlanks);
    }
    return parsed;
}

// Where a line is: CR LF, LF or a lone CR ends it.
struct LineSpan {
    std::size_t start = 0;  // first byte of the line
    std::size_t end = 0;    // end of its text (where the line break starts)
    std::size_t next = 0;   // start of the next line (after the line break)
};

LineSpan SpanAt(std::string_view bytes, std::size_t start) {
    const char* const data = bytes.data();
    const std::size_t rest = bytes.size() - start;
    const void* lf = std::memchr(data + start, '\n', rest);
    std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : bytes.size();
    if (const void* cr = std::memchr(data + start, '\r', end - start))
        end = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
    std::size_t next = end;
    if (end < bytes.size())
        next = (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? end + 2 : end + 1;
    return {start, end, next};
}

// Names are looked up regardless of ASCII case.
// Eight bytes at a time, each with its case bit set: names equal regardless
// of ASCII case hash the same (others may too; FoldedEqual tells them apart).
struct FoldedHash {
    std::size_t operator()(std::string_view name) const noexcept {
        constexpr std::uint64_t kCaseBits = 0x2020202020202020ull;
        std::uint64_t hash = 14695981039346656037ull ^ name.size();
        std::size_t pos = 0;
        for (; pos + 8 <= name.size(); pos += 8) {
            std::uint64_t word;
            std::memcpy(&word, name.data() + pos, sizeof word);
            hash = (hash ^ (word | kCaseBits)) * 0x9E3779B97F4A7C15ull;
            hash ^= hash >> 29;
        }
        if (pos < name.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, name.data() + pos, name.size() - pos);
            hash = (hash ^ (word | kCaseBits)) * 0x9E3779B97F4A7C15ull;
            hash ^= hash >> 29;
        }
        return static_cast<std::size_t>(hash);
    }
};
struct FoldedEqual {
    bool operator()(std::string_view a, std::string_view b) const noexcept { return EqualsIgnoringAsciiCase(a, b); }
};
using NameIndex = std::unordered_map<std::string_view, std::size_t, FoldedHash, FoldedEqual>;

// The keys of a section by name: open addressing over their entries' indices,
// so that indexing a section allocates once rather than once per key. nameOf
// gives the name of an entry already added.
class KeyIndex {
public:
    void Reserve(std::size_t keys) {
        std::size_t capacity = 16;
        while (capacity < 2 * keys) capacity *= 2;
        m_slots.assign(capacity, 0);
    }

    template <typename NameOf>
    std::size_t Find(std::string_view name, const NameOf& nameOf) const {
        if (m_slots.empty()) return std::string::npos;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = FoldedHash{}(name)&mask;; slot = (slot + 1) & mask) {
            if (m_slots[slot] == 0) return std::string::npos;
            if (FoldedEqual{}(nameOf(m_slots[slot] - 1), name)) return m_slots[slot] - 1;
        }
    }

    // Adds the entry index under name; false when a key of that name is there.
    template <typename NameOf>
    bool Add(std::string_view name, std::size_t index, const NameOf& nameOf) {
        if (2 * (m_count + 1) > m_slots.size()) Grow(nameOf);
        const std::size_t mask = m_slots.size() - 1;
        std::size_t slot = FoldedHash{}(name)&mask;
        for (; m_slots[slot] != 0; slot = (slot + 1) & mask)
            if (FoldedEqual{}(nameOf(m_slots[slot] - 1), name)) return false;
        m_slots[slot] = index + 1;
        ++m_count;
        return true;
    }

private:
    template <typename NameOf>
    void Grow(const NameOf& nameOf) {
        std::vector<std::size_t> old = std::move(m_slots);
        m_slots.assign(std::max<std::size_t>(16, 2 * old.size()), 0);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t stored : old) {
            if (stored == 0) continue;
            std::size_t slot = FoldedHash{}(nameOf(stored - 1)) & mask;
            while (m_slots[slot] != 0) slot = (slot + 1) & mask;
            m_slots[slot] = stored;
        }
    }

    std::vector<std::size_t> m_slots;  // entry index + 1; 0 is free
    std::size_t m_count = 0;
};

// What the caller receives: the text up to a NUL byte, at most size - 1 bytes,
// with an enclosing pair of equal quotes removed. As in GetPrivateProfileStringA, the
// opening quote is skipped, the rest copied into the buffer, and the last
// byte copied dropped only when the whole rest fitted: so when the rest fills
// the buffer exactly, the byte before the closing quote goes too ("abc" with
// size 4 gives ab).
std::string CopyOut(std::string_view text, std::size_t size, bool removeQuotes) {
    if (size == 0) return {};
    text = CutAtNul(text);
    const bool quoted = removeQuotes && text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
                        text.back() == text.front();
    if (quoted) text.remove_prefix(1);
    std::string out(text.substr(0, size - 1));
    if (quoted && size >= text.size() && !out.empty()) out.pop_back();
    return out;
}

// GetPrivateProfileIntA: the text as read into a buffer of 30 bytes; control
// bytes and blanks skipped, an optional sign and decimal digits, wrapping
// modulo 2^32. An empty text gives the default.
std::int32_t ProfileInt(std::string_view text, std::int32_t defaultValue) {
    if (text.empty()) return defaultValue;
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint32_t total = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        total = total * 10u + static_cast<std::uint32_t>(text[i] - '0');
    if (negative) total = 0u - total;
    return static_cast<std::int32_t>(total);
}

// A plain loop: find_first_of calls memchr on its three needles for every
// byte, which was a good part of a many-key save.
bool HasLineBreakOrNul(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

enum class FileState { kRead, kMissing, kUnopenable };

// Up to this many section lookups go through the headers; then their names
// are mapped.
constexpr std::size_t kLookupsBeforeMap = 8;

}  // namespace

bool Writable(std::string_view section, std::string_view key, std::string_view value) {
    if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value)) return false;
    const std::string_view sectionName = Trim(section, kBlanks);
    const std::string_view keyName = Trim(key, kBlanks);
    if (sectionName.empty() || keyName.empty()) return false;
    // The key's line must read back as that key: no '=' in the name, and the
    // line name=value must not look like a section header.
    if (keyName.find('=') != std::string_view::npos) return false;
    if (keyName.front() == '[' &&
        (keyName.find(']') != std::string_view::npos || value.find(']') != std::string_view::npos))
        return false;
    return true;
}

// The text that writes make (lines, names of new keys), kept in blocks that
// never move, so that views of it stay valid: one allocation for many lines.
class TextStore {
public:
    std::string_view Keep(std::initializer_list<std::string_view> parts) {
        std::size_t size = 0;
        for (std::string_view part : parts) size += part.size();
        if (size == 0) return {};
        char* const start = Room(size);
        char* at = start;
        for (std::string_view part : parts) {
            if (!part.empty()) std::memcpy(at, part.data(), part.size());
            at += part.size();
        }
        return {start, size};
    }

private:
    static constexpr std::size_t kBlockSize = 4096;

    char* Room(std::size_t size) {
        if (size > kBlockSize / 4) return m_blocks.emplace_back(std::make_unique_for_overwrite<char[]>(size)).get();
        if (m_free < size) {
            m_next = m_blocks.emplace_back(std::make_unique_for_overwrite<char[]>(kBlockSize)).get();
            m_free = kBlockSize;
        }
        char* const at = m_next;
        m_next += size;
        m_free -= size;
        return at;
    }

    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_next = nullptr;
    std::size_t m_free = 0;
};

// The document keeps the bytes it was made from untouched and indexes them
// only as far as lookups need: where the lines that may be headers are, the
// headers a lookup compares, then the keys of the sections reached alone. A write records the line it replaces or
// the line it adds; Bytes() puts the file together again once, for the save.
struct Document::Impl {
    struct Entry {
        std::size_t start = 0;  // its line in the original bytes (a replaced line)
        std::size_t end = 0;
        std::string_view name;  // as spelled in the file: a rewritten line keeps it
        bool hasValue = false;
        std::string_view value;
        std::string_view line;  // the line as written, once a write changed it (in the store)
        bool rewritten = false;
        bool added = false;  // a key that a write added (its name in the store)
    };
    // A header that a lookup reached, or a section that a write added; the keys go in a Body.
    struct Section {
        std::string_view name;
        LineSpan header;
        std::size_t bodyEnd = 0;               // start of the next header line, or the end of the file
        std::size_t body = std::string::npos;  // in bodies, once its keys are indexed
    };
    // The keys of a section that a lookup or a write has reached.
    struct Body {
        std::unique_ptr<std::string> ownName;  // a section that a write added
        bool appended = false;
        std::size_t anchor = 0;         // new keys go here: after the section's last non-blank line
        bool anchorLacksBreak = false;  // that line ends the file without a line break
        std::vector<Entry> entries;     // the first line of each key
        KeyIndex keys;
        std::vector<std::size_t> added;  // entries that writes added, in order
        bool touched = false;
    };

    std::string_view original;  // the bytes as read, held by one of:
    std::string text;           // bytes given to FromBytes
    fs::FileBytes file;         // bytes that Load read
    FileState state = FileState::kRead;
    bool changed = false;
    std::size_t bodyStart = 0;  // after the byte-order mark
    std::string eol;            // the file's line break: that of its first line; CR LF when it has none
    // Where each line whose first non-blank byte is '[' has it: only such a
    // line can be a header. Found in one memchr pass over the bytes; nothing
    // more is parsed until a lookup needs it.
    std::vector<std::size_t> brackets;
    std::vector<Section> sections;                           // the headers reached, then the sections writes added
    std::unordered_map<std::size_t, std::size_t> sectionAt;  // brackets index -> sections index
    NameIndex sectionIndex;                                  // the first section of each name, once mapped
    bool mapped = false;
    std::size_t lookups = 0;
    std::string lastSectionName;  // the last section found, as it was asked for
    std::size_t lastSection = std::string::npos;
    std::vector<Body> bodies;
    TextStore store;                          // the lines and names that writes made
    std::vector<std::size_t> touched;         // bodies with changes, for Bytes()
    mutable std::deque<std::string> spliced;  // the new text of the last Split()

    void Start() {
        bodyStart = original.substr(0, kBom.size()) == kBom ? kBom.size() : 0;
        FindBrackets();
        eol = "\r\n";
        if (bodyStart < original.size()) {
            const LineSpan first = SpanAt(original, bodyStart);
            if (first.next != first.end) eol = std::string(original.substr(first.end, first.next - first.end));
        }
    }

    // The header candidates, jumping with memchr from one '[' to the next.
    void FindBrackets() {
        brackets.clear();
        brackets.reserve(original.size() / 128 + 4);
        const char* const data = original.data();
        const std::size_t size = original.size();
        for (std::size_t pos = bodyStart; pos < size;) {
            const void* hit = std::memchr(data + pos, '[', size - pos);
            if (!hit) break;
            const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
            pos = at + 1;
            std::size_t start = at;
            while (start > bodyStart && IsBlank(data[start - 1])) --start;
            if (start == bodyStart || data[start - 1] == '\n' || data[start - 1] == '\r') brackets.push_back(at);
        }
    }

    // The header at brackets[i]: its line and its name; nothing when the line
    // is no header (it has no ']').
    std::optional<std::pair<std::string_view, LineSpan>> HeaderAt(std::size_t i) const {
        const char* const data = original.data();
        const std::size_t size = original.size();
        const std::size_t bracket = brackets[i];
        std::size_t start = bracket;
        while (start > bodyStart && IsBlank(data[start - 1])) --start;
        // Such lines are short: a plain loop finds their end sooner than memchr.
        std::size_t end = bracket;
        while (end < size && data[end] != '\n' && data[end] != '\r') ++end;
        std::size_t next = end;
        if (end < size) next = (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ? end + 2 : end + 1;
        const auto name = HeaderName(std::string_view(data + bracket, end - bracket));
        if (!name) return std::nullopt;
        return std::pair{*name, LineSpan{start, end, next}};
    }

    // Whether the header at brackets[i] may be named name: its name starts
    // with the same bytes regardless of ASCII case. Looks at a byte or two of
    // most headers, so that a lookup passes over them without parsing them.
    bool MayBeNamed(std::size_t i, std::string_view name) const {
        std::size_t pos = brackets[i] + 1;
        while (pos < original.size() && IsBlank(original[pos])) ++pos;
        const std::size_t n = std::min(name.size(), original.size() - pos);
        for (std::size_t k = 0; k < n; ++k)
            if (LowerAscii(original[pos + k]) != LowerAscii(name[k])) return false;
        return true;
    }

    // The section of the header at brackets[i], made when first reached.
    std::size_t SectionAt(std::size_t i, std::string_view name, const LineSpan& header) {
        const auto [found, added] = sectionAt.try_emplace(i, sections.size());
        if (!added) return found->second;
        std::size_t bodyEnd = original.size();
        for (std::size_t k = i + 1; k < brackets.size(); ++k)
            if (const auto next = HeaderAt(k)) {
                bodyEnd = next->second.start;
                break;
            }
        sections.push_back({name, header, bodyEnd, std::string::npos});
        if (mapped) sectionIndex.try_emplace(name, sections.size() - 1);
        return sections.size() - 1;
    }

    // The section's index in sections, or npos when the document has none of
    // that name. A later section of the same name is never seen.
    std::size_t FindSection(std::string_view name) {
        // A batch writes many keys of one section: its last lookup answers
        // again (a section found stays the first of its name).
        if (lastSection != std::string::npos && name == lastSectionName) return lastSection;
        const std::size_t found = LookUpSection(name);
        if (found != std::string::npos) {
            lastSectionName.assign(name);
            lastSection = found;
        }
        return found;
    }

    std::size_t LookUpSection(std::string_view name) {
        if (++lookups > kLookupsBeforeMap) {
            MapSections();
            const auto found = sectionIndex.find(name);
            return found == sectionIndex.end() ? std::string::npos : found->second;
        }
        for (std::size_t i = 0; i < brackets.size(); ++i) {
            if (!MayBeNamed(i, name)) continue;
            const auto header = HeaderAt(i);
            if (header && EqualsIgnoringAsciiCase(header->first, name))
                return SectionAt(i, header->first, header->second);
        }
        // Sections that writes added come after every header of the file.
        for (std::size_t index = 0; index < sections.size(); ++index)
            if (IsAdded(index) && EqualsIgnoringAsciiCase(sections[index].name, name)) return index;
        return std::string::npos;
    }

    bool IsAdded(std::size_t index) const {
        const std::size_t body = sections[index].body;
        return body != std::string::npos && bodies[body].appended;
    }

    // Every header in file order, then the sections writes added.
    void MapSections() {
        if (mapped) return;
        mapped = true;
        std::vector<std::size_t> addedSections;
        for (std::size_t index = 0; index < sections.size(); ++index)
            if (IsAdded(index)) addedSections.push_back(index);
        sectionIndex.reserve(brackets.size() + addedSections.size());
        for (std::size_t i = 0; i < brackets.size(); ++i)
            if (const auto header = HeaderAt(i))
                sectionIndex.try_emplace(header->first, SectionAt(i, header->first, header->second));
        for (std::size_t index : addedSections) sectionIndex.try_emplace(sections[index].name, index);
    }

    Body& BodyOf(std::size_t index) {
        if (sections[index].body != std::string::npos) return bodies[sections[index].body];
        sections[index].body = bodies.size();
        Body& body = bodies.emplace_back();
        const Section& section = sections[index];
        const std::string_view bytes = original;
        body.anchor = section.header.next;
        body.anchorLacksBreak = section.header.next == section.header.end;
        // About one key per 16 bytes, so that the index is built without rehashing.
        const std::size_t expected = (section.bodyEnd - section.header.next) / 16 + 1;
        body.entries.reserve(expected);
        body.keys.Reserve(expected);
        const auto nameOf = [&body](std::size_t i) { return body.entries[i].name; };
        for (std::size_t pos = section.header.next; pos < section.bodyEnd;) {
            const LineSpan span = SpanAt(bytes, pos);
            pos = span.next;
            const LineText text = ParseLine(bytes.substr(span.start, span.end - span.start));
            if (text.kind == Kind::kBlank) continue;
            body.anchor = span.next;
            body.anchorLacksBreak = span.next == span.end;
            if (!body.keys.Add(text.name, body.entries.size(), nameOf)) continue;
            Entry& entry = body.entries.emplace_back();
            entry.start = span.start;
            entry.end = span.end;
            entry.name = text.name;
            entry.hasValue = text.hasValue;
            entry.value = text.value;
        }
        return body;
    }

    static Entry* FindKey(Body& body, std::string_view key) {
        const std::size_t found = body.keys.Find(key, [&body](std::size_t i) { return body.entries[i].name; });
        return found == std::string::npos ? nullptr : &body.entries[found];
    }

    void Touch(Body& body) {
        if (!body.touched) touched.push_back(static_cast<std::size_t>(&body - bodies.data()));
        body.touched = true;
        changed = true;
    }

    // Writes the entry's line as name=value.
    void Rewrite(Entry& entry, std::string_view value) {
        entry.line = store.Keep({entry.name, "=", value});
        entry.rewritten = true;
        entry.hasValue = true;
        entry.value = Trim(entry.line.substr(entry.name.size() + 1), kBlanks);
    }

    void AddKey(Body& body, std::string_view key, std::string_view value) {
        Entry& entry = body.entries.emplace_back();
        entry.added = true;
        entry.name = store.Keep({key});
        Rewrite(entry, value);
        body.keys.Add(entry.name, body.entries.size() - 1, [&body](std::size_t i) { return body.entries[i].name; });
        body.added.push_back(body.entries.size() - 1);
    }

    void AddSection(std::string_view name, std::string_view key, std::string_view value) {
        Body& body = bodies.emplace_back();
        body.ownName = std::make_unique<std::string>(name);
        body.appended = true;
        sections.push_back({*body.ownName, {}, original.size(), bodies.size() - 1});
        if (mapped) sectionIndex.try_emplace(*body.ownName, sections.size() - 1);
        AddKey(body, key, value);
        Touch(body);
    }

    // The file as pieces: stretches of the original bytes and, between them,
    // the lines written (kept in spliced).
    std::vector<std::string_view> Split() const {
        const std::string_view bytes = original;
        spliced.clear();
        if (touched.empty()) return {bytes};
        struct Edit {
            std::size_t start;
            std::size_t end;
            std::string_view text;
        };
        std::vector<Edit> edits;
        bool breakAdded = false;  // the line break that the file's last line lacked
        for (std::size_t index : touched) {
            const Body& section = bodies[index];
            if (section.appended) continue;
            for (const Entry& entry : section.entries)
                if (entry.rewritten && !entry.added) edits.push_back({entry.start, entry.end, entry.line});
            if (section.added.empty()) continue;
            std::string& insertion = spliced.emplace_back();
            if (section.anchorLacksBreak) {
                insertion += eol;
                breakAdded = true;
            }
            std::size_t end = section.anchor;
            for (std::size_t added : section.added) {
                insertion.append(section.entries[added].line).append(eol);
                // A lone CR before an empty LF line reads as one CR LF: that
                // empty line becomes the new line's break, and the next key
                // goes after it.
                if (eol == "\r" && end < original.size() && original[end] == '\n') {
                    insertion += '\n';
                    ++end;
                }
            }
            edits.push_back({section.anchor, end, insertion});
        }
        std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.start < b.start; });
        std::vector<std::string_view> pieces;
        pieces.reserve(2 * edits.size() + 2);
        std::size_t pos = 0;
        for (const Edit& edit : edits) {
            pieces.push_back(bytes.substr(pos, edit.start - pos));
            pieces.push_back(edit.text);
            pos = edit.end;
        }
        pieces.push_back(bytes.substr(pos));
        std::string* tail = nullptr;
        for (std::size_t index : touched) {
            const Body& section = bodies[index];
            if (!section.appended) continue;
            if (!tail) {
                tail = &spliced.emplace_back();
                // A new section starts on a line of its own.
                if (!breakAdded && original.size() > bodyStart && original.back() != '\n' && original.back() != '\r')
                    *tail += eol;
            }
            *tail += "[" + *section.ownName + "]" + eol;
            for (std::size_t added : section.added) tail->append(section.entries[added].line).append(eol);
        }
        if (tail) pieces.push_back(*tail);
        return pieces;
    }
};

Document::Document() : m_impl(std::make_unique<Impl>()) { m_impl->Start(); }
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Document Document::FromBytes(std::string bytes, bool existed) {
    Document doc;
    doc.m_impl->text = std::move(bytes);
    doc.m_impl->original = doc.m_impl->text;
    doc.m_impl->state = existed ? FileState::kRead : FileState::kMissing;
    doc.m_impl->Start();
    return doc;
}

Document Document::Load(const std::string& path) {
    if (auto bytes = fs::ReadFileBytes(path)) {
        Document doc;
        doc.m_impl->file = std::move(*bytes);
        doc.m_impl->original = doc.m_impl->file.View();
        doc.m_impl->Start();
        return doc;
    }
    Document doc = FromBytes({}, false);
    // A file that is there but cannot be read, or a missing folder, is not
    // a missing file: reads give the default as given, writes fail.
    const std::string resolved = paths::Resolve(path);
    struct stat st;
    const bool missing = ::stat(resolved.c_str(), &st) != 0 && errno == ENOENT;
    const auto slash = resolved.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : resolved.substr(0, slash));
    const bool folderThere = ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (!missing || !folderThere) doc.m_impl->state = FileState::kUnopenable;
    return doc;
}

std::string Document::Get(std::string_view section, std::string_view key, std::string_view defaultText,
                          std::size_t size) const {
    if (m_impl->state != FileState::kUnopenable) {
        if (const std::size_t found = m_impl->FindSection(CallerName(section)); found != std::string::npos) {
            const Impl::Entry* entry = Impl::FindKey(m_impl->BodyOf(found), CallerName(key));
            if (entry && entry->hasValue) return CopyOut(entry->value, size, true);
        }
    }
    // The default: trailing spaces cut; its quotes are removed like a value's,
    // except when the file could not be opened at all (as GetPrivateProfileStringA does).
    std::string_view text = CutAtNul(defaultText);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return CopyOut(text, size, m_impl->state != FileState::kUnopenable);
}

std::optional<std::string> Document::Value(std::string_view section, std::string_view key) const {
    if (m_impl->state == FileState::kUnopenable) return std::nullopt;
    const std::size_t found = m_impl->FindSection(CallerName(section));
    if (found == std::string::npos) return std::nullopt;
    const Impl::Entry* entry = Impl::FindKey(m_impl->BodyOf(found), CallerName(key));
    if (!entry || !entry->hasValue) return std::nullopt;
    return std::string(CutAtNul(entry->value));
}

std::int32_t Document::GetInt(std::string_view section, std::string_view key, std::int32_t defaultValue) const {
    return ProfileInt(Get(section, key, "", 30), defaultValue);
}

bool Document::Set(std::string_view section, std::string_view key, std::string_view value) {
    return Writable(section, key, value) && SetWritable(section, key, value);
}

bool Document::SetWritable(std::string_view section, std::string_view key, std::string_view value) {
    if (m_impl->state == FileState::kUnopenable) return false;
    const std::string_view sectionName = Trim(section, kBlanks);
    const std::string_view keyName = Trim(key, kBlanks);
    value.remove_prefix(std::min(value.find_first_not_of(kBlanks), value.size()));

    Impl& impl = *m_impl;
    const std::size_t found = impl.FindSection(sectionName);
    if (found == std::string::npos) {
        // A new section at the end of the file.
        impl.AddSection(sectionName, keyName, value);
        return true;
    }
    Impl::Body& body = impl.BodyOf(found);
    if (Impl::Entry* entry = Impl::FindKey(body, keyName)) {
        // The key's line becomes name=value, with the file's spelling of the name.
        if (entry->hasValue && CutAtNul(entry->value) == value) return false;  // already stored
        const std::string_view current =
            entry->rewritten ? entry->line : impl.original.substr(entry->start, entry->end - entry->start);
        if (current.size() == entry->name.size() + 1 + value.size() && current.starts_with(entry->name) &&
            current[entry->name.size()] == '=' && current.ends_with(value))
            return false;
        impl.Rewrite(*entry, value);
        impl.Touch(body);
        return true;
    }
    // A new key after the last non-blank line of the section (at least its header).
    impl.AddKey(body, keyName, value);
    impl.Touch(body);
    return true;
}

std::string Document::Bytes() const {
    const std::vector<std::string_view> pieces = m_impl->Split();
    std::size_t size = 0;
    for (std::string_view piece : pieces) size += piece.size();
    std::string out;
    out.reserve(size);
    for (std::string_view piece : pieces) out += piece;
    return out;
}

std::vector<std::string_view> Document::Pieces() const { return m_impl->Split(); }
void Document::MarkSaved() { m_impl->changed = false; }
bool Document::Changed() const { return m_impl->changed; }
bool Document::LoadFailed() const { return m_impl->state == FileState::kUnopenable; }

std::string ReadString(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view defaultText, std::size_t size) {
    return Document::Load(path).Get(section, key, defaultText, size);
}

std::int32_t ReadInt(const std::string& path, std::string_view section, std::string_view key,
                     std::int32_t defaultValue) {
    return Document::Load(path).GetInt(section, key, defaultValue);
}

bool WriteString(const std::string& path, std::string_view section, std::string_view key, std::string_view value,
                 fs::SaveFailure* failure) {
    Batch batch(path);
    batch.Write(section, key, value);
    return batch.Commit(failure);
}

Batch::Batch(std::string path) : m_path(std::move(path)), m_doc(Document::Load(m_path)) {}

void Batch::Write(std::string_view section, std::string_view key, std::string_view value) {
    ++m_writes;
    if (m_doc.LoadFailed() || !Writable(section, key, value)) {
        // A text the file cannot hold is the system's "invalid argument".
        if (!m_refusal)
            m_refusal = m_doc.LoadFailed() ? fs::SaveFailure{fs::SaveCause::kUnreadable} : fs::FailureFromError(EINVAL);
        return;
    }
    m_doc.SetWritable(section, key, value);
}

bool Batch::Commit(fs::SaveFailure* failure) {
    if (m_writes == 0) return true;
    // Like WritePrivateProfileStringA, a read-only file or a missing folder fails even when
    // every value is already stored.
    if (m_doc.Changed()) {
        // The save checks the target first, with the same answers as CanReplaceFile.
        if (!fs::ReplaceFile(m_path, m_doc.Pieces(), failure)) return false;
        m_doc.MarkSaved();
    } else if (!fs::CanReplaceFile(m_path, failure)) {
        return false;
    }
    m_writes = 0;
    const auto refusal = std::exchange(m_refusal, std::nullopt);
    if (refusal && failure) *failure = *refusal;
    return !refusal;
}

}  // namespace quorvane::ini
