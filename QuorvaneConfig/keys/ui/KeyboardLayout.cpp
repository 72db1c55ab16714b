/*
 * Works out whether the session keyboard is French or English, and turns scan codes and Qt key
 * values into Windows virtual keys under that layout. Detection asks the X server first, then an
 * environment variable, then the system keyboard defaults file, and settles on English when none
 * of them answers. The layout then picks one of two 256-entry tables, built at compile time, or
 * one of two symbol lists. Throughout the key lookups 0 means "no key", so callers test for it.
 * ActiveKeyLayout keeps its first detection for the life of the process, while CurrentKeyLayout
 * detects again on each call.
 */
#include "QuorvaneConfig/keys/ui/KeyboardLayout.h"

#include <QGuiApplication>
#include <Qt>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#if QUORVANE_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#endif

namespace quorvane::config {
namespace {

// The quotes are here so that a shell-style value such as "fr" loses them together with its
// blanks; callers that must keep quotes pass their own set.
constexpr std::string_view kBlanks = " \t\r\n\"'";

// Returns a view into the argument, so the text passed in must outlive the result. Text made only
// of blanks gives an empty view.
std::string_view Trim(std::string_view text, std::string_view blanks = kBlanks) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Lowers a copy byte by byte, which is enough for layout names such as "FR".
std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can have.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// An unset variable and an empty one both come back as an empty string, so callers cannot tell
// them apart. The value is copied, since the pointer from getenv may not survive a later change of
// the environment.
std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

#if QUORVANE_HAVE_XCB
// The XKB extension is spoken raw: only two small requests are needed, and
// the xcb-xkb development files are not everywhere.
xcb_extension_t g_xkbExtension = {"XKEYBOARD", 0};

// xcb allocates its replies with malloc, so they must go back through free and not through delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
// Owns one reply; a null pointer means the request failed or brought no answer.
template <class T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

// Sends an XKB request whose body follows the 4-byte header, returns the raw reply.
XcbReply<std::uint8_t> XkbRequest(xcb_connection_t* connection, std::uint8_t minorOpcode, const std::uint8_t* body,
                                  std::size_t bodySize) {
    // Room for the header and at most 4 bytes of body. The header stays zero here because
    // xcb_send_request fills in the opcodes and the length.
    std::array<std::uint8_t, 8> request{};
    // A longer body would be written past the end of the array by the memcpy below.
    if (bodySize > request.size() - 4) return nullptr;
    std::memcpy(request.data() + 4, body, bodySize);
    const std::size_t size = 4 + bodySize;  // a multiple of four for both requests used
    const xcb_protocol_request_t protocol = {1, &g_xkbExtension, minorOpcode, 0};
    // xcb_send_request may use the two entries before the vector it is given, so the real part
    // sits at index 2 and the pointer passed is data() + 2. Passing data() would let xcb write
    // outside the array.
    std::array<iovec, 3> parts{};
    parts[2].iov_base = request.data();
    parts[2].iov_len = size;
    // The checked flag makes a server error come back through xcb_wait_for_reply instead of
    // landing in the event queue, which matters when the connection is the toolkit's own.
    const unsigned int sequence = xcb_send_request(connection, XCB_REQUEST_CHECKED, parts.data() + 2, &protocol);
    // Sequence 0 is xcb's sign that nothing was sent, so there is no reply to wait for.
    if (sequence == 0) return nullptr;
    xcb_generic_error_t* error = nullptr;
    XcbReply<std::uint8_t> reply(static_cast<std::uint8_t*>(xcb_wait_for_reply(connection, sequence, &error)));
    // On a server error the reply is null and the error is ours to free; on success the error is
    // still null, which free accepts.
    std::free(error);
    return reply;
}

// The keyboard's current group, when the server tells it.
std::optional<int> XkbCurrentGroup(xcb_connection_t* connection) {
    // This reply belongs to the connection's cache and must not be freed, unlike the replies held
    // in XcbReply.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &g_xkbExtension);
    if (extension == nullptr || extension->present == 0) return std::nullopt;
    // UseExtension 1.0 (minor opcode 0): the server answers nothing else before it.
    const std::uint8_t useBody[4] = {1, 0, 0, 0};
    // The body asks for major version 1 and minor version 0, each as a 16-bit number in
    // little-endian order.
    const auto use = XkbRequest(connection, 0, useBody, sizeof useBody);
    if (!use || use.get()[1] == 0) return std::nullopt;  // "supported" flag
    // GetState (minor opcode 4) of the core keyboard (device 0x100).
    const std::uint8_t stateBody[4] = {0x00, 0x01, 0, 0};
    // The bytes 0x00, 0x01 are 0x100 in little-endian order, followed by two bytes of padding.
    const auto state = XkbRequest(connection, 4, stateBody, sizeof stateBody);
    if (!state) return std::nullopt;
    // An X reply is at least 32 bytes long, so byte 12 can be read. The mask keeps the group
    // within 0 to 3, the four groups XKB allows.
    return static_cast<int>(state.get()[12] & 0x03);  // the effective group
}

// The layout list of the root window's _XKB_RULES_NAMES (rules, model,
// layouts, variants, options, each ended by a zero byte).
std::optional<std::string> XkbRulesLayouts(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup == nullptr) return std::nullopt;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    // Only the first screen's root window is read, so a setup without screens ends the search
    // here.
    if (screens.rem == 0 || screens.data == nullptr) return std::nullopt;
    static constexpr char kAtomName[] = "_XKB_RULES_NAMES";
    // The argument 1 means "only if it exists": the lookup does not create the atom on a server
    // that lacks it, and XCB_ATOM_NONE comes back instead. The length leaves out the final zero
    // byte.
    const xcb_intern_atom_cookie_t atomCookie =
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(sizeof kAtomName - 1), kAtomName);
    const XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(connection, atomCookie, nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) return std::nullopt;
    // The 0 after the connection leaves the property in place. The length limit counts 4-byte
    // units, so 1024 allows up to 4096 bytes.
    const xcb_get_property_cookie_t propertyCookie =
        xcb_get_property(connection, 0, screens.data->root, atom->atom, XCB_ATOM_STRING, 0, 1024);
    const XcbReply<xcb_get_property_reply_t> property(xcb_get_property_reply(connection, propertyCookie, nullptr));
    // Format 8 means the value is a run of bytes; any other format could not be read as text.
    if (!property || property->format != 8) return std::nullopt;
    const int length = xcb_get_property_value_length(property.get());
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(property.get()));
    if (length <= 0 || bytes == nullptr) return std::nullopt;
    const std::string_view value(bytes, static_cast<std::size_t>(length));
    std::size_t start = 0;
    // Steps over the rules and model fields to reach the layouts. With "evdev\0pc105\0us,fr\0",
    // start becomes 6, then 12, and the result is "us,fr". A value with fewer than two zero bytes
    // has no layout field and gives nothing.
    for (int field = 0; field < 2; ++field) {
        const auto end = value.find('\0', start);
        if (end == std::string_view::npos) return std::nullopt;
        start = end + 1;
    }
    // The closing zero byte may be absent when the layouts are the last field; the rest of the
    // value is then taken.
    const auto end = value.find('\0', start);
    return std::string(value.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// Borrows the connection and never closes it, so it serves both the toolkit's connection and a
// private one.
std::optional<KeyLayout> LayoutFromX11Connection(xcb_connection_t* connection) {
    if (connection == nullptr || xcb_connection_has_error(connection) != 0) return std::nullopt;
    const auto layouts = XkbRulesLayouts(connection);
    // A blank list counts as no answer, so that detection goes on to its next source instead of
    // settling on English.
    if (!layouts || Trim(*layouts).empty()) return std::nullopt;
    // When the group is unknown, the first layout of the list is assumed.
    return KeyLayoutFromXkbLayouts(*layouts, XkbCurrentGroup(connection).value_or(0));
}

// Tries the toolkit's connection first and opens a private one only if that gives no layout.
// Without a QGuiApplication, the environment decides whether an X server is worth asking.
std::optional<KeyLayout> LayoutFromX11() {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Under another platform plugin, such as Wayland, the X server is not asked even if
        // DISPLAY is set.
        if (app->platformName() != QLatin1String("xcb")) return std::nullopt;
#if QT_CONFIG(xcb)
        // The toolkit's own connection, when it offers it.
        if (auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>()) {
            if (auto layout = LayoutFromX11Connection(x11->connection())) return layout;
        }
#endif
    } else if (EnvironmentValue("DISPLAY").empty() || !EnvironmentValue("WAYLAND_DISPLAY").empty()) {
        // With no GUI application, a session that names a Wayland display is left to the later
        // sources, because DISPLAY may then point only to the compatibility X server.
        return std::nullopt;
    }
    // Our own connection to the display named by DISPLAY.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // A failed connection normally comes back as an object in an error state rather than as null;
    // LayoutFromX11Connection checks for that, and the object still has to be disconnected.
    if (connection == nullptr) return std::nullopt;
    const auto layout = LayoutFromX11Connection(connection);
    xcb_disconnect(connection);
    return layout;
}
#else
// Built without xcb, detection starts directly with the environment variable.
std::optional<KeyLayout> LayoutFromX11() { return std::nullopt; }
#endif

// Reads the defaults file used by Debian-like systems. The file holds no current group, so the
// first layout listed is taken.
std::optional<KeyLayout> LayoutFromKeyboardDefaultsFile() {
    std::ifstream file("/etc/default/keyboard");
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    const auto layouts = XkbLayoutFromKeyboardDefaults(text.str());
    if (!layouts) return std::nullopt;
    return KeyLayoutFromXkbLayouts(*layouts, 0);
}

// The order runs from the live state of the X server to static settings, so a group switched
// during the session wins over a configured default. A source that has an answer ends the search
// even if its layout is neither French nor English, which is then treated as English.
KeyLayout DetectSessionLayout() {
    if (auto layout = LayoutFromX11()) return *layout;
    const std::string fromEnvironment = EnvironmentValue("XKB_DEFAULT_LAYOUT");
    if (!Trim(fromEnvironment).empty()) return KeyLayoutFromXkbLayouts(fromEnvironment, 0);
    if (auto layout = LayoutFromKeyboardDefaultsFile()) return *layout;
    return KeyLayout::English;
}

// The codes are listed in digit order, 0 to 9, and match the positions CommonKeys gives to those
// digits: 82 is 0x52 (digit 0), 79 is 0x4F (digit 1) and 73 is 0x49 (digit 9).
bool IsNumpadDigitCode(std::int32_t code) {
    static constexpr std::array<std::int32_t, 10> kCodes = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};
    return std::find(kCodes.begin(), kCodes.end(), code) != kCodes.end();
}

// ---- Scan code tables ----

using VirtualKeyTable = std::array<std::uint8_t, 256>;

// Gives consecutive scan codes to consecutive characters, relying on letters and digits having
// their uppercase ASCII code as virtual key. From 0x10, "QWERTYUIOP" fills 0x10 to 0x19.
constexpr void Letters(VirtualKeyTable& table, int firstScanCode, std::string_view letters) {
    for (std::size_t i = 0; i < letters.size(); ++i)
        table[static_cast<std::size_t>(firstScanCode) + i] = static_cast<std::uint8_t>(letters[i]);
}

// The table is built in a constant expression, so an index outside 0 to 255 stops compilation. A
// virtual key above 255 would be cut to its low byte.
constexpr void Set(VirtualKeyTable& table, int scanCode, int virtualKey) {
    table[static_cast<std::size_t>(scanCode)] = static_cast<std::uint8_t>(virtualKey);
}

// Keys whose virtual key is the same in both layouts.
constexpr VirtualKeyTable CommonKeys() {
    // Zero-filled, so a position that is never set reads as "no key". Indices below 128 are plain
    // scan codes; 128 is added for keys sent with a prefix byte, which keeps 0x48 (numeric pad 8)
    // apart from 128 + 0x48 (Up).
    VirtualKeyTable t{};
    Set(t, 0x01, vk::kEscape);
    // These hold for French too: its top row types symbols without Shift, but the virtual keys are
    // still the digits.
    Letters(t, 0x02, "1234567890");
    Set(t, 0x0E, vk::kBackspace);
    Set(t, 0x0F, vk::kTab);
    Set(t, 0x1C, vk::kReturn);
    Set(t, 0x1D, vk::kControl);
    Set(t, 0x2A, vk::kShift);
    Set(t, 0x36, vk::kShift);
    Set(t, 0x37, vk::kMultiply);
    Set(t, 0x38, vk::kMenu);
    Set(t, 0x39, vk::kSpace);
    Set(t, 0x3A, vk::kCapsLock);
    for (int i = 0; i < 10; ++i) Set(t, 0x3B + i, vk::kF1 + i);  // F1 .. F10
    Set(t, 0x45, vk::kNumLock);
    Set(t, 0x46, vk::kScrollLock);
    // The numeric pad, read as with Num Lock on.
    Set(t, 0x47, vk::kNumpad0 + 7);
    Set(t, 0x48, vk::kNumpad0 + 8);
    Set(t, 0x49, vk::kNumpad0 + 9);
    Set(t, 0x4A, vk::kSubtract);
    Set(t, 0x4B, vk::kNumpad0 + 4);
    Set(t, 0x4C, vk::kNumpad0 + 5);
    Set(t, 0x4D, vk::kNumpad0 + 6);
    Set(t, 0x4E, vk::kAdd);
    Set(t, 0x4F, vk::kNumpad0 + 1);
    Set(t, 0x50, vk::kNumpad0 + 2);
    Set(t, 0x51, vk::kNumpad0 + 3);
    Set(t, 0x52, vk::kNumpad0 + 0);
    Set(t, 0x53, vk::kDecimal);
    Set(t, 0x56, 226);  // the extra key beside the left Shift
    Set(t, 0x57, vk::kF1 + 10);
    Set(t, 0x58, vk::kF1 + 11);
    // Keys sent with a prefix byte.
    Set(t, 128 + 0x1C, vk::kReturn);  // numeric pad Enter
    Set(t, 128 + 0x1D, vk::kControl);
    Set(t, 128 + 0x35, vk::kDivide);
    Set(t, 128 + 0x37, vk::kSnapshot);
    Set(t, 128 + 0x38, vk::kMenu);
    Set(t, 128 + 0x45, vk::kPause);
    Set(t, 128 + 0x47, vk::kHome);
    Set(t, 128 + 0x48, vk::kUp);
    Set(t, 128 + 0x49, vk::kPageUp);
    Set(t, 128 + 0x4B, vk::kLeft);
    Set(t, 128 + 0x4D, vk::kRight);
    Set(t, 128 + 0x4F, vk::kEnd);
    Set(t, 128 + 0x50, vk::kDown);
    Set(t, 128 + 0x51, vk::kPageDown);
    Set(t, 128 + 0x52, vk::kInsert);
    Set(t, 128 + 0x53, vk::kDelete);
    Set(t, 128 + 0x5B, vk::kLeftWindows);
    Set(t, 128 + 0x5C, vk::kRightWindows);
    Set(t, 128 + 0x5D, vk::kApps);
    return t;
}

// Adds the positions that differ between the layouts; punctuation uses the Windows OEM virtual key
// numbers.
constexpr VirtualKeyTable EnglishKeys() {
    VirtualKeyTable t = CommonKeys();
    Set(t, 0x0C, 189);  // -
    Set(t, 0x0D, 187);  // =
    Letters(t, 0x10, "QWERTYUIOP");
    Set(t, 0x1A, 219);  // [
    Set(t, 0x1B, 221);  // ]
    Letters(t, 0x1E, "ASDFGHJKL");
    Set(t, 0x27, 186);  // ;
    Set(t, 0x28, 222);  // '
    Set(t, 0x29, 192);  // `
    Set(t, 0x2B, 220);  // backslash
    Letters(t, 0x2C, "ZXCVBNM");
    Set(t, 0x33, 188);  // ,
    Set(t, 0x34, 190);  // .
    Set(t, 0x35, 191);  // /
    return t;
}

// The same physical key can carry another letter here: 0x10 is 'A' instead of 'Q'. The middle row
// has ten letters, so 'M' lands on 0x27, and the bottom row has only six, which leaves 0x32 for
// the comma. The numbers must agree with kFrenchSymbols, or a key would differ depending on how it
// was looked up.
constexpr VirtualKeyTable FrenchKeys() {
    VirtualKeyTable t = CommonKeys();
    Set(t, 0x0C, 219);  // )
    Set(t, 0x0D, 187);  // =
    Letters(t, 0x10, "AZERTYUIOP");
    Set(t, 0x1A, 221);  // ^
    Set(t, 0x1B, 186);  // $
    Letters(t, 0x1E, "QSDFGHJKLM");
    Set(t, 0x28, 192);  // ù
    Set(t, 0x29, 222);  // ²
    Set(t, 0x2B, 220);  // *
    Letters(t, 0x2C, "WXCVBN");
    Set(t, 0x32, 188);  // ,
    Set(t, 0x33, 190);  // ;
    Set(t, 0x34, 191);  // :
    Set(t, 0x35, 223);  // !
    return t;
}

// Computed at compile time, so the lookups need no initialization at start-up.
constexpr VirtualKeyTable kEnglishKeys = EnglishKeys();
constexpr VirtualKeyTable kFrenchKeys = FrenchKeys();

// Several rows may share a virtual key, since the plain and shifted symbols of a key lead to the
// same one.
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

// Scans from the top and returns the first match, so a Qt key should appear once per table. The
// array size is deduced from the argument, so rows can be added without updating a count.
template <std::size_t N>
std::optional<int> Find(const QtKeyRow (&rows)[N], int qtKey) {
    for (const QtKeyRow& row : rows)
        if (row.qtKey == qtKey) return row.virtualKey;
    return std::nullopt;
}

// Both names are plain C strings that VirtualKeyDisplayName copies into its result.
struct NameRow {
    int virtualKey;
    const char* english;
    const char* french;
};

// Names of the keys that have no key code (the key tables do not name them).
constexpr NameRow kPlainNames[] = {
    {vk::kBackspace, "Backspace", "Retour arri\u00e8re"},
    {vk::kTab, "Tab", "Tab"},
    {12, "Clear", "Effacer"},
    {vk::kReturn, "Enter", "Entr\u00e9e"},
    {vk::kShift, "Shift", "Maj"},
    {vk::kControl, "Ctrl", "Ctrl"},
    {vk::kMenu, "Alt", "Alt"},
    {vk::kCapsLock, "Caps Lock", "Verr Maj"},
    {vk::kEscape, "Esc", "\u00c9chap"},
    {vk::kSpace, "Space", "Espace"},
    {vk::kSnapshot, "Print Screen", "Impr \u00e9cran"},
    {vk::kLeftWindows, "Left Windows", "Windows gauche"},
    {vk::kRightWindows, "Right Windows", "Windows droite"},
    {vk::kApps, "Application", "Application"},
};

}  // namespace

// Picks the entry for the group, drops a variant in parentheses and compares the rest with "fr".
// For "us,fr" with group 1 the result is French; "fr(oss)" is French as well. Any other name, an
// empty one included, gives English.
KeyLayout KeyLayoutFromXkbLayouts(std::string_view layoutList, int group) {
    std::vector<std::string_view> layouts;
    std::size_t start = 0;
    // The comparison is <= so that an empty list, or the empty piece after a final comma, still
    // yields an entry. The vector therefore has at least one element, which the index 0 below
    // depends on.
    while (start <= layoutList.size()) {
        const auto comma = layoutList.find(',', start);
        const auto end = comma == std::string_view::npos ? layoutList.size() : comma;
        layouts.push_back(layoutList.substr(start, end - start));
        start = end + 1;
    }
    // A negative group or one beyond the list falls back to the first layout.
    const std::size_t index =
        group >= 0 && static_cast<std::size_t>(group) < layouts.size() ? static_cast<std::size_t>(group) : 0;
    std::string_view layout = layouts[index];
    if (const auto variant = layout.find('('); variant != std::string_view::npos) layout = layout.substr(0, variant);
    return Lower(Trim(layout)) == "fr" ? KeyLayout::French : KeyLayout::English;
}

// Reads the shell-style text line by line; XKBLAYOUT="us,fr" gives us,fr without the quotes. Lines
// that start with # do not match the name and are skipped.
std::optional<std::string> XkbLayoutFromKeyboardDefaults(std::string_view fileText) {
    std::optional<std::string> found;
    std::size_t start = 0;
    while (start < fileText.size()) {
        auto end = fileText.find('\n', start);
        if (end == std::string_view::npos) end = fileText.size();
        // Quotes are left alone at this stage and go only once the value has been cut out; the \r
        // covers files with Windows line ends.
        std::string_view line = Trim(fileText.substr(start, end - start), " \t\r");
        start = end + 1;
        if (line.rfind("export ", 0) == 0) line = Trim(line.substr(7), " \t");
        if (line.rfind("XKBLAYOUT", 0) != 0) continue;
        // 9 is the length of "XKBLAYOUT". The test for '=' below also rejects longer names that
        // merely start with it.
        line = Trim(line.substr(9), " \t");
        if (line.empty() || line.front() != '=') continue;
        found = std::string(Trim(line.substr(1)));  // the shell's last assignment wins
    }
    // A last assignment that is empty cancels earlier ones and reports no layout, so the caller
    // moves on to its fallback.
    if (found && found->empty()) return std::nullopt;
    return found;
}

// Detects afresh on each call, which may open a connection to the X server or read a file; use
// ActiveKeyLayout where the first answer is good enough.
KeyLayout CurrentKeyLayout() {
    if (auto forced = KeyLayoutFromEnvironment()) return *forced;
    return DetectSessionLayout();
}

// The forced layout is looked up on each call, but detection runs once, on the first call that
// needs it. A layout switched later is not noticed, and a first call made before the
// QGuiApplication exists fixes the answer found without it.
KeyLayout ActiveKeyLayout() {
    if (auto forced = KeyLayoutFromEnvironment()) return *forced;
    static const KeyLayout detected = DetectSessionLayout();
    return detected;
}

std::string SessionAssignmentText(std::int32_t modifier, std::int32_t key) {
    // For a numeric pad digit the layout is detected again, so its text follows a switch made
    // during the session; other keys use the remembered layout.
    const KeyLayout layout = IsNumpadDigitCode(key) ? CurrentKeyLayout() : ActiveKeyLayout();
    return AssignmentTextUtf8(modifier, key, layout);
}

// Converts a Linux input event code to the index used by the scan code tables, or 0 when there is
// no match. Codes 84 and 85 are left out of the shared range because the tables have nothing
// there.
int ScanCodeFromEvdev(int evdevCode) {
    // The main block and the numeric pad share their numbers with set 1.
    if ((evdevCode >= 1 && evdevCode <= 83) || (evdevCode >= 86 && evdevCode <= 88)) return evdevCode;
    // Extended keys have their own evdev numbers and need a lookup: 103 becomes 128 + 0x48, which
    // the tables map to Up.
    switch (evdevCode) {
        case 96:
            return 128 + 0x1C;  // numeric pad Enter
        case 97:
            return 128 + 0x1D;  // right Ctrl
        case 98:
            return 128 + 0x35;  // numeric pad /
        case 99:
            return 128 + 0x37;  // Print Screen
        case 100:
            return 128 + 0x38;  // right Alt (AltGr)
        case 102:
            return 128 + 0x47;  // Home
        case 103:
            return 128 + 0x48;  // Up
        case 104:
            return 128 + 0x49;  // Page Up
        case 105:
            return 128 + 0x4B;  // Left
        case 106:
            return 128 + 0x4D;  // Right
        case 107:
            return 128 + 0x4F;  // End
        case 108:
            return 128 + 0x50;  // Down
        case 109:
            return 128 + 0x51;  // Page Down
        case 110:
            return 128 + 0x52;  // Insert
        case 111:
            return 128 + 0x53;  // Delete
        case 119:
            // Without the added 128 this would be 0x45, which is Num Lock.
            return 128 + 0x45;  // Pause
        case 125:
            return 128 + 0x5B;  // left Windows
        case 126:
            return 128 + 0x5C;  // right Windows
        case 127:
            return 128 + 0x5D;  // Menu
        default:
            return 0;
    }
}

// Returns 0 both for a code outside the table and for a position with no key.
int VirtualKeyFromScanCode(int scanCode, KeyLayout layout) {
    // Keeps the index within the 256 entries; 0 is refused because ScanCodeFromEvdev uses it for
    // "unknown".
    if (scanCode <= 0 || scanCode > 255) return 0;
    const VirtualKeyTable& table = layout == KeyLayout::French ? kFrenchKeys : kEnglishKeys;
    return table[static_cast<std::size_t>(scanCode)];
}

// Works from the symbol Qt reports rather than the physical key, so the layout matters only for
// punctuation: '&' gives '7' in English and '1' in French. The steps go from the most specific to
// the most general, and 0 means no match.
int VirtualKeyFromQtKey(int qtKey, bool keypad, KeyLayout layout) {
    // Must come first, since the numeric pad shares Qt values with the main block: 5 with the
    // keypad flag is kNumpad0 + 5, without it '5'. A keypad key missing from its table, such as
    // '=', goes on to the general steps.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vk::kNumpad0 + (qtKey - Qt::Key_0);
        if (auto key = Find(kKeypadQtKeys, qtKey)) return *key;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return vk::kF1 + (qtKey - Qt::Key_F1);
    if (auto key = Find(kCommonQtKeys, qtKey)) return *key;
    const auto symbol = layout == KeyLayout::French ? Find(kFrenchSymbols, qtKey) : Find(kEnglishSymbols, qtKey);
    return symbol.value_or(0);
}

// Covers both Ctrl, Shift, Alt and Windows keys by position, so the answer does not depend on the
// layout. Lock keys such as Caps Lock (0x3A) are not counted as modifiers.
bool IsModifierScanCode(int scanCode) {
    switch (scanCode) {
        case 0x1D:
        case 0x2A:
        case 0x36:
        case 0x38:
        case 128 + 0x1D:
        case 128 + 0x38:
        case 128 + 0x5B:
        case 128 + 0x5C:
            return true;
        default:
            return false;
    }
}

// Prefers the name from the key code tables and uses kPlainNames only for keys without a code. An
// empty string means the key has no name in either place, or that the virtual key is 0 or
// negative.
std::string VirtualKeyDisplayName(int virtualKey, KeyLayout layout) {
    if (virtualKey <= 0) return {};
    if (const std::int32_t code = KeyCodeFromVirtualKey(virtualKey, layout); code != 0)
        return KeyNameUtf8(code, layout);
    for (const NameRow& row : kPlainNames)
        if (row.virtualKey == virtualKey) return layout == KeyLayout::French ? row.french : row.english;
    return {};
}

}  // namespace quorvane::config
