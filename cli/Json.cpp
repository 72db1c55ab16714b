// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quorvane::cli {

// Builds JSON values held in a variant and writes them as text. Set and Push return the value
// itself so that calls can be chained; std::get throws std::bad_variant_access if Set is used on
// anything but an object or Push on anything but an array. Members keep the order in which they
// were first set, and setting a key again replaces its value in place. Dump walks the tree
// recursively, using DumpString for keys and texts and FormatDouble for reals.
Json& Json::Set(const std::string& key, Json value) {
    auto& object = std::get<Object>(m_value);
    for (auto& member : object) {
        if (member.first == key) {
            member.second = std::move(value);
            return *this;
        }
    }
    object.emplace_back(key, std::move(value));
    return *this;
}

Json& Json::Push(Json value) {
    auto& array = std::get<Array>(m_value);
    array.push_back(std::move(value));
    return *this;
}

namespace {

// The length of the well-formed UTF-8 sequence at s[i] (no overlong forms, no
// surrogates, nothing beyond U+10FFFF), or 0 when s[i] does not start one.
std::size_t Utf8SequenceLength(const std::string& s, std::size_t i) {
    const auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;  // allowed range of the second byte
    unsigned char high = 0xBF;
    if (lead < 0x80) return 1;
    // C0 and C1 could only begin overlong forms and 80 to BF only continue a sequence, so these
    // bytes end in the last branch with 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    // Has to stand before the reads below: a sequence cut off by the end of the string counts as
    // malformed.
    if (s.size() - i < length) return 0;
    // Only the second byte has a narrowed range: E0 80 80 fails here because 80 is below A0. Later
    // bytes take the full 80 to BF.
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

// Texts are meant for people: a byte that is not part of valid UTF-8 (a path
// from a file system that does not hold UTF-8) is shown as U+FFFD, so that
// the output stays JSON that every reader accepts.
void DumpString(const std::string& s, std::string& out) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(s, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                // Moves on by one byte only, so a good character after a bad byte survives: C3
                // followed by "A" gives U+FFFD and then "A".
                ++i;
            } else {
                out.append(s, i, length);
                i += length;
            }
            continue;
        }
        ++i;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

std::string FormatDouble(double d) {
    // JSON has no notation for NaN or infinity, so both become null.
    if (!std::isfinite(d)) return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    // Shortest text that reads back the same value.
    for (int precision = 1; precision <= 17; ++precision) {
        // 0.1 is done at one digit, while 0.1 + 0.2 needs all 17 (0.30000000000000004). The result
        // may be in exponent form: 100.0 gives 1e+02, which is valid JSON.
        char trial[64];
        std::snprintf(trial, sizeof trial, "%.*g", precision, d);
        if (std::strtod(trial, nullptr) == d) return trial;
    }
    return buf;
}
}  // namespace

std::string Json::Dump() const {
    std::string out;
    struct Visitor {
        std::string& out;
        void operator()(std::nullptr_t) const { out += "null"; }
        void operator()(bool b) const { out += b ? "true" : "false"; }
        void operator()(std::int64_t v) const { out += std::to_string(v); }
        void operator()(double d) const { out += FormatDouble(d); }
        void operator()(const std::string& s) const { DumpString(s, out); }
        void operator()(const Array& a) const {
            out += '[';
            for (std::size_t i = 0; i < a.size(); ++i) {
                // The comma goes before each element but the first, so an empty array is "[]" with
                // no special case.
                if (i) out += ',';
                out += a[i].Dump();
            }
            out += ']';
        }
        void operator()(const Object& o) const {
            out += '{';
            for (std::size_t i = 0; i < o.size(); ++i) {
                if (i) out += ',';
                DumpString(o[i].first, out);
                out += ':';
                out += o[i].second.Dump();
            }
            out += '}';
        }
    };
    std::visit(Visitor{out}, m_value);
    return out;
}

std::string Json::Plain() const {
    // Only a string at this level loses its quotes and escapes; strings inside an array or object
    // are still written as JSON.
    if (const auto* s = std::get_if<std::string>(&m_value)) return *s;
    return Dump();
}

}  // namespace quorvane::cli
