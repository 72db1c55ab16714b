#pragma once
// Name comparisons of the simulator's files and registry: only the ASCII
// letters fold, whatever the process locale, as on Windows for these names.
#include <cstddef>
#include <string_view>

namespace quorvane {

constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

}  // namespace quorvane
