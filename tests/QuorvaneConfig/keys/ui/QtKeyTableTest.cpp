// SPDX-License-Identifier: GPL-3.0-or-later
// Key values of the toolkit to virtual keys, for key events without a scan code.
#include "QuorvaneConfig/keys/ui/QtKeyTable.h"

#include <gtest/gtest.h>
#include <Qt>

namespace quorvane::config {
namespace {

// Checks VirtualKeyFromQtKey against one table. Each row gives a Qt key value, a keypad flag and a
// layout, together with the virtual key expected from them, and the loop at the end runs the rows
// independently of one another. A symbol has to lead back to the key that carries it on the given
// layout, shifted or not: the closing parenthesis is the '0' key in English but key 219 in French.
TEST(QtKeys, ShiftedSymbolsGiveTheirKey) {
    struct Case {
        Qt::Key key;
        // Tells apart keys that share a Qt value: Home is 103 on the keypad and 36 off it.
        bool keypad;
        KeyLayout layout;
        // 0 means the key has no virtual key, as for VolumeUp and Key_unknown.
        int virtualKey;
    };
    const Case cases[] = {
        {Qt::Key_Exclam, false, KeyLayout::kEnglish, '1'},
        {Qt::Key_1, false, KeyLayout::kEnglish, '1'},
        {Qt::Key_ParenRight, false, KeyLayout::kEnglish, '0'},
        {Qt::Key_Question, false, KeyLayout::kEnglish, 191},
        {Qt::Key_QuoteDbl, false, KeyLayout::kEnglish, 222},
        {Qt::Key_AsciiTilde, false, KeyLayout::kEnglish, 192},
        {Qt::Key_Ampersand, false, KeyLayout::kFrench, '1'},
        {Qt::Key_1, false, KeyLayout::kFrench, '1'},
        {Qt::Key_Eacute, false, KeyLayout::kFrench, '2'},
        {Qt::Key_Agrave, false, KeyLayout::kFrench, '0'},
        {Qt::Key_ParenRight, false, KeyLayout::kFrench, 219},
        {Qt::Key_degree, false, KeyLayout::kFrench, 219},
        {Qt::Key_Question, false, KeyLayout::kFrench, 188},
        {Qt::Key_Exclam, false, KeyLayout::kFrench, 223},
        {Qt::Key_Ugrave, false, KeyLayout::kFrench, 192},
        {Qt::Key_Dead_Circumflex, false, KeyLayout::kFrench, 221},
        {Qt::Key_A, false, KeyLayout::kFrench, 'A'},
        {Qt::Key_Z, false, KeyLayout::kEnglish, 'Z'},
        {Qt::Key_5, true, KeyLayout::kEnglish, 101},
        {Qt::Key_Clear, true, KeyLayout::kFrench, 101},
        {Qt::Key_Home, true, KeyLayout::kEnglish, 103},
        {Qt::Key_Slash, true, KeyLayout::kEnglish, 111},
        {Qt::Key_Asterisk, true, KeyLayout::kFrench, 106},
        {Qt::Key_Home, false, KeyLayout::kEnglish, 36},
        {Qt::Key_Up, false, KeyLayout::kFrench, 38},
        {Qt::Key_F12, false, KeyLayout::kEnglish, 123},
        {Qt::Key_Pause, false, KeyLayout::kEnglish, 19},
        {Qt::Key_ScrollLock, false, KeyLayout::kFrench, 145},
        {Qt::Key_Space, false, KeyLayout::kEnglish, 32},
        {Qt::Key_VolumeUp, false, KeyLayout::kEnglish, 0},
        {Qt::Key_unknown, false, KeyLayout::kFrench, 0},
    };
    // The rows share one expectation, so the message adds the key value in hexadecimal and the
    // layout to show which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromQtKey(c.key, c.keypad, c.layout), c.virtualKey)
            << std::hex << c.key << " " << KeyLayoutName(c.layout);
}

}  // namespace
}  // namespace quorvane::config
