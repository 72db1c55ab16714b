// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/keys/ui/QtKeyTable.h"

#include <Qt>

#include <optional>

namespace quorvane::config {
namespace {

// One Qt key value and the virtual key it leads to. The relation is many to one: Key_Minus and
// Key_Underscore both give 189 in the English table, as they are the two symbols of one key.
struct QtKeyRow {
    int qtKey;
    int virtualKey;
};

// Symbols of the English layout, shifted and not, to their key.
constexpr QtKeyRow kEnglishSymbols[] = {
    {Qt::Key_Exclam, '1'},       {Qt::Key_At, '2'},          {Qt::Key_NumberSign, '3'},  {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},      {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},   {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},    {Qt::Key_ParenRight, '0'},  {Qt::Key_Minus, 189},       {Qt::Key_Underscore, 189},
    {Qt::Key_Equal, 187},        {Qt::Key_Plus, 187},        {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},  {Qt::Key_Semicolon, 186},   {Qt::Key_Colon, 186},
    {Qt::Key_Apostrophe, 222},   {Qt::Key_QuoteDbl, 222},    {Qt::Key_QuoteLeft, 192},   {Qt::Key_AsciiTilde, 192},
    {Qt::Key_Backslash, 220},    {Qt::Key_Bar, 220},         {Qt::Key_Comma, 188},       {Qt::Key_Less, 188},
    {Qt::Key_Period, 190},       {Qt::Key_Greater, 190},     {Qt::Key_Slash, 191},       {Qt::Key_Question, 191},
};

// Symbols of the French layout (plain, shifted and with AltGr) to their key.
constexpr QtKeyRow kFrenchSymbols[] = {
    {Qt::Key_Ampersand, '1'},
    {Qt::Key_Eacute, '2'},
    {Qt::Key_AsciiTilde, '2'},
    {Qt::Key_QuoteDbl, '3'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Apostrophe, '4'},
    {Qt::Key_BraceLeft, '4'},
    {Qt::Key_ParenLeft, '5'},
    {Qt::Key_BracketLeft, '5'},
    {Qt::Key_Minus, '6'},
    {Qt::Key_Bar, '6'},
    {Qt::Key_Egrave, '7'},
    {Qt::Key_QuoteLeft, '7'},
    {Qt::Key_Underscore, '8'},
    {Qt::Key_Backslash, '8'},
    {Qt::Key_Ccedilla, '9'},
    {Qt::Key_AsciiCircum, '9'},
    {Qt::Key_Agrave, '0'},
    {Qt::Key_At, '0'},
    {Qt::Key_ParenRight, 219},
    {Qt::Key_degree, 219},
    {Qt::Key_BracketRight, 219},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_BraceRight, 187},
    {Qt::Key_Dead_Circumflex, 221},
    {Qt::Key_Dead_Diaeresis, 221},
    {Qt::Key_diaeresis, 221},
    {Qt::Key_Dollar, 186},
    {Qt::Key_sterling, 186},
    {Qt::Key_currency, 186},
    {Qt::Key_Ugrave, 192},
    {Qt::Key_Percent, 192},
    {Qt::Key_twosuperior, 222},
    {Qt::Key_Asterisk, 220},
    {Qt::Key_mu, 220},
    {Qt::Key_Comma, 188},
    {Qt::Key_Question, 188},
    {Qt::Key_Semicolon, 190},
    {Qt::Key_Period, 190},
    {Qt::Key_Colon, 191},
    {Qt::Key_Slash, 191},
    {Qt::Key_Exclam, 223},
    {Qt::Key_section, 223},
    {Qt::Key_Less, 226},
    {Qt::Key_Greater, 226},
};

// Keys that carry the same meaning in both layouts.
constexpr QtKeyRow kCommonQtKeys[] = {
    {Qt::Key_Escape, vk::kEscape},
    {Qt::Key_Tab, vk::kTab},
    {Qt::Key_Backtab, vk::kTab},
    {Qt::Key_Backspace, vk::kBackspace},
    {Qt::Key_Return, vk::kReturn},
    {Qt::Key_Enter, vk::kReturn},
    {Qt::Key_Space, vk::kSpace},
    {Qt::Key_Pause, vk::kPause},
    {Qt::Key_Print, vk::kSnapshot},
    {Qt::Key_CapsLock, vk::kCapsLock},
    {Qt::Key_NumLock, vk::kNumLock},
    {Qt::Key_ScrollLock, vk::kScrollLock},
    {Qt::Key_PageUp, vk::kPageUp},
    {Qt::Key_PageDown, vk::kPageDown},
    {Qt::Key_End, vk::kEnd},
    {Qt::Key_Home, vk::kHome},
    {Qt::Key_Left, vk::kLeft},
    {Qt::Key_Up, vk::kUp},
    {Qt::Key_Right, vk::kRight},
    {Qt::Key_Down, vk::kDown},
    {Qt::Key_Insert, vk::kInsert},
    {Qt::Key_Delete, vk::kDelete},
    {Qt::Key_Shift, vk::kShift},
    {Qt::Key_Control, vk::kControl},
    {Qt::Key_Alt, vk::kMenu},
    {Qt::Key_AltGr, vk::kMenu},
    {Qt::Key_Meta, vk::kLeftWindows},
    {Qt::Key_Super_L, vk::kLeftWindows},
    {Qt::Key_Super_R, vk::kRightWindows},
    {Qt::Key_Menu, vk::kApps},
    {Qt::Key_Clear, 12},
};

// The numeric pad (keypad flag set), as with Num Lock on, whatever the lock state.
constexpr QtKeyRow kKeypadQtKeys[] = {
    {Qt::Key_Asterisk, vk::kMultiply},    {Qt::Key_Plus, vk::kAdd},         {Qt::Key_Minus, vk::kSubtract},
    {Qt::Key_Period, vk::kDecimal},       {Qt::Key_Comma, vk::kDecimal},    {Qt::Key_Delete, vk::kDecimal},
    {Qt::Key_Slash, vk::kDivide},         {Qt::Key_Enter, vk::kReturn},     {Qt::Key_Return, vk::kReturn},
    {Qt::Key_Insert, vk::kNumpad0 + 0},   {Qt::Key_End, vk::kNumpad0 + 1},  {Qt::Key_Down, vk::kNumpad0 + 2},
    {Qt::Key_PageDown, vk::kNumpad0 + 3}, {Qt::Key_Left, vk::kNumpad0 + 4}, {Qt::Key_Clear, vk::kNumpad0 + 5},
    {Qt::Key_Right, vk::kNumpad0 + 6},    {Qt::Key_Home, vk::kNumpad0 + 7}, {Qt::Key_Up, vk::kNumpad0 + 8},
    {Qt::Key_PageUp, vk::kNumpad0 + 9},
};

// Deduces the row count from the array, so the same search serves tables of different lengths.
template <std::size_t N>
std::optional<int> Find(const QtKeyRow (&rows)[N], int qtKey) {
    // The first matching row wins; a second row for the same Qt key would never be reached.
    for (const QtKeyRow& row : rows)
        if (row.qtKey == qtKey) return row.virtualKey;
    // An empty optional lets the caller try another table, which a plain 0 would not separate from
    // a stored value.
    return std::nullopt;
}

}  // namespace

// Turns a Qt key value into a Windows virtual key by trying ranges and tables in order, with 0 for
// a key that none of them knows. The layout is consulted only at the last step, because letters,
// digits and named keys arrive with the same Qt value in both layouts.
int VirtualKeyFromQtKey(int qtKey, bool keypad, KeyLayout layout) {
    // The keypad flag has to be tested before the general ranges: Key_7 with the flag gives
    // kNumpad0 + 7, and so does Key_Home, which is what the pad sends with Num Lock off. Without
    // the flag these are '7' and kHome.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vk::kNumpad0 + (qtKey - Qt::Key_0);
        // No match is not a failure here: a keypad '=' falls through to the symbol tables and
        // gives 187 in both layouts.
        if (auto key = Find(kKeypadQtKeys, qtKey)) return *key;
    }
    // Virtual keys for letters are their uppercase ASCII codes, so the offset from Key_A is
    // enough: Key_C gives 'A' + 2, or 67.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    // Relies on F1 to F12 being consecutive on both sides. Function keys above F12 match nothing
    // further down and end as 0.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return vk::kF1 + (qtKey - Qt::Key_F1);
    if (auto key = Find(kCommonQtKeys, qtKey)) return *key;
    // The same symbol can sit on different keys: Key_Exclam gives '1' in English but 223 in
    // French. Any layout other than French uses the English table.
    const auto symbol = layout == KeyLayout::kFrench ? Find(kFrenchSymbols, qtKey) : Find(kEnglishSymbols, qtKey);
    // Turns "not in the table" into the 0 that stands for no key, for instance for Key_Eacute
    // under the English layout.
    return symbol.value_or(0);
}

}  // namespace quorvane::config
