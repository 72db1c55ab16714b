// Key values of the toolkit to virtual keys, for key events without a scan code.
#include "QuorvaneConfig/keys/ui/QtKeyTable.h"

#include <gtest/gtest.h>
#include <Qt>

namespace quorvane::config {
namespace {

TEST(QtKeys, ShiftedSymbolsGiveTheirKey) {
    struct Case {
        Qt::Key key;
        bool keypad;
        KeyLayout layout;
        int virtualKey;
    };
    const Case cases[] = {
        {Qt::Key_Exclam, false, KeyLayout::English, '1'},     {Qt::Key_1, false, KeyLayout::English, '1'},
        {Qt::Key_ParenRight, false, KeyLayout::English, '0'}, {Qt::Key_Question, false, KeyLayout::English, 191},
        {Qt::Key_QuoteDbl, false, KeyLayout::English, 222},   {Qt::Key_AsciiTilde, false, KeyLayout::English, 192},
        {Qt::Key_Ampersand, false, KeyLayout::French, '1'},   {Qt::Key_1, false, KeyLayout::French, '1'},
        {Qt::Key_Eacute, false, KeyLayout::French, '2'},      {Qt::Key_Agrave, false, KeyLayout::French, '0'},
        {Qt::Key_ParenRight, false, KeyLayout::French, 219},  {Qt::Key_degree, false, KeyLayout::French, 219},
        {Qt::Key_Question, false, KeyLayout::French, 188},    {Qt::Key_Exclam, false, KeyLayout::French, 223},
        {Qt::Key_Ugrave, false, KeyLayout::French, 192},      {Qt::Key_Dead_Circumflex, false, KeyLayout::French, 221},
        {Qt::Key_A, false, KeyLayout::French, 'A'},           {Qt::Key_Z, false, KeyLayout::English, 'Z'},
        {Qt::Key_5, true, KeyLayout::English, 101},           {Qt::Key_Clear, true, KeyLayout::French, 101},
        {Qt::Key_Home, true, KeyLayout::English, 103},        {Qt::Key_Slash, true, KeyLayout::English, 111},
        {Qt::Key_Asterisk, true, KeyLayout::French, 106},     {Qt::Key_Home, false, KeyLayout::English, 36},
        {Qt::Key_Up, false, KeyLayout::French, 38},           {Qt::Key_F12, false, KeyLayout::English, 123},
        {Qt::Key_Pause, false, KeyLayout::English, 19},       {Qt::Key_ScrollLock, false, KeyLayout::French, 145},
        {Qt::Key_Space, false, KeyLayout::English, 32},       {Qt::Key_VolumeUp, false, KeyLayout::English, 0},
        {Qt::Key_unknown, false, KeyLayout::French, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromQtKey(c.key, c.keypad, c.layout), c.virtualKey)
            << std::hex << c.key << " " << KeyLayoutName(c.layout);
}

}  // namespace
}  // namespace quorvane::config
