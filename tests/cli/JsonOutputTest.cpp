// SPDX-License-Identifier: GPL-3.0-or-later
// --json output is valid UTF-8 JSON whatever bytes the paths hold.
#include "cli/Json.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::test {
namespace {

// A strict check: the whole text is well-formed UTF-8 (no overlong forms, no
// surrogates) and one JSON value followed by a line break.
class StrictJson {
public:
    // The encoding is checked first, so the parser can step through strings byte by byte without
    // looking at sequences. Blanks around the value are optional, which lets both a bare dump and
    // a command's output with its line break pass. The final position test rejects text after the
    // value.
    static bool Valid(std::string_view text) {
        if (!ValidUtf8(text)) return false;
        StrictJson parser(text);
        parser.Blanks();
        if (!parser.Value()) return false;
        parser.Blanks();
        return parser.m_pos == text.size();
    }

private:
    explicit StrictJson(std::string_view text) : m_text(text) {}

    // Decodes one sequence per turn: the lead byte gives the length and the first bits, and each
    // continuation byte adds six more. C3 A9 has length 2 and starts with 3; shifting by six and
    // adding 0x29 gives 0xE9.
    static bool ValidUtf8(std::string_view s) {
        for (std::size_t i = 0; i < s.size();) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            // Continuation bytes (0x80 to 0xBF) and leads from 0xF8 up match no pattern and get
            // length 0, which the next line refuses.
            std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
            // The length test must come before the inner loop, which would otherwise read past the
            // end of a truncated sequence.
            if (n == 0 || i + n > s.size()) return false;
            char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
            for (std::size_t k = 1; k < n; ++k) {
                const unsigned char t = static_cast<unsigned char>(s[i + k]);
                if ((t & 0xC0) != 0x80) return false;
                cp = (cp << 6) | (t & 0x3F);
            }
            // Smallest code point that needs n bytes, indexed by n; entry 0 is filler, as length 0
            // has already returned. C0 AF decodes to 0x2F, below 0x80, and is refused as overlong.
            const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            // The upper bound stops F4 90 80 80, which decodes to 0x110000; the range test stops
            // ED A0 80, which is the surrogate 0xD800.
            if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
            i += n;
        }
        return true;
    }

    bool Peek(char c) const { return m_pos < m_text.size() && m_text[m_pos] == c; }
    // Moves on only when the character matches, so a caller can try one alternative after another
    // from the same position.
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++m_pos;
        return true;
    }
    void Blanks() {
        while (m_pos < m_text.size() && std::string_view(" \t\r\n").find(m_text[m_pos]) != std::string_view::npos)
            ++m_pos;
    }
    // Near the end substr returns a shorter piece, which cannot equal the word, so no separate
    // length check is needed.
    bool Literal(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word) return false;
        m_pos += word.size();
        return true;
    }
    // Includes the opening and closing quotes. Raw control characters are refused, since JSON
    // requires them to be escaped.
    bool String() {
        if (!Take('"')) return false;
        while (m_pos < m_text.size()) {
            // As unsigned, bytes from 0x80 up are not mistaken for control characters by the
            // comparison with 0x20.
            const unsigned char c = static_cast<unsigned char>(m_text[m_pos++]);
            if (c == '"') return true;
            if (c < 0x20) return false;
            if (c != '\\') continue;
            if (m_pos >= m_text.size()) return false;
            const char e = m_text[m_pos++];
            if (e == 'u') {
                for (int k = 0; k < 4; ++k, ++m_pos)
                    if (m_pos >= m_text.size() || !std::isxdigit(static_cast<unsigned char>(m_text[m_pos])))
                        return false;
            } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                return false;
            }
        }
        // The text ran out before a closing quote.
        return false;
    }
    bool Number() {
        const std::size_t start = m_pos;
        Take('-');
        while (m_pos < m_text.size() &&
               std::string_view("0123456789.eE+-").find(m_text[m_pos]) != std::string_view::npos)
            ++m_pos;
        // The first test guards the index: with an empty run at the start of the text, m_pos - 1
        // would wrap. Requiring a digit at the end refuses a lone minus sign or "1.".
        return m_pos > start && std::isdigit(static_cast<unsigned char>(m_text[m_pos - 1]));
    }
    // Chooses by the first character. The quote is only peeked at, because String takes it itself,
    // while an opening brace or bracket is consumed here, because Members starts after it.
    bool Value() {
        Blanks();
        if (Peek('"')) return String();
        if (Take('{')) return Members('}', true);
        if (Take('[')) return Members(']', false);
        if (Literal("true") || Literal("false") || Literal("null")) return true;
        return Number();
    }
    // Serves objects and arrays; object adds the name and colon before each value. The empty
    // container is handled up front, so after a comma another member is required and "[1,]" fails.
    bool Members(char close, bool object) {
        Blanks();
        if (Take(close)) return true;
        do {
            Blanks();
            if (object) {
                if (!String()) return false;
                Blanks();
                if (!Take(':')) return false;
            }
            if (!Value()) return false;
            Blanks();
        } while (Take(','));
        return Take(close);
    }

    std::string_view m_text;
    // Next unread byte; it does not pass m_text.size(), which keeps the substr call in Literal
    // from throwing.
    std::size_t m_pos = 0;
};

// U+FFFD in UTF-8. The tables expect one for each bad byte, not one per broken sequence.
const std::string kReplacement = "\xEF\xBF\xBD";

// In the truncated three-byte row, E2 and 82 become two replacements and the z after them
// survives: a broken sequence must not swallow the valid character that follows.
TEST(JsonOutput, InvalidUtf8BytesBecomeReplacementCharacters) {
    const struct {
        const char* what;
        std::string in;
        std::string shown;  // between the quotes
    } cases[] = {
        {"ASCII", "a/b.gau", "a/b.gau"},
        {"two-byte", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"three-byte", "\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"four-byte", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"0xFF", "\xFF", kReplacement},
        {"0xFF 0xFE", "/tmp/j/\xFF\xFE.gau", "/tmp/j/" + kReplacement + kReplacement + ".gau"},
        {"lone continuation byte", "a\x80z", "a" + kReplacement + "z"},
        {"continuation bytes", "\xBF\xBF", kReplacement + kReplacement},
        {"overlong slash", "\xC0\xAF", kReplacement + kReplacement},
        {"overlong two-byte lead", "\xC1\x81", kReplacement + kReplacement},
        {"overlong three-byte", "\xE0\x80\xAF", kReplacement + kReplacement + kReplacement},
        {"overlong four-byte", "\xF0\x82\x82\xAC", kReplacement + kReplacement + kReplacement + kReplacement},
        {"truncated two-byte at the end", "x\xC3", "x" + kReplacement},
        {"truncated three-byte before ASCII", "\xE2\x82z", kReplacement + kReplacement + "z"},
        {"truncated four-byte", "\xF0\x9F\x98", kReplacement + kReplacement + kReplacement},
        {"surrogate encoded", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},
        {"five-byte lead", "\xF8\x88\x80\x80\x80",
         std::string() + kReplacement + kReplacement + kReplacement + kReplacement + kReplacement},
        {"escapes kept", "\"\\\n\x01", "\\\"\\\\\\n\\u0001"},
    };
    for (const auto& c : cases) {
        const std::string dumped = cli::Json(c.in).Dump();
        EXPECT_EQ(dumped, "\"" + c.shown + "\"") << c.what;
        EXPECT_TRUE(StrictJson::Valid(dumped)) << c.what;
        // Member names too.
        const std::string object = cli::Json::MakeObject().Set(c.in, 1).Dump();
        EXPECT_EQ(object, "{\"" + c.shown + "\":1}") << c.what;
        // The plain rendering keeps the bytes: scripts may pass the paths back.
        EXPECT_EQ(cli::Json(c.in).Plain(), c.in) << c.what;
    }
}

TEST(JsonOutput, CommandsWithNonUtf8PathsPrintValidJson) {
    TempDir dir;
    const std::string folder = dir / "\xFF";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    dir.Write("\xFF/\xFF\xFE.gau", "gauge");
    const std::string gauge = folder + "/\xFF\xFE.gau";
    const std::string readOnly = dir.Write("\xFF/\xC0\xAF.cfg", "[S]\r\n");
    // Makes the save fail, so that the odd path also travels through an error message.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);

    // Successful and failing commands are mixed, because results and error objects both carry
    // paths.
    const struct {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"--json", "digest", gauge}, 0},
        {{"--json", "digest", folder + "/\xED\xA0\x80-missing.gau"}, 1},
        {{"--json", "--root", folder, "aircraft"}, 0},
        {{"--json", "--root", folder, "root"}, 0},
        {{"--json", "--root", folder, "payload", "show", "A318"}, 1},
        {{"--json", "cfg", "set", readOnly, "S", "k", "v"}, 1},
        {{"--json", "cfg", "set", folder + "/missing\xFE/Prefs.cfg", "S", "k", "v"}, 1},
        {{"--json", "--prefs", folder + "/\xFE/Prefs.cfg", "options", "cold-and-dark"}, 1},
    };
    for (const auto& c : cases) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[1] << r.err;
        EXPECT_TRUE(StrictJson::Valid(r.out)) << c.args[1] << ": " << r.out;
        // A replacement character proves that the path reached the output; valid JSON without it
        // would pass the check above while testing nothing.
        EXPECT_NE(r.out.find(kReplacement), std::string::npos) << c.args[1] << ": " << r.out;
    }
    // Without --json the bytes stay as they are.
    const auto plain = RunCli({"digest", gauge});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_NE(plain.out.find(gauge), std::string::npos);
}

}  // namespace
}  // namespace quorvane::test
