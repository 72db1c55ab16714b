// SPDX-License-Identifier: GPL-3.0-or-later
// The key capture control on a real X server with the French keymap, keys
// typed through the server as a keyboard types them, with the input method
// the toolkit picks by itself: dead keys must reach the control like any key.
#include "QuorvaneConfig/keys/CommandTable.h"
#include "QuorvaneConfig/keys/ui/CKeyAssigner.h"
#include "QuorvaneConfig/keys/ui/KeyCaptureEdit.h"
#include "tests/support/BackgroundProcess.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/ProcessRunner.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethod>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorvane::config {
namespace {

// X key codes of a pc105 keyboard (the Linux input code plus 8).
constexpr std::uint8_t kKeyShiftLeft = 50;
constexpr std::uint8_t kKeyControlLeft = 37;
constexpr std::uint8_t kKeyAD01 = 24;  // A on the French keymap
constexpr std::uint8_t kKeyAD03 = 26;  // E
constexpr std::uint8_t kKeyAD11 = 34;  // the dead circumflex, the dead diaeresis with Shift

constexpr int kWaitMs = 3000;

// Key presses made by the X server's test extension, on a connection of our own.
class FakeKeyboard {
public:
    explicit FakeKeyboard(const std::string& display) : m_connection(xcb_connect(display.c_str(), nullptr)) {}
    ~FakeKeyboard() { xcb_disconnect(m_connection); }
    FakeKeyboard(const FakeKeyboard&) = delete;
    FakeKeyboard& operator=(const FakeKeyboard&) = delete;

    bool Usable() const {
        if (xcb_connection_has_error(m_connection) != 0) return false;
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_connection, &xcb_test_id);
        return extension != nullptr && extension->present != 0;
    }
    void Press(std::uint8_t keycode) { Send(XCB_KEY_PRESS, keycode); }
    void Release(std::uint8_t keycode) { Send(XCB_KEY_RELEASE, keycode); }
    // Returns once the server has handled everything sent before.
    void Sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

private:
    void Send(std::uint8_t type, std::uint8_t keycode) {
        xcb_test_fake_input(m_connection, type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        Sync();
    }
    xcb_connection_t* m_connection;
};

bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > kWaitMs) return false;
        QTest::qWait(10);
    }
    return true;
}

class KeyCaptureXServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_server = std::make_unique<test::VirtualXServer>();
        if (s_server->Display().empty()) return;
        const QString setxkbmap = QStandardPaths::findExecutable(QStringLiteral("setxkbmap"));
        const test::ProcessResult keymap =
            test::RunProcess({setxkbmap.toStdString(), "-display", s_server->Display(), "fr"});
        if (setxkbmap.isEmpty() || keymap.exitCode != 0) {
            s_setupError = "setxkbmap fr failed (install x11-xkb-utils and xkb-data): " + keymap.err;
            return;
        }
        s_environment = std::make_unique<test::EnvironmentScope>();
        s_environment->Set("DISPLAY", s_server->Display());
        s_environment->Set("QT_QPA_PLATFORM", "xcb");
        // The input method the toolkit picks when nobody chooses one, and the
        // layout the X server says, not the test run's override.
        s_environment->Unset("QT_IM_MODULE");
        s_environment->Unset("QUORVANE_KEYBOARD_LAYOUT");
        // A locale with a compose table, as on a desktop.
        s_environment->Set("LC_ALL", "C.UTF-8");
        // No session bus: none is launched for the private display, and the
        // desktop's own (its screen reader bus) stays out of the test.
        s_environment->Set("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        static int argc = 1;
        static char name[] = "key-capture-x-server-test";
        static char* argv[] = {name, nullptr};
        s_app = std::make_unique<QApplication>(argc, argv);
        s_keyboard = std::make_unique<FakeKeyboard>(s_server->Display());
        if (!s_keyboard->Usable()) s_setupError = "no XTEST extension on " + s_server->Display();
    }
    static void TearDownTestSuite() {
        s_keyboard.reset();
        s_app.reset();  // before its server goes away
        s_environment.reset();
        s_server.reset();
    }
    void SetUp() override {
        ASSERT_FALSE(s_server->Display().empty()) << s_server->Error();
        ASSERT_TRUE(s_setupError.empty()) << s_setupError;
    }

    // Shows the window and gives it the X input focus: there is no window
    // manager to do it.
    static bool Activate(QWidget& window) {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) return false;
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Each key of the list is pressed and let go in turn; the modifiers are held throughout.
    static void Type(const std::vector<std::uint8_t>& modifiers, const std::vector<std::uint8_t>& keys) {
        for (const std::uint8_t modifier : modifiers) s_keyboard->Press(modifier);
        for (const std::uint8_t key : keys) {
            s_keyboard->Press(key);
            s_keyboard->Release(key);
        }
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) s_keyboard->Release(*it);
    }

    static inline std::unique_ptr<test::VirtualXServer> s_server;
    static inline std::string s_setupError;
    static inline std::unique_ptr<test::EnvironmentScope> s_environment;
    static inline std::unique_ptr<QApplication> s_app;
    static inline std::unique_ptr<FakeKeyboard> s_keyboard;
};

// The premise: this server's keymap has the dead key, and the input method
// composes it with the next letter in an ordinary field.
TEST_F(KeyCaptureXServerTest, AnOrdinaryFieldComposesTheDeadKey) {
    QLineEdit field;
    field.setWindowTitle(QStringLiteral("Ordinary field"));
    ASSERT_TRUE(Activate(field));
    ASSERT_EQ(QApplication::focusWidget(), &field);
    Type({}, {kKeyAD01});
    EXPECT_TRUE(WaitFor([&] { return field.text() == QStringLiteral("a"); })) << field.text().toStdString();
    Type({}, {kKeyAD11, kKeyAD03});
    EXPECT_TRUE(WaitFor([&] { return field.text() == QStringLiteral("a\u00ea"); })) << field.text().toStdString();
}

struct XServerCapture {
    const char* name;
    std::vector<std::uint8_t> modifiers;
    std::vector<std::uint8_t> keys;  // pressed in turn; the last one is kept
    const char* shown;
    std::int32_t modifier;  // what OK stores
    std::int32_t key;
};

TEST_F(KeyCaptureXServerTest, EveryPhysicalKeyIsCapturedDeadKeysIncluded) {
    const XServerCapture cases[] = {
        {"a letter", {}, {kKeyAD01}, "A", 0, 16},
        {"the dead key", {}, {kKeyAD11}, "^", 0, 26},
        {"the dead key with Shift", {kKeyShiftLeft}, {kKeyAD11}, "Shift + ^", 1, 26},
        {"the dead key with Ctrl", {kKeyControlLeft}, {kKeyAD11}, "Ctrl + ^", 2, 26},
        {"a letter after the dead key", {}, {kKeyAD11, kKeyAD03}, "E", 0, 18},
    };
    for (const XServerCapture& c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::inputMethod()->reset();  // no half-composed key left by the case before
        CommandTable commands = DefaultCommandTable();
        CKeyAssigner assigner(commands, 5);
        ASSERT_TRUE(Activate(assigner));
        KeyCaptureEdit* capture = assigner.CaptureControl();
        ASSERT_EQ(QApplication::focusWidget(), capture);
        Type(c.modifiers, c.keys);
        const QString shown = QString::fromUtf8(c.shown);
        EXPECT_TRUE(WaitFor([&] { return capture->text() == shown; }))
            << "shows \"" << capture->text().toStdString() << "\"";
        assigner.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        EXPECT_EQ(commands[5].modifier, c.modifier);
        EXPECT_EQ(commands[5].key, c.key);
    }
}

}  // namespace
}  // namespace quorvane::config
