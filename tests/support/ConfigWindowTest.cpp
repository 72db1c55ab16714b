#include "tests/support/ConfigWindowTest.h"

#include "QuorvaneConfig/shell/AircraftCatalogue.h"
#include "QuorvaneConfig/shell/RootDiscovery.h"

#include <QDialog>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace quorvane::test {
namespace {

constexpr int kPollMs = 5;
constexpr int kStuckTicks = 2000;  // about ten seconds

}  // namespace

ModalDriver::ModalDriver() {
    timer_.setInterval(kPollMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
}

ModalDriver::~ModalDriver() {
    timer_.stop();
    for (const Expected& left : steps_) ADD_FAILURE() << "expected dialog never came: " << left.className;
}

void ModalDriver::Expect(const char* className, Step step) { steps_.push_back({className, std::move(step)}); }

void ModalDriver::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (modal->property("modalDriverSeen").toBool()) {
        // Already handed to a step that did not close it.
        if (modal == current_ && ++ticksOnCurrent_ > kStuckTicks) {
            ADD_FAILURE() << "dialog left open: " << modal->metaObject()->className();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
        return;
    }
    modal->setProperty("modalDriverSeen", true);
    current_ = modal;
    ticksOnCurrent_ = 0;
    if (steps_.empty() || !modal->inherits(steps_.front().className.c_str())) {
        ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className() << " ("
                      << modal->windowTitle().toStdString() << ")";
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    Step step = std::move(steps_.front().step);
    steps_.pop_front();
    ++handled_;
    step(modal);
}

ConfigWindowTest::ConfigWindowTest() {
    state.simulatorRoot = dir.path() + "/FSX";
    state.prefsFilePath = config::PrefsFilePath(state.simulatorRoot);
}

std::string ConfigWindowTest::AircraftFile(config::AircraftType type, int variant) const {
    const auto paths = config::AircraftFilePaths(state.simulatorRoot, type);
    return variant < static_cast<int>(paths.size()) ? paths[static_cast<std::size_t>(variant)] : std::string();
}

std::string ConfigWindowTest::WriteAircraft(config::AircraftType type, int variant,
                                            const std::string& weightAndBalance) {
    const std::string path = AircraftFile(type, variant);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << "[GENERAL]\natc_type=TEST\n\n[WEIGHT_AND_BALANCE]\n"
                                          << weightAndBalance << "\n[FLAPS]\nflaps=1\n";
    return path;
}

std::string ConfigWindowTest::ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ConfigWindowTest::ValueOf(const std::string& path, const std::string& key) const {
    std::istringstream lines(ReadFile(path));
    std::string line;
    bool inSection = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inSection = line == "[WEIGHT_AND_BALANCE]";
            continue;
        }
        if (inSection && line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return "<missing>";
}

}  // namespace quorvane::test
