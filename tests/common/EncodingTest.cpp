// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

TEST(Encoding, Cp1252ToUtf8Table) {
    EXPECT_EQ(Cp1252ToUtf8("plain ASCII"), "plain ASCII");
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
    EXPECT_EQ(Cp1252ToUtf8("\x8A"), "\xC5\xA0");      // S with caron
    EXPECT_EQ(Cp1252ToUtf8("\x99"), "\xE2\x84\xA2");  // trade mark
    EXPECT_EQ(Cp1252ToUtf8("\x9F"), "\xC5\xB8");      // Y with diaeresis
    EXPECT_EQ(Cp1252ToUtf8("\xA0"), "\xC2\xA0");
    EXPECT_EQ(Cp1252ToUtf8("\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Cp1252ToUtf8("\xFF"), "\xC3\xBF");
    // The five undefined bytes map to the C1 controls of the same value.
    EXPECT_EQ(Cp1252ToUtf8("\x81"), "\xC2\x81");
    EXPECT_EQ(Cp1252ToUtf8("\x8D"), "\xC2\x8D");
    EXPECT_EQ(Cp1252ToUtf8("\x8F"), "\xC2\x8F");
    EXPECT_EQ(Cp1252ToUtf8("\x90"), "\xC2\x90");
    EXPECT_EQ(Cp1252ToUtf8("\x9D"), "\xC2\x9D");
    EXPECT_EQ(Cp1252ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Encoding, EveryByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        auto back = Utf8ToCp1252(Cp1252ToUtf8(byte));
        ASSERT_TRUE(back.has_value()) << b;
        EXPECT_EQ(*back, byte) << b;
    }
}

TEST(Encoding, Utf8ToCp1252Table) {
    EXPECT_EQ(Utf8ToCp1252("station_load.4"), "station_load.4");
    EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC 5"), "\x80 5");
    EXPECT_EQ(Utf8ToCp1252("caf\xC3\xA9"), "caf\xE9");
    EXPECT_EQ(Utf8ToCp1252(""), "");
    // Characters without a Windows-1252 byte.
    EXPECT_EQ(Utf8ToCp1252("\xC4\x80"), std::nullopt);          // U+0100
    EXPECT_EQ(Utf8ToCp1252("\xC2\x80"), std::nullopt);          // U+0080 (0x80 is the euro sign)
    EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), std::nullopt);      // a CJK character
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80"), std::nullopt);  // an emoji
    // Not UTF-8.
    EXPECT_EQ(Utf8ToCp1252("\xE9"), std::nullopt);              // a Windows-1252 byte
    EXPECT_EQ(Utf8ToCp1252("\x80"), std::nullopt);              // lone continuation byte
    EXPECT_EQ(Utf8ToCp1252("\xC3"), std::nullopt);              // truncated sequence
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), std::nullopt);          // overlong
    EXPECT_EQ(Utf8ToCp1252("\xE0\x80\xAF"), std::nullopt);      // overlong
    EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80"), std::nullopt);      // surrogate
    EXPECT_EQ(Utf8ToCp1252("\xF4\x90\x80\x80"), std::nullopt);  // above U+10FFFF
    EXPECT_EQ(Utf8ToCp1252("\xF8\x88\x80\x80\x80"), std::nullopt);
}

}  // namespace
}  // namespace quorvane
