// SPDX-License-Identifier: GPL-3.0-or-later
// Inside one running configurator: the time from constructing each dialog
// that the main menu opens to its first painted frame, against the same for
// a bare dialog with four buttons and a label, measured in turns. Beside each
// dialog, a "same widgets" replica: a plain QDialog with as many Qt widgets
// and layouts of the same kinds, texts and image sizes, and none of our code,
// so that Qt's own cost of that many controls shows apart from ours.
//   quorvane_dialog_paint SIMULATOR_ROOT [RUNS] [NAME]
// NAME keeps only the contenders whose label holds it (and the bare dialog).
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/fuel/ui/FuelPlanner.h"
#include "QuorvaneConfig/keys/ui/CKeyConfig.h"
#include "QuorvaneConfig/options/ui/CAircraftConfig.h"
#include "QuorvaneConfig/payload/ui/CAircraftLoadManagers.h"
#include "QuorvaneConfig/shell/AppState.h"
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "QuorvaneConfig/shell/ui/CAircraftSelector.h"
#include "QuorvaneConfig/shell/ui/CConfiguratorDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstring>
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

// --- The replicas. Images are plain pixmaps of the artwork's sizes, made once
// per run as the windows' rendered art is.

QLabel* Picture(QWidget* parent, int width, int height) {
    static std::vector<QPixmap> made;
    auto found =
        std::find_if(made.begin(), made.end(), [&](const QPixmap& p) { return p.size() == QSize(width, height); });
    if (found == made.end()) {
        // With an alpha channel, as the artwork has: drawn by blending.
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(200, 210, 230));
        painter.drawEllipse(QRect(0, 0, width, height));
        painter.end();
        const QPixmap pixmap = QPixmap::fromImage(image);
        made.push_back(pixmap);
        found = made.end() - 1;
    }
    auto* label = new QLabel(parent);
    label->setPixmap(*found);
    label->setFixedSize(width, height);
    return label;
}

QLineEdit* Field(QWidget* parent, int width, const QString& text) {
    auto* field = new QLineEdit(text, parent);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignCenter);
    field->setFixedWidth(width);
    return field;
}

std::unique_ptr<QDialog> Replica(const char* title) {
    auto dialog = std::make_unique<QDialog>();
    dialog->setWindowTitle(QString::fromLatin1(title));
    return dialog;
}

// The flight plan row of the load manager and the fuel planner.
QLayout* OfpRow(QWidget* d) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QPushButton(QStringLiteral("&Import OFP\u2026"), d));
    row->addWidget(new QLabel(d), 1);
    return row;
}

QLayout* OkCancel(QWidget* d, const char* ok) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(new QPushButton(QString::fromLatin1(ok), d));
    row->addWidget(new QPushButton(QStringLiteral("Cancel"), d));
    return row;
}

QGridLayout* PayloadBlock(QWidget* group, const QString& header, const QString& first, const QString& second) {
    auto* block = new QGridLayout;
    block->addWidget(new QLabel(header, group), 0, 2);
    block->addWidget(new QLabel(QStringLiteral("Weight"), group), 0, 3);
    int row = 1;
    for (const QString& caption : {first, second}) {
        block->addWidget(new QLabel(caption, group), row, 0);
        auto* slider = new QSlider(Qt::Horizontal, group);
        slider->setRange(0, 100);
        slider->setValue(50);
        slider->setFixedWidth(100);
        block->addWidget(slider, row, 1);
        block->addWidget(Field(group, 42, QStringLiteral("50")), row, 2);
        block->addWidget(Field(group, 60, QStringLiteral("4250")), row, 3);
        ++row;
    }
    return block;
}

std::unique_ptr<QDialog> LoadManagerReplica() {
    auto dialog = Replica("Replica Load Manager");
    QDialog* d = dialog.get();
    auto* outer = new QVBoxLayout(d);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addWidget(Picture(d, 638, 100));
    auto* body = new QVBoxLayout;
    outer->addLayout(body);
    auto* payload = new QGroupBox(QStringLiteral("Payload"), d);
    auto* payloadLayout = new QGridLayout(payload);
    body->addWidget(payload);
    const QString texts[][3] = {{QStringLiteral("Pax"), QStringLiteral("Business"), QStringLiteral("Economy")},
                                {QStringLiteral("%"), QStringLiteral("Forward Cargo"), QStringLiteral("Aft Cargo")}};
    for (int i = 0; i < 2; ++i) {
        auto* wrap = new QVBoxLayout;
        wrap->addStretch(1);
        wrap->addLayout(PayloadBlock(payload, texts[i][0], texts[i][1], texts[i][2]));
        wrap->addStretch(1);
        payloadLayout->addLayout(wrap, i, 0);
        QLabel* view = i == 0 ? Picture(payload, 270, 198) : Picture(payload, 270, 82);
        payloadLayout->addWidget(view, i, 1, Qt::AlignCenter);
        for (int bar = 0; bar < 2; ++bar) {
            auto* progress = new QProgressBar(view);
            progress->setTextVisible(false);
            progress->setValue(50);
            progress->setGeometry(20 + bar * 120, 40, 100, 10);
        }
    }
    auto* quick = new QHBoxLayout;
    for (const char* text : {"&Empty", "&Full", "&Random"})
        quick->addWidget(new QPushButton(QString::fromLatin1(text), d));
    quick->addStretch(1);
    body->addLayout(quick);
    body->addLayout(OfpRow(d));

    auto* bottom = new QHBoxLayout;
    body->addLayout(bottom);
    auto* totals = new QGroupBox(QStringLiteral("Total Weight"), d);
    auto* totalsLayout = new QGridLayout(totals);
    const char* captions[] = {"Pax Weight", "Cargo Weight", "Aircraft Weight", "ZFW"};
    for (int i = 0; i < 4; ++i) {
        totalsLayout->addWidget(new QLabel(QString::fromLatin1(captions[i]), totals), i / 2, (i % 2) * 2);
        QWidget* value = i == 2 ? static_cast<QWidget*>(new QLabel(QStringLiteral("42390"), d))
                                : static_cast<QWidget*>(Field(d, 72, QStringLiteral("8500")));
        totalsLayout->addWidget(value, i / 2, (i % 2) * 2 + 1);
    }
    totalsLayout->addWidget(new QLabel(QStringLiteral("ZFW 50,890 kg of 62,500 kg max (81%)"), totals), 2, 0, 1, 5);
    bottom->addWidget(totals, 1);
    auto* unit = new QGroupBox(QStringLiteral("Weight Unit"), d);
    auto* unitLayout = new QVBoxLayout(unit);
    auto* metric = new QRadioButton(QStringLiteral("Metric (KG)"), unit);
    metric->setChecked(true);
    unitLayout->addWidget(metric);
    unitLayout->addWidget(new QRadioButton(QStringLiteral("Imperial (LBS)"), unit));
    bottom->addWidget(unit);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(new QPushButton(QStringLiteral("OK"), d));
    buttons->addWidget(new QPushButton(QStringLiteral("Cancel"), d));
    bottom->addLayout(buttons);
    return dialog;
}

std::unique_ptr<QDialog> FuelPlannerReplica() {
    auto dialog = Replica("Replica Fuel Planner");
    QDialog* d = dialog.get();
    auto* outer = new QVBoxLayout(d);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addWidget(Picture(d, 450, 69), 0, Qt::AlignHCenter);
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), d);
    auto* flight = new QGroupBox(QStringLiteral("Flight Information"), d);
    auto* grid = new QGridLayout(flight);
    outer->addWidget(flight);
    const char* captions[] = {"Flying Distance *", "Cruising Altitude *", "Cost Index *",  "Zero Fuel Weight *",
                              "Taxi Fuel",         "Trip Fuel",           "Route Reserve", "Final Fuel"};
    const char* units[] = {"NM", "feet", "kg/min", "kg", "kg", "kg", "%", "kg"};
    for (int i = 0; i < 8; ++i) {
        const int row = i % 4;
        const int column = i < 4 ? 0 : 4;
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), flight), row, column);
        auto* field = new QLineEdit(d);
        field->setValidator(digits);
        field->setFixedWidth(76);
        grid->addWidget(field, row, column + 1);
        grid->addWidget(new QLabel(QString::fromLatin1(units[i]), d), row, column + 2);
    }
    outer->addLayout(OfpRow(d));
    auto* middle = new QHBoxLayout;
    outer->addLayout(middle);
    auto* unitBox = new QGroupBox(QStringLiteral("Unit System"), d);
    auto* unitLayout = new QHBoxLayout(unitBox);
    auto* metric = new QRadioButton(QStringLiteral("Metric (kg)"), unitBox);
    metric->setChecked(true);
    unitLayout->addWidget(metric);
    unitLayout->addWidget(new QRadioButton(QStringLiteral("Imperial (lbs)"), unitBox));
    unitLayout->addStretch(1);
    middle->addWidget(unitBox, 1);
    middle->addWidget(new QPushButton(QStringLiteral("Validate"), d), 0, Qt::AlignBottom);

    auto* fuel = new QGroupBox(QStringLiteral("Fuel Management"), d);
    auto* fuelLayout = new QVBoxLayout(fuel);
    outer->addWidget(fuel);
    auto* fobRow = new QHBoxLayout;
    fobRow->addStretch(1);
    fobRow->addWidget(new QLabel(QStringLiteral("FOB"), fuel));
    auto* frame = new QFrame(fuel);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    (new QHBoxLayout(frame))->addWidget(Field(fuel, 124, QString()));
    fobRow->addWidget(frame);
    fobRow->addWidget(new QLabel(QStringLiteral("kg"), d));
    fobRow->addStretch(1);
    fuelLayout->addLayout(fobRow);
    for (int i = 0; i < 2; ++i) {
        auto* line = new QLabel(fuel);
        line->setWordWrap(true);
        fuelLayout->addWidget(line);
    }
    QLabel* tanks = Picture(fuel, 480, 140);
    fuelLayout->addWidget(tanks, 0, Qt::AlignHCenter);
    for (int i = 0; i < 5; ++i) Field(tanks, 104, QString())->move(8 + i * 90, 30 + (i % 3) * 30);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QStringLiteral("LEFT"), tanks);
        label->adjustSize();
        label->move(90 + i * 150, 6);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(new QPushButton(QStringLiteral("Close"), d));
    outer->addLayout(bottom);
    return dialog;
}

std::unique_ptr<QDialog> AircraftConfigReplica() {
    auto dialog = Replica("Replica Configuration");
    QDialog* d = dialog.get();
    auto group = [d](const char* title) { return new QGroupBox(QString::fromLatin1(title), d); };
    auto radios = [d](QLayout* layout, std::initializer_list<const char*> texts) {
        auto* buttons = new QButtonGroup(d);
        for (const char* text : texts) {
            auto* radio = new QRadioButton(QString::fromLatin1(text), d);
            buttons->addButton(radio);
            layout->addWidget(radio);
        }
        buttons->buttons().front()->setChecked(true);
    };
    auto sliderRow = [](QGroupBox* box, const char* value) {
        auto* row = new QHBoxLayout(box);
        auto* slider = new QSlider(Qt::Horizontal, box);
        slider->setRange(0, 100);
        row->addWidget(slider, 1);
        auto* label = new QLabel(QString::fromLatin1(value), box);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(80);
        row->addWidget(label);
    };
    auto* realism = group("User Experience (Realism)");
    radios(new QHBoxLayout(realism), {"Beginner", "Intermediate", "Expert"});
    auto* irs = group("IRS Alignment Time");
    sliderRow(irs, "3 min");
    auto* unit = group("Unit System");
    radios(new QHBoxLayout(unit), {"Metric System (KG)", "Imperial System (Lbs)"});
    auto* volume = group("Panel Sound Volume");
    sliderRow(volume, "80 %");
    auto* network = group("Network Flight");
    (new QVBoxLayout(network))
        ->addWidget(new QCheckBox(QStringLiteral("Use FSUIPC for Squawk Box 3 support"), network));
    auto* left = new QVBoxLayout;
    for (QGroupBox* box : {realism, irs, unit, volume, network}) left->addWidget(box);
    left->addStretch(1);

    auto* mcdu = group("MCDU Keyboard Input");
    auto* mcduGrid = new QGridLayout(mcdu);
    mcduGrid->addWidget(new QLabel(QStringLiteral("Key Modifiers"), mcdu), 0, 0);
    mcduGrid->addWidget(new QLabel(QStringLiteral("Key Locks"), mcdu), 0, 1);
    auto* modifiers = new QVBoxLayout;
    radios(modifiers, {"Shift", "Control", "Control-Shift", "Windows"});
    auto* locks = new QVBoxLayout;
    radios(locks, {"None", "Scroll Lock", "Caps Lock", "Num Lock"});
    mcduGrid->addLayout(modifiers, 1, 0);
    mcduGrid->addLayout(locks, 1, 1);
    auto* startup = group("Startup");
    auto* startupRow = new QHBoxLayout(startup);
    startupRow->addStretch(1);
    startupRow->addWidget(new QPushButton(QStringLiteral("Cold && Dark"), startup));
    startupRow->addStretch(1);
    auto* pushback = group("Pushback");
    radios(new QHBoxLayout(pushback), {"Standard", "PPU"});
    auto* autoPause = group("Auto-Pause");
    (new QVBoxLayout(autoPause))
        ->addWidget(new QCheckBox(QStringLiteral("Pause 20 NM before Top of Descent"), autoPause));
    auto* right = new QVBoxLayout;
    for (QGroupBox* box : {mcdu, startup, pushback, autoPause}) right->addWidget(box);
    right->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* body = new QVBoxLayout;
    body->addLayout(columns);
    body->addLayout(OkCancel(d, "Ok"));
    auto* layout = new QVBoxLayout(d);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Picture(d, 638, 100), 0, Qt::AlignHCenter);
    layout->addLayout(body);
    return dialog;
}

// As many list entries as the command table holds names.
std::unique_ptr<QDialog> KeyConfigReplica(int entries) {
    auto dialog = Replica("Replica Key Assignments");
    QDialog* d = dialog.get();
    auto* list = new QComboBox(d);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMinimumContentsLength(30);
    list->addItem(QStringLiteral("Select a command"));
    for (int i = 0; i < entries; ++i) list->addItem(QStringLiteral("Replica command number %1").arg(i), i);
    auto* group = new QGroupBox(QStringLiteral("Key Assignment"), d);
    auto* groupLayout = new QVBoxLayout(group);
    auto* field = new QLineEdit(group);
    field->setReadOnly(true);
    groupLayout->addWidget(field);
    auto* changeRow = new QHBoxLayout;
    changeRow->addStretch(1);
    changeRow->addWidget(new QPushButton(QStringLiteral("&Change Assignment"), group));
    changeRow->addStretch(1);
    groupLayout->addLayout(changeRow);
    auto* layout = new QVBoxLayout(d);
    layout->addWidget(list);
    layout->addWidget(group);
    layout->addStretch(1);
    layout->addLayout(OkCancel(d, "OK"));
    d->setFixedSize(d->sizeHint().expandedTo(QSize(360, 210)));
    return dialog;
}

// Milliseconds from construction to the end of the first paint, and its parts.
struct Timing {
    double buildMs = 0;  // the constructor
    double showMs = 0;   // show(): first show, polish, layout
    double totalMs = 0;  // to the end of the first paint
};

Timing TimeToPaint(const std::function<std::unique_ptr<QDialog>()>& make) {
    QElapsedTimer timer;
    timer.start();
    Timing timing;
    std::unique_ptr<QDialog> dialog = make();
    timing.buildMs = static_cast<double>(timer.nsecsElapsed()) * 1e-6;
    PaintSeen probe;
    dialog->installEventFilter(&probe);
    dialog->show();
    timing.showMs = static_cast<double>(timer.nsecsElapsed()) * 1e-6 - timing.buildMs;
    while (!probe.seen) QApplication::processEvents(QEventLoop::AllEvents, 5);
    timing.totalMs = static_cast<double>(timer.nsecsElapsed()) * 1e-6;
    dialog->removeEventFilter(&probe);
    dialog->hide();
    return timing;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SIMULATOR_ROOT [RUNS] [NAME]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    const char* only = argc > 3 ? argv[3] : "";
    QApplication app(argc, argv);
    AppState state;
    state.simulatorRoot = argv[1];
    state.prefsFilePath = PrefsFilePath(state.simulatorRoot);
    state.selectedAircraft = AircraftType::kA320;
    // The key dialog fills the table as it opens; the replica lists as many names.
    auto commandNames = [&state] {
        return static_cast<int>(std::count_if(state.commandTable.begin(), state.commandTable.end(),
                                              [](const CommandEntry& entry) { return !entry.name.empty(); }));
    };

    struct Contender {
        const char* label;
        std::function<std::unique_ptr<QDialog>()> make;
        std::vector<double> build, show, total;
    };
    std::vector<Contender> contenders = {
        {"bare dialog", BareDialog, {}, {}, {}},
        {"main menu", [&] { return std::make_unique<CConfiguratorDlg>(state); }, {}, {}, {}},
        {"aircraft selector", [&] { return std::make_unique<CAircraftSelector>(state); }, {}, {}, {}},
        {"load manager (A320)", [&] { return std::make_unique<CA320LoadManager>(state); }, {}, {}, {}},
        {"fuel planner (A320)", [&] { return std::make_unique<FuelPlanner>(state); }, {}, {}, {}},
        // As the main menu opens it: after asking whether the type is installed.
        {"fuel planner, menu's way",
         [&] {
             (void)IsInstalled(AircraftFilePaths(state.simulatorRoot, state.selectedAircraft));
             return std::make_unique<FuelPlanner>(state);
         },
         {},
         {},
         {}},
        {"aircraft configuration", [&] { return std::make_unique<CAircraftConfig>(state); }, {}, {}, {}},
        {"key assignments", [&] { return std::make_unique<CKeyConfig>(state); }, {}, {}, {}},
        // Measured after the dialogs, so that their first openings pay Qt's
        // first-time costs as in the program; the replicas' "first" is warm.
        {"  same widgets: load m.", LoadManagerReplica, {}, {}, {}},
        {"  same widgets: fuel p.", FuelPlannerReplica, {}, {}, {}},
        {"  same widgets: config", AircraftConfigReplica, {}, {}, {}},
        {"  same widgets: keys", [&] { return KeyConfigReplica(commandNames()); }, {}, {}, {}},
    };
    std::erase_if(contenders, [&](const Contender& c) {
        return &c != &contenders.front() && std::strstr(c.label, only) == nullptr;
    });
    // The first of each is the one a user waits for; it is shown apart.
    std::printf(
        "first paint inside the running program (first opening, then median of %d; again = build + show + "
        "paint):\n",
        runs);
    TimeToPaint(BareDialog);  // Qt's own first-time set-up is no dialog's cost
    std::vector<double> first;
    for (Contender& contender : contenders) first.push_back(TimeToPaint(contender.make).totalMs);
    for (int run = 0; run < runs; ++run)
        for (Contender& contender : contenders) {
            const Timing timing = TimeToPaint(contender.make);
            contender.build.push_back(timing.buildMs);
            contender.show.push_back(timing.showMs);
            contender.total.push_back(timing.totalMs);
        }
    const double baseFirst = first.front();
    const double base = Median(contenders.front().total);
    for (std::size_t i = 0; i < contenders.size(); ++i) {
        const Contender& c = contenders[i];
        const double median = Median(c.total);
        const double build = Median(c.build);
        const double show = Median(c.show);
        std::printf("  %-24s first %7.2f ms (x %5.2f)   again %6.2f ms (x %5.2f) = %5.2f + %5.2f + %5.2f\n", c.label,
                    first[i], first[i] / baseFirst, median, median / base, build, show,
                    std::max(0.0, median - build - show));
    }
    return 0;
}
