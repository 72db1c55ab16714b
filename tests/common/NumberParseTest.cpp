// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/NumberParse.h"
#include "common/WholeNumbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace quorvane {
namespace {

// Pins two helpers that turn text into integers and integers into text, using tables of input and
// expected result. ParseLeadingInt must read a number the way sscanf's %d does, give nullopt where
// no digit follows the optional sign, and clamp values outside 32 bits. GroupThousands goes the
// other way, over the full 64-bit range.
struct Case {
    std::string text;
    std::optional<std::int32_t> expected;
};

TEST(ParseLeadingInt, FollowsSscanfPercentD) {
    const Case cases[] = {
        {"42", 42},
        {"42abc", 42},
        {"  42", 42},
        {"\t\n\v\f\r 7", 7},
        {"-17", -17},
        {"+5", 5},
        {"-0", 0},
        {"007", 7},
        {"1322,   26.0, 0.0, 0.0, First", 1322},
        {"\"1322,   26.0\"", std::nullopt},  // a quote is not a number
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"- 1", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"0x10", 0},
        {"12 34", 12},
        {"3.9", 3},
        {"\xA0"
         "5",
         std::nullopt},  // no-break space is not white space in the C locale
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"99999999999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"-99999999999999999999999999", INT32_MIN},
        {"4294967297", INT32_MAX},
        {"-9999", -9999},
    };
    // EXPECT lets the other rows run after a mismatch, and the streamed text tells which row
    // failed. 4294967297 is 2^32 + 1, so wrapping would give 1, while the table asks for
    // INT32_MAX.
    for (const auto& c : cases) EXPECT_EQ(ParseLeadingInt(c.text), c.expected) << "text: " << c.text;
}

TEST(ParseLeadingInt, StopsAtEmbeddedNul) {
    // The length 5 counts '1', '2', the NUL, '3' and '4'; without it the view would end before the
    // NUL. The literal is split because "\034" would be read as one octal escape.
    EXPECT_EQ(ParseLeadingInt(std::string_view("12\0"
                                               "34",
                                               5)),
              12);
}

TEST(WholeNumbers, GroupsThousandsWithCommas) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {61599, "61,599"},
        {62500, "62,500"},
        {-1242, "-1,242"},
        {-999, "-999"},
        {1000000, "1,000,000"},
        {1234567, "1,234,567"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    // INT64_MIN is in the table because its magnitude does not fit in int64_t, so a plain negation
    // would overflow.
    for (const auto& [value, text] : cases) EXPECT_EQ(config::GroupThousands(value), text);
}

}  // namespace
}  // namespace quorvane
