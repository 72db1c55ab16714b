// SPDX-License-Identifier: GPL-3.0-or-later
// The windows as a screen reader on the desktop hears them: over the
// accessibility bus (AT-SPI), read by a client of the bus in a process of its
// own (tests/support/atspi_reader.py). The X server, the session bus and the
// accessibility bus are this test's own, so parallel tests never meet. Every
// value label must be read with the value a sighted user sees, and every
// change of one announced to a screen reader already listening.
#include "QuorvaneConfig/fuel/ui/FuelPlanner.h"
#include "QuorvaneConfig/payload/ui/CAircraftLoadManagers.h"
#include "common/ui/FileDialog.h"
#include "common/ui/LimitLine.h"
#include "common/ui/ValueLabel.h"
#include "tests/support/BackgroundProcess.h"
#include "tests/support/ConfigWindowTest.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/TempDir.h"

#include <sys/stat.h>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Failures print texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quorvane::test {
namespace {

using config::AircraftType;
using config::LimitLevel;

// Bounds of every wait, generous for a loaded machine and the sanitizers.
constexpr int kStartMs = 30000;
// Limit for one answer, larger than the start limit because a whole tree may be read for it while
// this process also serves the bus.
constexpr int kAnswerMs = 60000;
// Limit for anything that follows an action: an announcement reaching the reader, or the window
// taking on its new state.
constexpr int kHearMs = 20000;

// Separator between the parts of a limit line's name, as in "margin 12,500 kg" after the MZFW
// figure.
const QString kDot = QStringLiteral(" \u00B7 ");

// Gives an empty string when neither path exists; SetUpTestSuite turns that into its setup error.
std::string BusLauncher() {
    for (const char* path : {"/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"})
        if (std::filesystem::exists(path)) return path;
    return {};
}

// The bus client: one command a line, one JSON answer a line. While it waits
// for an answer this process runs its event loop, which is what answers the
// client's questions about the windows.
class BusReader {
public:
    // Returns an empty string on success and the reason otherwise, the same convention as
    // s_setupError. Nothing may be asked before it has succeeded, since it takes the reader's
    // first line, which answers no command.
    std::string Start() {
        // The system's Python, which the distribution's bindings are for.
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments({QStringLiteral(QUORVANE_SOURCE_DIR "/tests/support/atspi_reader.py"),
                                QString::number(QCoreApplication::applicationPid())});
        // Errors of the script go straight to the test's output, so standard output carries only
        // the JSON lines that NextAnswer parses.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(kStartMs)) return "python3 did not start (install python3)";
        // waitForStarted proves only that Python runs. The first line tells whether the script is
        // usable: "missing" names what has to be installed, "ready" means it takes commands. A
        // timeout gives an object with neither and ends in the last error below.
        const QJsonValue first = NextAnswer(kStartMs);
        if (first.toObject().contains(QStringLiteral("missing")))
            return "install " + first.toObject()[QStringLiteral("missing")].toString().toStdString();
        if (!first.toObject()[QStringLiteral("ready")].toBool())
            return "the bus reader did not start: " + QJsonDocument(first.toObject()).toJson().toStdString();
        return {};
    }
    // Asks politely, then kills. The last wait lets the process end before the QProcess member is
    // destroyed, which would otherwise warn about a running child.
    ~BusReader() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.write("quit\n");
        if (!m_process.waitForFinished(5000)) m_process.kill();
        m_process.waitForFinished(5000);
    }

    // The answer to one command; an object with "error" when there is none.
    // A reader that stopped answering is not asked again: the test fails, fast.
    QJsonValue Ask(const QStringList& fields) {
        // After a timeout the late answer could still arrive and be taken for the answer to the
        // next command, so nothing more is sent once m_lost is set.
        if (m_lost) return QJsonObject{{QStringLiteral("error"), QStringLiteral("the bus reader stopped answering")}};
        // Fields are separated by tabs and the command ends with a newline, for example "act",
        // title, "push button", "Full". A field must therefore hold neither character.
        m_process.write(fields.join(QLatin1Char('\t')).toUtf8() + '\n');
        const QJsonValue answer = NextAnswer(kAnswerMs);
        // Only the object NextAnswer makes itself carries "lost". An "error" reported without it
        // leaves the reader in use.
        m_lost = answer.toObject().contains(QStringLiteral("lost"));
        return answer;
    }

private:
    // Runs the event loop, which sleeps until the next D-Bus message or line.
    QJsonValue NextAnswer(int timeoutMs) {
        // A blocking wait on the process would stop this thread from answering D-Bus, and the
        // reader, which is asking about these windows, would never finish. A nested loop keeps
        // both sides moving.
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        // Output may arrive in pieces, so this signal only wakes the loop; the while condition
        // goes back to sleep until a whole line is there. A line already buffered is returned
        // without entering the loop.
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
        // Without this, a script that dies would be noticed only when the timer runs out.
        QObject::connect(&m_process, &QProcess::finished, &loop, &QEventLoop::quit);
        timeout.start(timeoutMs);
        while (!m_process.canReadLine() && m_process.state() != QProcess::NotRunning && timeout.isActive()) loop.exec();
        // Checked again rather than testing the timer or the process state: a complete line left
        // by a script that has just ended still counts as the answer.
        if (!m_process.canReadLine())
            return QJsonObject{{QStringLiteral("error"), QStringLiteral("the bus reader did not answer")},
                               {QStringLiteral("lost"), true}};
        // A line that is not JSON gives a null document and so an empty object. Callers look for
        // an array or for "done", so it fails their checks.
        const QJsonDocument answer = QJsonDocument::fromJson(m_process.readLine());
        return answer.isArray() ? QJsonValue(answer.array()) : QJsonValue(answer.object());
    }

    QProcess m_process;
    // Stays true once set, because Ask returns before reaching the assignment.
    bool m_lost = false;
};

// Text for failure messages. A value that is neither array nor object prints as an empty object.
std::string Describe(const QJsonValue& value) {
    return value.isArray() ? QJsonDocument(value.toArray()).toJson().toStdString()
                           : QJsonDocument(value.toObject()).toJson().toStdString();
}

// Fixture whose servers, buses, application and reader are shared by the whole suite through
// static members; each test only opens its own window. Setup runs in dependency order and stops at
// the first error, which SetUp then reports for each test.
class AccessibilityBusTest : public ConfigWindowTest {
protected:
    // The order matters: the display and environment come before the processes and the application
    // that read them, the session bus before the launcher that registers on it, and the
    // application before the reader that looks for it. An early return leaves the later pointers
    // null.
    static void SetUpTestSuite() {
        s_x = std::make_unique<VirtualXServer>();
        if (s_x->Display().empty()) return Fail(s_x->Error());
        const std::string launcher = BusLauncher();
        if (launcher.empty()) return Fail("no at-spi-bus-launcher (install at-spi2-core)");

        s_runtime = std::make_unique<TempDir>();
        // The XDG base directory rules ask for a runtime directory that only its owner can enter.
        chmod(s_runtime->Path().c_str(), 0700);
        s_environment = std::make_unique<EnvironmentScope>();
        s_environment->Set("DISPLAY", s_x->Display());
        s_environment->Set("XDG_RUNTIME_DIR", s_runtime->Path());
        // Keeps GSettings in memory, so the user's stored desktop settings are neither read nor
        // written.
        s_environment->Set("GSETTINGS_BACKEND", "memory");
        s_environment->Set("QT_QPA_PLATFORM", "xcb");
        // Makes Qt set up its AT-SPI bridge without waiting for the desktop to say that a screen
        // reader is in use.
        s_environment->Set("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        // Values inherited from the desktop could lead to its own accessibility bus or switch the
        // bridge off, so these three are removed.
        s_environment->Unset("AT_SPI_BUS_ADDRESS");
        s_environment->Unset("QT_ACCESSIBILITY");
        s_environment->Unset("NO_AT_BRIDGE");

        // With --nofork the daemon stays the process that was started, so it can be stopped later.
        // The address it prints is what ReadyLine() supplies below.
        s_sessionBus = std::make_unique<BackgroundProcess>(
            std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address", "{fd}"});
        if (!s_sessionBus->Started()) return Fail(s_sessionBus->Error() + " (install dbus-daemon)");
        // Must be set before the launcher and the application start, as both find the session bus
        // through this variable.
        s_environment->Set("DBUS_SESSION_BUS_ADDRESS", s_sessionBus->ReadyLine());
        // The option brings the accessibility bus up at once instead of on the first request for
        // it.
        s_accessibilityBus =
            std::make_unique<BackgroundProcess>(std::vector<std::string>{launcher, "--launch-immediately"});
        if (!s_accessibilityBus->Started()) return Fail(s_accessibilityBus->Error());

        // QApplication keeps a reference to argc and uses argv for as long as it lives, so locals
        // of this function would dangle once it returns.
        static int argc = 1;
        static char name[] = "accessibility-bus-test";
        static char* argv[] = {name, nullptr};
        s_app = std::make_unique<QApplication>(argc, argv);
        // Qt joins the accessibility bus once the launcher has announced it.
        if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, kStartMs))
            return Fail("Qt did not join the accessibility bus");

        s_reader = std::make_unique<BusReader>();
        if (const std::string error = s_reader->Start(); !error.empty()) return Fail(error);
        // The last step, as it needs both the application and the reader. Without it the first
        // test could miss its announcements.
        if (!HearsTheProbe()) Fail("the bus reader hears no name change");
    }
    // Runs in reverse order of setup, also after a setup that stopped halfway, where resetting a
    // null pointer does nothing. The environment is restored only after the processes that use it
    // are gone.
    static void TearDownTestSuite() {
        s_reader.reset();
        s_app.reset();  // before its buses and server go away
        s_accessibilityBus.reset();
        s_sessionBus.reset();
        s_environment.reset();
        s_runtime.reset();
        s_x.reset();
    }
    // A fatal failure here makes GoogleTest skip the test body, which would otherwise use null
    // members.
    void SetUp() override { ASSERT_TRUE(s_setupError.empty()) << s_setupError; }

    // Only records the text. Setup returns right after calling it, so the first reason is the one
    // kept.
    static void Fail(const std::string& error) { s_setupError = error; }

    // The reader's listener reaches Qt through the registry a moment after it
    // says it is ready; a label renamed until the reader hears it bridges that.
    static bool HearsTheProbe() {
        // Plain Qt, not the helper under test.
        QLabel probe(QStringLiteral("Probe"));
        probe.show();
        QElapsedTimer timer;
        timer.start();
        for (int i = 1; timer.elapsed() < kHearMs; ++i) {
            // The number gives every round a new name, so each one is a real change to announce.
            // The label's text, "Probe", lacks the colon and cannot match the prefix tested below.
            probe.setAccessibleName(QStringLiteral("Probe: ") + QString::number(i));
            const QJsonValue answer = s_reader->Ask({QStringLiteral("heard")});
            // An object instead of an array means an error, and trying again would not help.
            if (!answer.isArray()) return false;
            for (const QJsonValue& event : answer.toArray())
                if (event[QStringLiteral("value")].toString().startsWith(QStringLiteral("Probe: "))) return true;
            QTest::qWait(100);
        }
        return false;
    }

    // False when the window is not exposed within Qt's default wait. Tests assert on it, as the
    // bus can only be asked about a window that is up.
    static bool Show(QWidget& window) {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // The window is found by its title, so the title must be unique among the open windows. On an
    // error the expectation fails and an empty array comes back, which lets the caller go on.
    static QJsonArray Tree(QWidget& window) {
        const QJsonValue tree = s_reader->Ask({QStringLiteral("tree"), window.windowTitle()});
        EXPECT_TRUE(tree.isArray()) << Describe(tree);
        return tree.toArray();
    }

    // Triggers a control as a screen reader would, found by role and name. "done" tells only that
    // the action was carried out; callers wait for its effect themselves.
    static void Act(QWidget& window, const char* role, const QString& name) {
        const QJsonValue done = s_reader->Ask({QStringLiteral("act"), window.windowTitle(), QLatin1String(role), name});
        EXPECT_TRUE(done[QStringLiteral("done")].toBool()) << Describe(done);
    }

    // What the bus reads of every value label and every field of the window
    // is what the window shows, with the level of a limit line.
    static void ExpectBusReadsEveryValue(QWidget& window, const char* when) {
        SCOPED_TRACE(when);
        const QJsonArray tree = Tree(window);
        // First entry with this name that also has the given key. The key tells a field, which has
        // "text", from a caption of the same name; with no match the empty object reads as empty
        // strings.
        const auto node = [&tree](const QString& name, const QString& having) {
            for (const QJsonValue& entry : tree)
                if (entry[QStringLiteral("name")].toString() == name && entry.toObject().contains(having))
                    return entry.toObject();
            return QJsonObject();
        };
        int labels = 0;
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (!ui::IsValueLabel(label)) continue;
            ++labels;
            const QString name = label->accessibleName();
            // The shown text must be part of the spoken name: "lb" in "FOB unit: lb". A limit line
            // with no text yet passes with its bare name, such as "TOW limit".
            EXPECT_TRUE(name.contains(label->text()))
                << name.toStdString() << " does not carry " << label->text().toStdString();
            const QJsonObject read = node(name, QStringLiteral("role"));
            EXPECT_EQ(read[QStringLiteral("role")].toString().toStdString(), "label")
                << label->objectName().toStdString() << ": the bus has no label named " << name.toStdString();
            // The description is where a limit line puts its level, for instance "above the
            // limit", so it has to reach the bus as well.
            EXPECT_EQ(read[QStringLiteral("description")].toString().toStdString(),
                      label->accessibleDescription().toStdString())
                << name.toStdString();
        }
        // Keeps the loop from passing without checking anything, should no value label be
        // recognised.
        EXPECT_GT(labels, 0);
        // A field is read by its text; its caption label may carry the same name.
        for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
            const QJsonObject read = node(field->accessibleName(), QStringLiteral("text"));
            EXPECT_EQ(read[QStringLiteral("text")].toString().toStdString(), field->text().toStdString())
                << field->objectName().toStdString() << " (" << field->accessibleName().toStdString() << ")";
        }
    }

    // Waits until a screen reader has been told each of these names.
    static void ExpectHeard(const std::vector<QString>& names) {
        // Collects over all rounds, because the names may arrive spread over several answers.
        std::vector<QString> heard;
        const auto all = [&] {
            for (const QString& name : names)
                if (std::find(heard.begin(), heard.end(), name) == heard.end()) return false;
            return true;
        };
        QElapsedTimer timer;
        timer.start();
        while (!all() && timer.elapsed() < kHearMs) {
            const QJsonValue answer = s_reader->Ask({QStringLiteral("heard")});
            if (!answer.isArray()) {
                ADD_FAILURE() << Describe(answer);
                return;
            }
            // Other kinds of event are skipped: a matching value in one of them does not prove
            // that the name was announced.
            for (const QJsonValue& event : answer.toArray())
                if (event[QStringLiteral("kind")].toString() == QStringLiteral("name"))
                    heard.push_back(event[QStringLiteral("value")].toString());
            if (!all()) QTest::qWait(50);
        }
        // One failure for each name still missing, so the output shows which labels stayed silent.
        for (const QString& name : names)
            EXPECT_NE(std::find(heard.begin(), heard.end(), name), heard.end())
                << "never heard: " << name.toStdString();
    }

    // Empty means that setup succeeded.
    static inline std::string s_setupError;
    static inline std::unique_ptr<VirtualXServer> s_x;
    static inline std::unique_ptr<TempDir> s_runtime;
    static inline std::unique_ptr<EnvironmentScope> s_environment;
    static inline std::unique_ptr<BackgroundProcess> s_sessionBus;
    static inline std::unique_ptr<BackgroundProcess> s_accessibilityBus;
    static inline std::unique_ptr<QApplication> s_app;
    static inline std::unique_ptr<BusReader> s_reader;
};

TEST_F(AccessibilityBusTest, LoadManagerIsReadWithItsFiguresThroughAnImportASliderMoveAndAUnitSwitch) {
    // The file is in pounds. At the 2.2046 lb to the kilogram that the expected texts agree with,
    // 110,230 lb is exactly 50,000 kg.
    WriteAircraft(AircraftType::kA320, 0, "empty_weight=110230\n");  // 50000 kg: a full load passes the MZFW
    // Answers the import button's request for a file at once, so no file dialog opens and blocks
    // the test.
    ui::SetOpenFileHandler(
        [](const ui::OpenFileRequest&) { return QStringLiteral(QUORVANE_SOURCE_DIR "/tests/data/ofp/a320_kgs.xml"); });
    config::CA320LoadManager dialog(state);
    ASSERT_TRUE(Show(dialog));
    auto* weight = Find<QLabel>(&dialog, "aircraftWeightField");
    auto* line = Find<ui::LimitLine>(&dialog, "zfwLimitLine");
    auto* comparison = Find<QLabel>(&dialog, "ofpComparison");
    ASSERT_TRUE(weight && line && comparison);
    EXPECT_EQ(weight->accessibleName(), "Aircraft Weight: " + weight->text() + " kg");
    // Nothing is loaded yet, so the margin is the limit less the empty weight: 62,500 - 50,000 =
    // 12,500.
    EXPECT_EQ(line->accessibleName(), "ZFW limit: MZFW 62,500 kg" + kDot + "margin 12,500 kg");
    ExpectBusReadsEveryValue(dialog, "at opening");

    Act(dialog, "push button", QStringLiteral("Import OFP\u2026"));
    // The comparison label is empty until a plan has been imported, so its text marks the end of
    // the import.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !comparison->text().isEmpty(); }, kHearMs));
    ExpectHeard({comparison->accessibleName(), line->accessibleName()});
    ExpectBusReadsEveryValue(dialog, "after the import");

    // A screen reader moves a slider through the bus.
    auto* economy = Find<QSlider>(&dialog, "secondStationSlider");
    // The value goes through the bus rather than setValue. By the time the answer is back, the
    // event loop has handled the request, so the slider can be checked without another wait.
    const QJsonValue moved = s_reader->Ask(
        {QStringLiteral("set-value"), dialog.windowTitle(), QStringLiteral("slider"), economy->accessibleName(), "40"});
    EXPECT_TRUE(moved[QStringLiteral("done")].toBool()) << Describe(moved);
    EXPECT_EQ(economy->value(), 40);
    ExpectHeard({line->accessibleName(), comparison->accessibleName()});
    ExpectBusReadsEveryValue(dialog, "after a slider move");

    Act(dialog, "push button", QStringLiteral("Full"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return line->Level() == LimitLevel::kRed; }, kHearMs));
    // 6,688 kg above 62,500 makes a zero fuel weight of 69,188 kg: 19,188 kg of load on the 50,000
    // kg empty aircraft.
    EXPECT_EQ(line->accessibleName(), "ZFW limit: MZFW 62,500 kg" + kDot + "above MZFW by 6,688 kg");
    EXPECT_EQ(line->accessibleDescription(), "above the limit");
    ExpectHeard({line->accessibleName()});
    ExpectBusReadsEveryValue(dialog, "above the MZFW");

    Act(dialog, "radio button", QStringLiteral("Imperial (LBS)"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find<QRadioButton>(&dialog, "imperialRadio")->isChecked(); }, kHearMs));
    EXPECT_TRUE(weight->accessibleName().endsWith(QStringLiteral(" lb")));
    // Fractions are dropped: 62,500 x 2.2046 = 137,787.5 is read as 137,787, and 6,688 x 2.2046 =
    // 14,744.4 as 14,744.
    EXPECT_EQ(line->accessibleName(), "ZFW limit: MZFW 137,787 lb" + kDot + "above MZFW by 14,744 lb");
    ExpectHeard({weight->accessibleName(), line->accessibleName(), comparison->accessibleName()});
    ExpectBusReadsEveryValue(dialog, "in pounds");
    // Takes the handler away again so that it does not stay in force for later tests in this
    // process.
    ui::SetOpenFileHandler({});
}

TEST_F(AccessibilityBusTest, FuelPlannerIsReadWithItsUnitsAndLimitLinesThroughValidateAndAUnitSwitch) {
    // Set before the planner is built, which takes its aircraft from the state.
    state.selectedAircraft = AircraftType::kA320;
    config::FuelPlanner planner(state);
    ASSERT_TRUE(Show(planner));
    auto* tow = Find<ui::LimitLine>(&planner, "towLimitLine");
    auto* lw = Find<ui::LimitLine>(&planner, "lwLimitLine");
    auto* fobUnit = Find<QLabel>(&planner, "fobUnit");
    auto* costIndexUnit = Find<QLabel>(&planner, "costIndexUnit");
    ASSERT_TRUE(tow && lw && fobUnit && costIndexUnit);
    EXPECT_EQ(fobUnit->accessibleName(), "FOB unit: kg");
    EXPECT_EQ(costIndexUnit->accessibleName(), "Cost Index unit: kg/min");
    EXPECT_EQ(tow->accessibleName(), "TOW limit") << "nothing before Validate";
    ExpectBusReadsEveryValue(planner, "at opening");

    // Typed key by key after clearing, so the text passes through the field's own input handling
    // as a user's would.
    for (const auto& [field, text] : {std::pair{"distanceField", "500"}, std::pair{"altitudeField", "33000"},
                                      std::pair{"zeroFuelWeightField", "55000"}}) {
        auto* edit = Find<QLineEdit>(&planner, field);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    Act(planner, "push button", QStringLiteral("Validate"));
    // The limit lines have no text before Validate, so the first text shows that the results are
    // in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tow->text().isEmpty(); }, kHearMs));
    // Margins are limit less weight: 78,000 - 60,183 = 17,817, and below 66,000 - 56,199 = 9,801.
    // With the 55,000 kg typed as zero fuel weight, 5,183 kg of fuel is on board at take-off and
    // 1,199 kg at landing.
    EXPECT_EQ(tow->accessibleName(), "TOW limit: TOW 60,183 kg" + kDot + "MTOW 78,000 kg" + kDot + "margin 17,817 kg");
    EXPECT_EQ(lw->accessibleName(), "LW limit: LW 56,199 kg" + kDot + "MLW 66,000 kg" + kDot + "margin 9,801 kg");
    ExpectHeard({tow->accessibleName(), lw->accessibleName()});
    ExpectBusReadsEveryValue(planner, "after Validate");

    Act(planner, "radio button", QStringLiteral("Imperial (lbs)"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fobUnit->text() == QStringLiteral("lb"); }, kHearMs));
    EXPECT_EQ(fobUnit->accessibleName(), "FOB unit: lb");
    EXPECT_EQ(costIndexUnit->accessibleName(), "Cost Index unit: 100lb/h");
    // Converted with the fraction dropped: 56,199 kg gives 123,896 lb and 66,000 kg gives 145,503
    // lb, whose difference is the 21,607 lb margin.
    EXPECT_EQ(lw->accessibleName(), "LW limit: LW 123,896 lb" + kDot + "MLW 145,503 lb" + kDot + "margin 21,607 lb");
    ExpectHeard(
        {fobUnit->accessibleName(), costIndexUnit->accessibleName(), tow->accessibleName(), lw->accessibleName()});
    ExpectBusReadsEveryValue(planner, "in pounds");
    // The entries were accepted without a message to the user.
    EXPECT_TRUE(messages.messages.empty());
}

}  // namespace
}  // namespace quorvane::test
