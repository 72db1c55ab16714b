// Inside one running configurator: the time from constructing each dialog
// that the main menu opens to its first painted frame, against the same for
// a bare dialog with four buttons and a label, measured in turns.
//   quorvane_dialog_paint SIMULATOR_ROOT [RUNS]
#include "QuorvaneConfig/fuel/ui/FuelPlanner.h"
#include "QuorvaneConfig/keys/ui/CKeyConfig.h"
#include "QuorvaneConfig/options/ui/CAircraftConfig.h"
#include "QuorvaneConfig/payload/ui/CAircraftLoadManagers.h"
#include "QuorvaneConfig/shell/AppState.h"
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "QuorvaneConfig/shell/ui/CAircraftSelector.h"
#include "QuorvaneConfig/shell/ui/CConfiguratorDlg.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace quorvane::config;

namespace {

class PaintSeen : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) seen = true;
        return false;
    }
    bool seen = false;
};

std::unique_ptr<QDialog> BareDialog() {
    auto dialog = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(dialog.get());
    layout->addWidget(new QLabel(QStringLiteral("A bare dialog"), dialog.get()));
    for (const char* caption : {"Configuration", "Load Manager", "Fuel Planner", "Key Config"})
        layout->addWidget(new QPushButton(QString::fromLatin1(caption), dialog.get()));
    return dialog;
}

// Milliseconds from construction to the end of the first paint.
double TimeToPaint(const std::function<std::unique_ptr<QDialog>()>& make) {
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QDialog> dialog = make();
    PaintSeen probe;
    dialog->installEventFilter(&probe);
    dialog->show();
    while (!probe.seen) QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = static_cast<double>(timer.nsecsElapsed()) * 1e-6;
    dialog->removeEventFilter(&probe);
    dialog->hide();
    return ms;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SIMULATOR_ROOT [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    QApplication app(argc, argv);
    AppState state;
    state.simulatorRoot = argv[1];
    state.prefsFilePath = PrefsFilePath(state.simulatorRoot);
    state.selectedAircraft = AircraftType::A320;

    struct Contender {
        const char* label;
        std::function<std::unique_ptr<QDialog>()> make;
        std::vector<double> ms;
    };
    std::vector<Contender> contenders = {
        {"bare dialog", BareDialog, {}},
        {"main menu", [&] { return std::make_unique<CConfiguratorDlg>(state); }, {}},
        {"aircraft selector", [&] { return std::make_unique<CAircraftSelector>(state); }, {}},
        {"load manager (A320)", [&] { return std::make_unique<CA320LoadManager>(state); }, {}},
        {"fuel planner (A320)", [&] { return std::make_unique<FuelPlanner>(state); }, {}},
        {"aircraft configuration", [&] { return std::make_unique<CAircraftConfig>(state); }, {}},
        {"key assignments", [&] { return std::make_unique<CKeyConfig>(state); }, {}},
    };
    // The first of each is the one a user waits for; it is shown apart.
    std::printf("first paint inside the running program (first opening, then median of %d):\n", runs);
    TimeToPaint(BareDialog);  // Qt's own first-time set-up is no dialog's cost
    std::vector<double> first;
    for (Contender& contender : contenders) first.push_back(TimeToPaint(contender.make));
    for (int run = 0; run < runs; ++run)
        for (Contender& contender : contenders) contender.ms.push_back(TimeToPaint(contender.make));
    const double baseFirst = first.front();
    const double base = Median(contenders.front().ms);
    for (std::size_t i = 0; i < contenders.size(); ++i) {
        const double median = Median(contenders[i].ms);
        std::printf("  %-24s first %7.2f ms (x %.2f)   again %7.2f ms (x %.2f)\n", contenders[i].label, first[i],
                    first[i] / baseFirst, median, median / base);
    }
    return 0;
}
