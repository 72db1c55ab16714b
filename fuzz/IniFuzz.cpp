// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target over the INI reader and writer (and the small parsers).
// Built with the fuzz preset and run by scripts/run-fuzz; not part of ctest.
//
// Checked on every input:
// - no crash, no sanitizer report;
// - a read returns at most size - 1 bytes;
// - a write the writer accepts (ini::Writable) reads back as written: the
//   value without its leading and trailing blanks and without an enclosing
//   pair of equal quotes; other keys read as before;
// - a write changes at most the bytes of one line, or inserts bytes at one
//   place: every other line keeps its bytes and its order;
// - a write the writer refuses changes nothing;
// - ParseLeadingInt agrees with strtoll clamped to 32 bits;
// - Windows-1252 -> UTF-8 -> Windows-1252 gives the bytes back.
#include "common/Encoding.h"
#include "common/Ini.h"
#include "common/NumberParse.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace quorvane;

namespace {

// Bytes shown with C escapes, for the failure message.
std::string Show(const std::string& bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        char buf[8];
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"')
            out += static_cast<char>(c);
        else
            std::snprintf(buf, sizeof buf, "\\x%02x", c), out += buf;
    }
    return out + "\"";
}

[[noreturn]] void Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "PROPERTY FAILED: %s %s\n", what, detail.c_str());
    std::abort();
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// What a read of a freshly written value returns with a large buffer.
std::string ReadBackOf(std::string v) {
    while (!v.empty() && IsBlank(v.front())) v.erase(0, 1);
    while (!v.empty() && IsBlank(v.back())) v.pop_back();
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

bool SameAscii(const std::string& a, const std::string& b) {
    auto trim = [](std::string s) {
        s = s.substr(0, s.find('\0'));  // names are C strings: they end at a NUL byte
        while (!s.empty() && IsBlank(s.front())) s.erase(0, 1);
        while (!s.empty() && IsBlank(s.back())) s.pop_back();
        for (auto& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    return trim(a) == trim(b);
}

// Between the old and new bytes, only one line changed or bytes were inserted at one place.
void CheckOneChange(const std::string& before, const std::string& after) {
    std::size_t a = 0;
    while (a < before.size() && a < after.size() && before[a] == after[a]) ++a;
    std::size_t b = 0;
    while (b < before.size() - a && b < after.size() - a &&
           before[before.size() - 1 - b] == after[after.size() - 1 - b])
        ++b;
    const std::string oldMiddle = before.substr(a, before.size() - a - b);
    if (oldMiddle.find_first_of("\r\n") != std::string::npos) Fail("a write changed more than one line");
}

std::optional<std::int32_t> ReferenceLeadingInt(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(start, &end, 10);
    if (end == start) return std::nullopt;
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

const char* const kNames[] = {"S",  "s", " S ", "WEIGHT_AND_BALANCE", "k",    "K", "key", "a b", ";c", "#x",
                              "[x", "",  "x]y", "Command.00-Key",     "\tk\v"};

std::string PickName(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return kNames[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)];
    return in.ConsumeRandomLengthString(12);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int mode = in.ConsumeIntegralInRange<int>(0, 7);
    if (mode == 0) {
        const std::string text = in.ConsumeRemainingBytesAsString();
        if (ParseLeadingInt(text) != ReferenceLeadingInt(text)) Fail("ParseLeadingInt", text);
        const std::string utf8 = Cp1252ToUtf8(text);
        if (Utf8ToCp1252(utf8) != text) Fail("Windows-1252 round trip");
        if (auto back = Utf8ToCp1252(text); back && Cp1252ToUtf8(*back) != text) Fail("UTF-8 round trip");
        return 0;
    }

    std::string file = in.ConsumeRandomLengthString(2048);
    auto doc = ini::Document::FromBytes(file, in.ConsumeBool());
    const int ops = in.ConsumeIntegralInRange<int>(1, 16);
    for (int i = 0; i < ops && in.remaining_bytes() > 0; ++i) {
        const std::string section = PickName(in);
        const std::string key = PickName(in);
        switch (in.ConsumeIntegralInRange<int>(0, 2)) {
            case 0: {
                const std::string dflt = in.ConsumeRandomLengthString(16);
                const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, 300);
                const std::string v = doc.Get(section, key, dflt, n);
                if (n == 0 ? !v.empty() : v.size() > n - 1) Fail("read longer than size - 1");
                break;
            }
            case 1:
                (void)doc.GetInt(section, key, in.ConsumeIntegral<std::int32_t>());
                break;
            default: {
                const std::string value = in.ConsumeRandomLengthString(40);
                const std::string otherSection = PickName(in);
                const std::string otherKey = PickName(in);
                const std::string otherBefore = doc.Get(otherSection, otherKey, "<UNDEFINED>", 4096);
                const std::string before = doc.Bytes();
                const bool accepted = ini::Writable(section, key, value);
                const bool changed = doc.Set(section, key, value);
                const std::string after = doc.Bytes();
                if (changed != (before != after)) Fail("Set's result does not tell whether the bytes changed");
                if (!accepted) {
                    if (changed) Fail("a refused write changed the document");
                    break;
                }
                CheckOneChange(before, after);
                const std::string got = doc.Get(section, key, "<UNDEFINED>", 4096);
                if (got != ReadBackOf(value))
                    Fail("read after write", "[" + Show(section) + "] " + Show(key) + "=" + Show(value) + " read " +
                                                 Show(got) + "\nbefore: " + Show(before) + "\nafter: " + Show(after));
                const bool same = SameAscii(section, otherSection) && SameAscii(key, otherKey);
                if (!same && doc.Get(otherSection, otherKey, "<UNDEFINED>", 4096) != otherBefore)
                    Fail("a write changed another key", "write [" + Show(section) + "] " + Show(key) + "=" +
                                                            Show(value) + "; other [" + Show(otherSection) + "] " +
                                                            Show(otherKey) + " was " + Show(otherBefore) +
                                                            "\nbefore: " + Show(before) + "\nafter: " + Show(after));
                break;
            }
        }
    }
    return 0;
}
