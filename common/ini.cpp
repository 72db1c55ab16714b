/*
 * Reads and edits INI text in place, so that lines it does not touch keep their exact bytes. Each
 * lookup or edit parses the text anew into lines with byte offsets, takes the first section and
 * then the first key that match without regard to ASCII case, and an edit splices one line in at
 * those offsets. Document holds the text and its state; Batch loads a Document when it is built,
 * collects writes, and saves on Commit if anything changed. A file that is there but could not be
 * read refuses edits.
 */
#include "common/ini.h"

#include "common/fileutil.h"
#include "common/paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

namespace quorvane::ini {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Names end at a NUL byte, as C strings do.
std::string_view CutAtNul(std::string_view s) {
    auto nul = s.find('\0');
    return nul == std::string_view::npos ? s : s.substr(0, nul);
}

// Independent of the locale; bytes outside A-Z stay as they are, so accented letters match only in
// the same case.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// Trims before it cuts, so blanks that stand just before a NUL stay part of the name.
std::string_view NormalName(std::string_view name) { return CutAtNul(Trim(name)); }

enum class Kind { Blank, Header, Entry };

// The offsets and views refer to the bytes given to Parse, so they are invalid once those bytes
// change.
struct Line {
    std::size_t start = 0;  // first byte of the line
    std::size_t end = 0;    // end of its text (before the line break)
    std::size_t next = 0;   // start of the next line (after the line break)
    Kind kind = Kind::Blank;
    std::string_view name;   // header name, or key name (trimmed)
    bool hasValue = false;   // an entry with '='
    std::string_view value;  // trimmed value of an entry
};

struct Parsed {
    std::vector<Line> lines;
    std::size_t bodyStart = 0;  // after the byte-order mark
};

// LF, CR and CRLF each end a line. For "a\r\nb" the first line has start 0, end 1 and next 3.
// Comment lines get no kind of their own: ";x=1" is an entry named ";x".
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
        if (end < bytes.size()) {
            if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') line.next = end + 2;
            else line.next = end + 1;
        } else {
            // next equal to end marks a last line without a break; LineBreakOf and Set rely on
            // this.
            line.next = end;
        }
        std::string_view text = Trim(bytes.substr(line.start, line.end - line.start));
        if (text.empty()) {
            line.kind = Kind::Blank;
        } else {
            // The last ']' closes the header, so "[a]b]" is named "a]b" and text after it is
            // ignored. A line with '[' but no ']' is an entry.
            auto close = text.rfind(']');
            if (text.front() == '[' && close != std::string_view::npos && close > 0) {
                line.kind = Kind::Header;
                line.name = NormalName(text.substr(1, close - 1));
            } else {
                line.kind = Kind::Entry;
                auto eq = text.find('=');
                if (eq == std::string_view::npos) {
                    line.name = CutAtNul(text);
                } else {
                    line.name = NormalName(text.substr(0, eq));
                    line.hasValue = true;
                    // Only the first '=' divides the line: "a=b=c" has the value "b=c".
                    line.value = Trim(text.substr(eq + 1));
                }
            }
        }
        parsed.lines.push_back(line);
        pos = line.next;
    }
    return parsed;
}

// Index range [first, last) of the body lines of the first section named name;
// first - 1 is its header. Nothing when there is no such section.
std::optional<std::pair<std::size_t, std::size_t>> FindSection(const Parsed& parsed, std::string_view name) {
    const auto& lines = parsed.lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Only the first section of a name counts; keys in a later one with the same name are not
        // found.
        if (lines[i].kind != Kind::Header || !SameName(lines[i].name, name)) continue;
        std::size_t j = i + 1;
        while (j < lines.size() && lines[j].kind != Kind::Header) ++j;
        return std::make_pair(i + 1, j);
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const Parsed& parsed, std::pair<std::size_t, std::size_t> range,
                                   std::string_view key) {
    for (std::size_t i = range.first; i < range.second; ++i) {
        const Line& line = parsed.lines[i];
        // An entry without '=' matches too, so callers must look at hasValue before they use the
        // value.
        if (line.kind == Kind::Entry && SameName(line.name, key)) return i;
    }
    return std::nullopt;
}

// The value as the caller sees it: an enclosing pair of equal quotes removed,
// at most size - 1 bytes.
std::string CopyEntry(std::string_view value, std::size_t size) {
    // size counts a closing NUL as a C buffer would, so 30 allows 29 bytes. Zero has to leave
    // here, because size - 1 would wrap round.
    if (size == 0) return {};
    value = CutAtNul(value);
    // Quotes go before the length is cut: "abcdef" in quotes with size 4 gives abc. A lone quote
    // character is kept.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, size - 1));
}

// Unlike a stored value, a default keeps its quotes and leading blanks and loses only trailing
// blanks.
std::string DefaultText(std::string_view text, std::size_t size) {
    if (size == 0) return {};
    text = CutAtNul(text);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return std::string(text.substr(0, size - 1));
}

// GetPrivateProfileIntA: the value as read into a buffer of 30 bytes, then
// RtlUnicodeStringToInteger in base 10 (wrapping modulo 2^32).
std::int32_t ParseProfileInt(std::string_view text, std::int32_t defaultValue) {
    // Only empty text gives the default. Text without leading digits, such as "abc", gives 0, and
    // "12abc" gives 12.
    if (text.empty()) return defaultValue;
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Unsigned arithmetic makes the overflow well defined: "4294967295" ends as -1 and
    // "4294967296" as 0.
    std::uint32_t total = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        total = total * 10u + static_cast<std::uint32_t>(text[i] - '0');
    if (negative) total = 0u - total;
    return static_cast<std::int32_t>(total);
}

// New lines copy the break of the first line, so a file with LF stays that way; text without a
// break gets CRLF.
std::string_view LineBreakOf(std::string_view bytes, const Parsed& parsed) {
    if (parsed.lines.empty()) return "\r\n";
    const Line& first = parsed.lines.front();
    if (first.next == first.end) return "\r\n";  // no line break anywhere
    return bytes.substr(first.end, first.next - first.end);
}

bool ValidText(std::string_view s) {
    // The length is given because the literal contains a NUL, where a plain conversion would stop.
    return s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

bool Writable(std::string_view section, std::string_view key, std::string_view value) {
    // A line break would split the entry in two when read back, and a NUL would cut it short.
    if (!ValidText(section) || !ValidText(key) || !ValidText(value)) return false;
    const std::string_view name = Trim(key);
    // A '=' in the name would move the split: key "a=b" with value "c" would read back as key "a".
    // The header test below covers key "[a" with value "b]", which would form "[a=b]".
    if (name.empty() || name.find('=') != std::string_view::npos) return false;
    // The line name=value must not read as a section header.
    if (name.front() == '[' && (name.find(']') != std::string_view::npos || value.find(']') != std::string_view::npos))
        return false;
    return true;
}

struct Document::Impl {
    std::string bytes;
    bool existed = false;
    bool loadFailed = false;
    // Set by an edit and not cleared by a save, so a second Commit writes the file again.
    bool changed = false;
};

Document::Document() : impl_(std::make_unique<Impl>()) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Document Document::FromBytes(std::string bytes, bool existed) {
    Document doc;
    doc.impl_->bytes = std::move(bytes);
    doc.impl_->existed = existed;
    return doc;
}

Document Document::Load(const std::string& path) {
    auto bytes = fs::ReadFile(path);
    if (bytes) return FromBytes(std::move(*bytes), true);
    Document doc = FromBytes({}, false);
    // A file that is there but cannot be read must not be replaced by a new one.
    struct stat st;
    // Only ENOENT means a new, empty document. If stat() succeeds or fails otherwise, something
    // may be there, and the flag blocks edits that could overwrite it.
    doc.impl_->loadFailed = ::stat(paths::Resolve(path).c_str(), &st) == 0 || errno != ENOENT;
    return doc;
}

std::string Document::Get(std::string_view section, std::string_view key, std::string_view defaultText,
                          std::size_t size) const {
    const std::string_view wantedKey = NormalName(key);
    if (!wantedKey.empty()) {
        Parsed parsed = Parse(impl_->bytes);
        if (auto range = FindSection(parsed, NormalName(section))) {
            if (auto index = FindKey(parsed, *range, wantedKey)) {
                const Line& line = parsed.lines[*index];
                // "key=" returns an empty string, but "key" without '=' falls through to the
                // default.
                if (line.hasValue) return CopyEntry(line.value, size);
            }
        }
    }
    return DefaultText(defaultText, size);
}

std::int32_t Document::GetInt(std::string_view section, std::string_view key, std::int32_t defaultValue) const {
    // An empty value and a missing key both arrive as empty text, so both give defaultValue.
    return ParseProfileInt(Get(section, key, "", 30), defaultValue);
}

// True means that the text changed. False covers both a refusal and a value that is already there,
// so Batch::Write tests for refusals itself.
bool Document::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (impl_->loadFailed || !Writable(section, key, value)) return false;
    const std::string_view sectionName = Trim(section);
    const std::string_view keyName = Trim(key);
    while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
    std::string& bytes = impl_->bytes;
    Parsed parsed = Parse(bytes);
    // eol may point into bytes, so the new text is built in its own string before bytes is
    // modified.
    const std::string_view eol = LineBreakOf(bytes, parsed);
    const std::string entry = std::string(keyName) + "=" + std::string(value);

    auto range = FindSection(parsed, sectionName);
    if (!range) {
        std::string addition;
        // Ends an unfinished last line first. Text with nothing but a byte-order mark needs no
        // break before the header.
        if (bytes.size() > parsed.bodyStart && bytes.back() != '\n' && bytes.back() != '\r') addition += eol;
        addition += "[" + std::string(sectionName) + "]" + std::string(eol) + entry + std::string(eol);
        bytes += addition;
        impl_->changed = true;
        return true;
    }
    if (auto index = FindKey(parsed, *range, keyName)) {
        const Line& line = parsed.lines[*index];
        // Compares the trimmed value, so "key = 5" set to 5 keeps its spacing and does not count
        // as a change.
        if (line.hasValue && line.value == value) return false;
        // Keeps the file's own spelling of the key, not the caller's.
        std::string replacement = std::string(line.name) + "=" + std::string(value);
        // line.value is trimmed, so a value with trailing blanks never equals it; comparing the
        // whole line stops the same write from counting as a change each time.
        if (bytes.compare(line.start, line.end - line.start, replacement) == 0) return false;
        bytes.replace(line.start, line.end - line.start, replacement);
        impl_->changed = true;
        return true;
    }
    // After the last non-blank line of the section (at least its header).
    std::size_t after = range->first - 1;
    // Blank lines at the section's end stay below the new key. In "[A]\r\nx=1\r\n\r\n[B]" the
    // entry goes in at byte 10, right after x=1.
    for (std::size_t i = range->first; i < range->second; ++i)
        if (parsed.lines[i].kind != Kind::Blank) after = i;
    const Line& line = parsed.lines[after];
    std::string insertion;
    if (line.next == line.end) insertion += eol;  // the last line had no line break
    insertion += entry + std::string(eol);
    bytes.insert(line.next, insertion);
    impl_->changed = true;
    return true;
}

std::string Document::Bytes() const { return impl_->bytes; }
bool Document::Changed() const { return impl_->changed; }
bool Document::Existed() const { return impl_->existed; }
bool Document::LoadFailed() const { return impl_->loadFailed; }

std::string ReadString(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view defaultText, std::size_t size) {
    return Document::Load(path).Get(section, key, defaultText, size);
}

std::int32_t ReadInt(const std::string& path, std::string_view section, std::string_view key,
                     std::int32_t defaultValue) {
    return Document::Load(path).GetInt(section, key, defaultValue);
}

// Also true when the file already holds the value and nothing is written. Each call loads the
// file, so several writes are cheaper in one Batch.
bool WriteString(const std::string& path, std::string_view section, std::string_view key, std::string_view value) {
    Batch batch(path);
    batch.Write(section, key, value);
    return batch.Commit();
}

// Loads from path_, since the argument has been moved from; path_ must therefore be declared
// before doc_.
Batch::Batch(std::string path) : path_(std::move(path)), doc_(Document::Load(path_)) {}

void Batch::Write(std::string_view section, std::string_view key, std::string_view value) {
    if (doc_.LoadFailed() || !Writable(section, key, value)) {
        refused_ = true;
        return;
    }
    // The result can be ignored: refusals were caught above, so false here means an equal value.
    doc_.Set(section, key, value);
}

bool Batch::Commit() {
    // Accepted changes are saved even when another write of the batch was refused; the result is
    // then still false.
    if (doc_.Changed() && !fs::ReplaceFile(path_, doc_.Bytes())) return false;
    return !refused_;
}

}  // namespace quorvane::ini
