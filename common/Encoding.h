// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File texts are single-byte Windows-1252; what we print and show is UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// Appends one code point as UTF-8; surrogates and values beyond Unicode become U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view bytes);
// Nothing when a character has no Windows-1252 byte (or the text is not UTF-8).
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

}  // namespace quorvane
