// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/keys/ui/X11KeyboardLayout.h"

#include "common/Environment.h"

#include <QGuiApplication>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#if QUORVANE_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#endif

namespace quorvane::config {
namespace {

#if QUORVANE_HAVE_XCB
// The XKB extension is spoken raw: only two small requests are needed, and
// the xcb-xkb development files are not everywhere.
xcb_extension_t g_xkbExtension = {"XKEYBOARD", 0};

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

// Sends an XKB request whose body follows the 4-byte header, returns the raw reply.
XcbReply<std::uint8_t> XkbRequest(xcb_connection_t* connection, std::uint8_t minorOpcode, const std::uint8_t* body,
                                  std::size_t bodySize) {
    std::array<std::uint8_t, 8> request{};
    if (bodySize > request.size() - 4) return nullptr;
    std::memcpy(request.data() + 4, body, bodySize);
    const std::size_t size = 4 + bodySize;  // a multiple of four for both requests used
    const xcb_protocol_request_t protocol = {1, &g_xkbExtension, minorOpcode, 0};
    std::array<iovec, 3> parts{};
    parts[2].iov_base = request.data();
    parts[2].iov_len = size;
    const unsigned int sequence = xcb_send_request(connection, XCB_REQUEST_CHECKED, parts.data() + 2, &protocol);
    if (sequence == 0) return nullptr;
    xcb_generic_error_t* error = nullptr;
    XcbReply<std::uint8_t> reply(static_cast<std::uint8_t*>(xcb_wait_for_reply(connection, sequence, &error)));
    std::free(error);
    return reply;
}

// The keyboard's current group, when the server tells it.
std::optional<int> XkbCurrentGroup(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &g_xkbExtension);
    if (extension == nullptr || extension->present == 0) return std::nullopt;
    // UseExtension 1.0 (minor opcode 0): the server answers nothing else before it.
    const std::uint8_t useBody[4] = {1, 0, 0, 0};
    const auto use = XkbRequest(connection, 0, useBody, sizeof useBody);
    if (!use || use.get()[1] == 0) return std::nullopt;  // "supported" flag
    // GetState (minor opcode 4) of the core keyboard (device 0x100).
    const std::uint8_t stateBody[4] = {0x00, 0x01, 0, 0};
    const auto state = XkbRequest(connection, 4, stateBody, sizeof stateBody);
    if (!state) return std::nullopt;
    return static_cast<int>(state.get()[12] & 0x03);  // the effective group
}

// The layout list of the root window's _XKB_RULES_NAMES (rules, model,
// layouts, variants, options, each ended by a zero byte).
std::optional<std::string> XkbRulesLayouts(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup == nullptr) return std::nullopt;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (screens.rem == 0 || screens.data == nullptr) return std::nullopt;
    static constexpr char kAtomName[] = "_XKB_RULES_NAMES";
    const xcb_intern_atom_cookie_t atomCookie =
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(sizeof kAtomName - 1), kAtomName);
    const XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(connection, atomCookie, nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) return std::nullopt;
    const xcb_get_property_cookie_t propertyCookie =
        xcb_get_property(connection, 0, screens.data->root, atom->atom, XCB_ATOM_STRING, 0, 1024);
    const XcbReply<xcb_get_property_reply_t> property(xcb_get_property_reply(connection, propertyCookie, nullptr));
    if (!property || property->format != 8) return std::nullopt;
    const int length = xcb_get_property_value_length(property.get());
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(property.get()));
    if (length <= 0 || bytes == nullptr) return std::nullopt;
    const std::string_view value(bytes, static_cast<std::size_t>(length));
    std::size_t start = 0;
    for (int field = 0; field < 2; ++field) {
        const auto end = value.find('\0', start);
        if (end == std::string_view::npos) return std::nullopt;
        start = end + 1;
    }
    const auto end = value.find('\0', start);
    return std::string(value.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::optional<KeyLayout> LayoutFromX11Connection(xcb_connection_t* connection) {
    if (connection == nullptr || xcb_connection_has_error(connection) != 0) return std::nullopt;
    const auto layouts = XkbRulesLayouts(connection);
    if (!layouts) return std::nullopt;
    return KeyLayoutFromXkbSetting(*layouts, XkbCurrentGroup(connection).value_or(0));
}

std::optional<KeyLayout> LayoutFromX11() {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (app->platformName() != QLatin1String("xcb")) return std::nullopt;
#if QT_CONFIG(xcb)
        // The toolkit's own connection, when it offers it.
        if (auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>()) {
            if (auto layout = LayoutFromX11Connection(x11->connection())) return layout;
        }
#endif
    } else if (EnvironmentValue("DISPLAY").value_or("").empty() ||
               !EnvironmentValue("WAYLAND_DISPLAY").value_or("").empty()) {
        return std::nullopt;
    }
    // Our own connection to the display named by DISPLAY.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (connection == nullptr) return std::nullopt;
    const auto layout = LayoutFromX11Connection(connection);
    xcb_disconnect(connection);
    return layout;
}
#else
std::optional<KeyLayout> LayoutFromX11() { return std::nullopt; }
#endif

}  // namespace

std::optional<KeyLayout> X11KeyLayout() { return LayoutFromX11(); }

}  // namespace quorvane::config
