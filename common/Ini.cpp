#include "common/Ini.h"

#include "common/FileSystem.h"
#include "common/Paths.h"
#include "common/Text.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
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

enum class Kind { Blank, Header, Entry };

struct Line {
    std::size_t start = 0;  // first byte of the line
    std::size_t end = 0;    // end of its text (where the line break starts)
    std::size_t next = 0;   // start of the next line (after the line break)
    Kind kind = Kind::Blank;
    std::string_view name;   // header name or key name, trimmed, up to a NUL byte
    bool hasValue = false;   // an entry with '='
    std::string_view value;  // trimmed value of an entry (may hold NUL bytes)
};

struct Parsed {
    std::vector<Line> lines;
    std::size_t bodyStart = 0;  // after the byte-order mark
};

Parsed Parse(std::string_view bytes) {
    Parsed parsed;
    std::size_t pos = bytes.substr(0, kBom.size()) == kBom ? kBom.size() : 0;
    parsed.bodyStart = pos;
    while (pos < bytes.size()) {
        Line line;
        line.start = pos;
        std::size_t end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        line.end = end;
        // CR LF, LF or a lone CR ends a line.
        if (end == bytes.size())
            line.next = end;
        else if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            line.next = end + 2;
        else
            line.next = end + 1;

        const std::string_view text = Trim(bytes.substr(line.start, line.end - line.start), kBlanks);
        const auto close = text.rfind(']');
        if (text.empty()) {
            line.kind = Kind::Blank;
        } else if (text.front() == '[' && close != std::string_view::npos && close > 0) {
            line.kind = Kind::Header;
            line.name = Trim(CutAtNul(text.substr(1, close - 1)), kBlanks);
        } else {
            line.kind = Kind::Entry;
            const auto eq = text.find('=');
            if (eq == std::string_view::npos) {
                line.name = Trim(CutAtNul(text), kBlanks);
            } else {
                line.name = Trim(CutAtNul(Trim(text.substr(0, eq), kBlanks)), kBlanks);
                line.hasValue = true;
                line.value = Trim(text.substr(eq + 1), kBlanks);
            }
        }
        parsed.lines.push_back(line);
        pos = line.next;
    }
    return parsed;
}

struct Range {
    std::size_t header;  // index of the header line
    std::size_t end;     // one past the last line of the section
};

// The first section with that name; lines before the first header belong to none.
std::optional<Range> FindSection(const Parsed& parsed, std::string_view name) {
    const auto& lines = parsed.lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != Kind::Header || !EqualsIgnoringAsciiCase(lines[i].name, name)) continue;
        std::size_t j = i + 1;
        while (j < lines.size() && lines[j].kind != Kind::Header) ++j;
        return Range{i, j};
    }
    return std::nullopt;
}

// The first line of the section naming that key, with or without '='.
std::optional<std::size_t> FindKey(const Parsed& parsed, Range range, std::string_view key) {
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const Line& line = parsed.lines[i];
        if (line.kind == Kind::Entry && EqualsIgnoringAsciiCase(line.name, key)) return i;
    }
    return std::nullopt;
}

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

// The file's line break: that of its first line; CR LF when it has none.
std::string LineBreakOf(std::string_view bytes, const Parsed& parsed) {
    if (parsed.lines.empty()) return "\r\n";
    const Line& first = parsed.lines.front();
    if (first.next == first.end) return "\r\n";
    return std::string(bytes.substr(first.end, first.next - first.end));
}

bool HasLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

enum class FileState { Read, Missing, Unopenable };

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

struct Document::Impl {
    std::string bytes;
    FileState state = FileState::Read;
    bool changed = false;
};

Document::Document() : m_impl(std::make_unique<Impl>()) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Document Document::FromBytes(std::string bytes, bool existed) {
    Document doc;
    doc.m_impl->bytes = std::move(bytes);
    doc.m_impl->state = existed ? FileState::Read : FileState::Missing;
    return doc;
}

Document Document::Load(const std::string& path) {
    if (auto bytes = fs::ReadFile(path)) return FromBytes(std::move(*bytes), true);
    Document doc = FromBytes({}, false);
    // A file that is there but cannot be read, or a missing folder, is not
    // a missing file: reads give the default as given, writes fail.
    const std::string resolved = paths::Resolve(path);
    struct stat st;
    const bool missing = ::stat(resolved.c_str(), &st) != 0 && errno == ENOENT;
    const auto slash = resolved.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : resolved.substr(0, slash));
    const bool folderThere = ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (!missing || !folderThere) doc.m_impl->state = FileState::Unopenable;
    return doc;
}

std::string Document::Get(std::string_view section, std::string_view key, std::string_view defaultText,
                          std::size_t size) const {
    if (m_impl->state != FileState::Unopenable) {
        Parsed parsed = Parse(m_impl->bytes);
        if (auto range = FindSection(parsed, CallerName(section))) {
            if (auto index = FindKey(parsed, *range, CallerName(key))) {
                const Line& line = parsed.lines[*index];
                if (line.hasValue) return CopyOut(line.value, size, true);
            }
        }
    }
    // The default: trailing spaces cut; its quotes are removed like a value's,
    // except when the file could not be opened at all (as GetPrivateProfileStringA does).
    std::string_view text = CutAtNul(defaultText);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return CopyOut(text, size, m_impl->state != FileState::Unopenable);
}

std::int32_t Document::GetInt(std::string_view section, std::string_view key, std::int32_t defaultValue) const {
    return ProfileInt(Get(section, key, "", 30), defaultValue);
}

bool Document::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (m_impl->state == FileState::Unopenable || !Writable(section, key, value)) return false;
    const std::string_view sectionName = Trim(section, kBlanks);
    const std::string_view keyName = Trim(key, kBlanks);
    value.remove_prefix(std::min(value.find_first_not_of(kBlanks), value.size()));

    std::string& bytes = m_impl->bytes;
    const Parsed parsed = Parse(bytes);
    const std::string eol = LineBreakOf(bytes, parsed);
    const std::string entry = std::string(keyName) + "=" + std::string(value);

    const auto range = FindSection(parsed, sectionName);
    if (!range) {
        // A new section at the end of the file, after a line break.
        std::string addition;
        if (bytes.size() > parsed.bodyStart && bytes.back() != '\n' && bytes.back() != '\r') addition += eol;
        addition += "[" + std::string(sectionName) + "]" + eol + entry + eol;
        bytes += addition;
        m_impl->changed = true;
        return true;
    }
    if (const auto index = FindKey(parsed, *range, keyName)) {
        // The key's line becomes name=value, with the file's spelling of the name.
        const Line& line = parsed.lines[*index];
        if (line.hasValue && CutAtNul(line.value) == value) return false;  // already stored
        const std::string replacement = std::string(line.name) + "=" + std::string(value);
        if (bytes.compare(line.start, line.end - line.start, replacement) == 0) return false;
        bytes.replace(line.start, line.end - line.start, replacement);
        m_impl->changed = true;
        return true;
    }
    // A new key after the last non-blank line of the section (at least its header).
    std::size_t after = range->header;
    for (std::size_t i = range->header + 1; i < range->end; ++i)
        if (parsed.lines[i].kind != Kind::Blank) after = i;
    const Line& line = parsed.lines[after];
    std::string insertion;
    if (line.next == line.end) insertion += eol;  // that line ends the file without a line break
    insertion += entry + eol;
    bytes.insert(line.next, insertion);
    m_impl->changed = true;
    return true;
}

std::string Document::Bytes() const { return m_impl->bytes; }
bool Document::Changed() const { return m_impl->changed; }
bool Document::LoadFailed() const { return m_impl->state == FileState::Unopenable; }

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
    m_doc.Set(section, key, value);
}

bool Batch::Commit(fs::SaveFailure* failure) {
    if (m_writes == 0) return true;
    // Like WritePrivateProfileStringA, a read-only file or a missing folder fails even when
    // every value is already stored.
    if (!fs::CanReplaceFile(m_path, failure)) return false;
    if (m_doc.Changed()) {
        if (!fs::ReplaceFile(m_path, m_doc.Bytes(), failure)) return false;
        // A second Commit saves only what later writes change.
        m_doc = Document::FromBytes(m_doc.Bytes(), true);
    }
    m_writes = 0;
    const auto refusal = std::exchange(m_refusal, std::nullopt);
    if (refusal && failure) *failure = *refusal;
    return !refusal;
}

}  // namespace quorvane::ini
