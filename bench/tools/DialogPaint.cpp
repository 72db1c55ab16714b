// SPDX-License-Identifier: GPL-3.0-or-later
// Each dialog that the configurator's main menu opens, found by pressing every
// button of a real main menu (a command behind the aircraft selector once per
// type it offers), timed from the press to the end of its first paint against
// a "same widgets" replica: a plain QDialog with as many Qt widgets and
// layouts of the same kinds, texts and image sizes, in a window of the
// dialog's size, and none of our code, so that Qt's own cost of that many
// controls shows apart from ours. A dialog without a replica fails the run.
// Each measuring process is a fresh program, so its first openings are a
// user's; the replicas are opened in a fresh one of their own, in the order
// their dialogs were and over a replica of the main menu kept open as the
// menu is, so that Qt's first-time costs fall on each side alike.
// Several pairs give the range, every other one with its replicas first.
//   quorvane_dialog_paint SIMULATOR_ROOT [RUNS] [PROCESSES]
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/fuel/FuelPlannerModel.h"
#include "QuorvaneConfig/fuel/ui/FuelPlanner.h"
#include "QuorvaneConfig/keys/CommandTable.h"
#include "QuorvaneConfig/keys/ui/CKeyConfig.h"
#include "QuorvaneConfig/options/ui/CAircraftConfig.h"
#include "QuorvaneConfig/payload/ui/CAircraftLoadManagers.h"
#include "QuorvaneConfig/res/ConfigImages.h"
#include "QuorvaneConfig/shell/AppState.h"
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "QuorvaneConfig/shell/ui/CAircraftSelector.h"
#include "QuorvaneConfig/shell/ui/CConfiguratorApp.h"
#include "QuorvaneConfig/shell/ui/CConfiguratorDlg.h"
#include "common/discovery/RememberedChoice.h"
#include "common/ui/FileDialog.h"
#include "common/ui/MessageBox.h"
#include "common/ui/PlatformStart.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace quorvane::config;
namespace ui = quorvane::ui;
namespace discovery = quorvane::discovery;

namespace {

std::unique_ptr<QDialog> BareDialog() {
    auto dialog = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(dialog.get());
    layout->addWidget(new QLabel(QStringLiteral("A bare dialog"), dialog.get()));
    for (const char* caption : {"Configuration", "Load Manager", "Fuel Planner", "Key Config"})
        layout->addWidget(new QPushButton(QString::fromLatin1(caption), dialog.get()));
    return dialog;
}

// The texts of ours the replicas show, read from our tables before any timing:
// the key list's command names (as many as the dialog's list showed) and the
// figures the fuel planner opens with, in the order of its fields.
struct ReplicaTexts {
    QStringList commandNames;
    QStringList plannerFigures;
};

ReplicaTexts ReadReplicaTexts(int commandNames) {
    ReplicaTexts texts;
    for (const CommandEntry& entry : DefaultCommandTable())
        if (!entry.name.empty() && texts.commandNames.size() < commandNames)
            texts.commandNames.append(QString::fromStdString(entry.name));
    const FuelPlannerFields f = FuelPlannerModel(AircraftType::kA320, 0).InitialFields();
    for (const std::string* figure : {&f.distance, &f.altitude, &f.costIndex, &f.zeroFuelWeight, &f.taxiFuel,
                                      &f.tripFuel, &f.routeReserve, &f.finalFuel, &f.alternateFuel, &f.extraFuel})
        texts.plannerFigures.append(QString::fromStdString(*figure));
    return texts;
}

// --- The replicas. Images are plain pixmaps of the artwork's sizes, made once
// per run as the windows' rendered art is.

const QPixmap& Pixmap(QSize size) {
    static std::vector<QPixmap> made;
    auto found = std::find_if(made.begin(), made.end(), [&](const QPixmap& p) { return p.size() == size; });
    if (found != made.end()) return *found;
    // With an alpha channel, as the artwork has: drawn by blending.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 210, 230));
    painter.drawEllipse(QRect(QPoint(0, 0), size));
    painter.end();
    made.push_back(QPixmap::fromImage(image));
    return made.back();
}

// As the main menu takes its windows' images once it is painted.
void PrepareReplicaPixmaps() {
    for (const images::ShownImage& image : images::WindowImages()) Pixmap(image.logicalSize);
}

QLabel* Picture(QWidget* parent, QSize size) {
    auto* label = new QLabel(parent);
    label->setPixmap(Pixmap(size));
    label->setFixedSize(size);
    return label;
}

// An image button: a plain push button with an icon of the artwork's size.
QPushButton* ImageButton(QWidget* parent, QSize size, const QString& caption) {
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon(Pixmap(size)));
    button->setIconSize(size);
    button->setToolTip(caption);
    return button;
}

// A label whose text can be selected and copied (with the keyboard too: then
// it is a tab stop), as the windows' value lines are.
QLabel* SelectableLabel(const QString& text, QWidget* parent, bool byKeyboard = false) {
    auto* label = new QLabel(text, parent);
    label->setTextInteractionFlags(byKeyboard ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                              : Qt::TextSelectableByMouse);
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

// The flight plan row of the load manager and the fuel planner, and its
// notices line under it (hidden until a plan brings notices).
QLayout* OfpRow(QWidget* d) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QPushButton(QStringLiteral("&Import OFP\u2026"), d));
    row->addWidget(SelectableLabel(QString(), d), 1);
    return row;
}

QLabel* OfpNotices(QWidget* d) {
    QLabel* notices = SelectableLabel(QString(), d);
    notices->setWordWrap(true);
    notices->hide();
    return notices;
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
    outer->addWidget(Picture(d, images::kHeaderSize));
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
        QLabel* view = i == 0 ? Picture(payload, images::kTopViewSize) : Picture(payload, images::kSideViewSize);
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
    body->addWidget(OfpNotices(d));

    auto* bottom = new QHBoxLayout;
    body->addLayout(bottom);
    auto* totals = new QGroupBox(QStringLiteral("Total Weight"), d);
    auto* totalsLayout = new QGridLayout(totals);
    const char* captions[] = {"Pax Weight", "Cargo Weight", "Aircraft Weight", "ZFW"};
    for (int i = 0; i < 4; ++i) {
        totalsLayout->addWidget(new QLabel(QString::fromLatin1(captions[i]), totals), i / 2, (i % 2) * 2);
        QWidget* value = i == 2 ? static_cast<QWidget*>(SelectableLabel(QStringLiteral("42390"), d))
                                : static_cast<QWidget*>(Field(d, 72, QStringLiteral("8500")));
        totalsLayout->addWidget(value, i / 2, (i % 2) * 2 + 1);
    }
    totalsLayout->addWidget(SelectableLabel(QStringLiteral("ZFW 50,890 kg of 62,500 kg max (81%)"), totals), 2, 0, 1,
                            5);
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

std::unique_ptr<QDialog> FuelPlannerReplica(const QStringList& figures) {
    auto dialog = Replica("Replica Fuel Planner");
    QDialog* d = dialog.get();
    auto* outer = new QVBoxLayout(d);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addWidget(Picture(d, images::kMenuBannerSize), 0, Qt::AlignHCenter);
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), d);
    auto* flight = new QGroupBox(QStringLiteral("Flight Information"), d);
    auto* grid = new QGridLayout(flight);
    outer->addWidget(flight);
    // Four fields on the left, six on the right.
    const char* captions[] = {"Flying Distance *", "Cruising Altitude *", "Cost Index *",  "Zero Fuel Weight *",
                              "Taxi Fuel",         "Trip Fuel",           "Route Reserve", "Final Fuel",
                              "Alternate Fuel",    "Extra Fuel"};
    const char* units[] = {"NM", "feet", "kg/min", "kg", "kg", "kg", "%", "kg", "kg", "kg"};
    for (int i = 0; i < 10; ++i) {
        const int row = i < 4 ? i : i - 4;
        const int column = i < 4 ? 0 : 4;
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), flight), row, column);
        auto* field = new QLineEdit(figures.value(i), d);
        field->setValidator(digits);
        field->setFixedWidth(76);
        grid->addWidget(field, row, column + 1);
        grid->addWidget(new QLabel(QString::fromLatin1(units[i]), d), row, column + 2);
    }
    outer->addLayout(OfpRow(d));
    outer->addWidget(OfpNotices(d));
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
        QLabel* line = SelectableLabel(QString(), fuel);
        line->setWordWrap(true);
        fuelLayout->addWidget(line);
    }
    QLabel* tanks = Picture(fuel, images::kFuelWingsSize);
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
    layout->addWidget(Picture(d, images::kHeaderSize), 0, Qt::AlignHCenter);
    layout->addLayout(body);
    return dialog;
}

std::unique_ptr<QDialog> KeyConfigReplica(const QStringList& names) {
    auto dialog = Replica("Replica Key Assignments");
    QDialog* d = dialog.get();
    auto* list = new QComboBox(d);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMinimumContentsLength(30);
    list->addItem(QStringLiteral("Select a command"));
    for (qsizetype i = 0; i < names.size(); ++i) list->addItem(names[i], static_cast<int>(i));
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

std::unique_ptr<QDialog> MainMenuReplica() {
    auto dialog = Replica("Replica Main Menu");
    QDialog* d = dialog.get();
    auto* layout = new QVBoxLayout(d);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (const char* caption : {"Configuration", "Load Manager", "Fuel Planner", "Key Config"})
        layout->addWidget(ImageButton(d, images::kMenuBannerSize, QString::fromLatin1(caption)));
    auto* folderLine = new QWidget(d);
    auto* folderRow = new QHBoxLayout(folderLine);
    folderRow->setContentsMargins(0, 0, 0, 0);
    folderRow->addWidget(SelectableLabel(QStringLiteral("Simulator folder: ~/Games/FSX"), folderLine, true), 1);
    folderRow->addWidget(new QPushButton(QStringLiteral("Change\u2026"), folderLine));
    layout->addWidget(folderLine);
    layout->addSpacing(6);
    auto* exitButton = new QPushButton(QStringLiteral("Exit"), d);
    exitButton->setMinimumSize(110, 30);
    layout->addWidget(exitButton, 0, Qt::AlignHCenter);
    return dialog;
}

std::unique_ptr<QDialog> SelectorReplica() {
    auto dialog = Replica("Replica Aircraft Selector");
    QDialog* d = dialog.get();
    auto* layout = new QVBoxLayout(d);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* group = new QButtonGroup(d);
    for (const char* caption : {"A318", "A319", "A320", "A321", "ACJ"}) {
        QPushButton* button = ImageButton(d, images::kSelectorImageSize, QString::fromLatin1(caption));
        button->setCheckable(true);
        group->addButton(button);
        layout->addWidget(button, 0, Qt::AlignHCenter);
    }
    layout->addSpacing(6);
    layout->addWidget(new QPushButton(QStringLiteral("Select an aircraft..."), d));
    return dialog;
}

std::unique_ptr<QDialog> ChooserReplica() {
    auto dialog = Replica("Replica Simulator Chooser");
    QDialog* d = dialog.get();
    auto* layout = new QVBoxLayout(d);
    auto* explanation = new QLabel(
        QStringLiteral("The aircraft were found in more than one simulator folder. Choose the one to work on."), d);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto* list = new QListWidget(d);
    list->setSpacing(4);
    list->setMinimumWidth(520);
    new QListWidgetItem(QStringLiteral("~/Games/FSX\nFSX \u00b7 found in the home folder \u00b7 A318, A319, A320, "
                                       "A321, ACJ"),
                        list);
    list->setCurrentRow(0);
    layout->addWidget(list);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton(QStringLiteral("Choose another folder\u2026"), d));
    buttons->addStretch(1);
    buttons->addWidget(new QPushButton(QStringLiteral("Use this folder"), d));
    buttons->addWidget(new QPushButton(QStringLiteral("Cancel"), d));
    layout->addLayout(buttons);
    return dialog;
}
// Shows a window and waits for the end of its first paint.
void ShowAndPaint(QWidget& window) {
    class PaintSeen : public QObject {
    public:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) seen = true;
            return false;
        }
        bool seen = false;
    } probe;
    window.installEventFilter(&probe);
    window.show();
    while (!probe.seen) QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
    window.removeEventFilter(&probe);
}

QString ShortClassName(const QMetaObject* meta) {
    const QString name = QString::fromLatin1(meta->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

// How many widgets of each Qt class a window holds, ours counted as the Qt
// class they are made from: "QLabel=31 QLineEdit=16 ...". A dialog and its
// replica must agree, or the replica no longer stands for it.
QString Census(const QWidget* window) {
    std::map<QString, int> counts;
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        const QMetaObject* meta = child->metaObject();
        while (meta->superClass() && !QByteArray(meta->className()).startsWith('Q')) meta = meta->superClass();
        ++counts[QString::fromLatin1(meta->className())];
    }
    QStringList parts;
    for (const auto& [name, count] : counts) parts.append(name + QLatin1Char('=') + QString::number(count));
    return parts.join(QLatin1Char(' '));
}

// Times each dialog that opens while an action runs, from the action's start
// (or the answer to the dialog before it) to the end of its first paint, and
// then answers it: the aircraft selector with the type asked for, any other
// by Cancel. Message boxes and file choosers are answered through their seams.
class DialogWatch : public QObject {
public:
    struct Opening {
        QPointer<QDialog> dialog;
        const QMetaObject* meta = nullptr;  // still there when the dialog is gone
        QString name;                       // class name, and the type the selector gave it
        double ms = 0;
        QString census;  // as first painted
        QSize size;      // of the window, then
    };

    DialogWatch() {
        m_clock.start();
        qApp->installEventFilter(this);
    }
    ~DialogWatch() override { qApp->removeEventFilter(this); }
    DialogWatch(const DialogWatch&) = delete;
    DialogWatch& operator=(const DialogWatch&) = delete;

    // A window whose paints are not an opening (the main menu the walk presses).
    void Ignore(QWidget* window) { m_ignored = window; }

    // The dialogs that opened while act ran, in order.
    std::vector<Opening> Run(const std::function<void()>& act, AircraftType pick = AircraftType::kNone) {
        m_openings.clear();
        m_pick = pick;
        m_picked.clear();
        // What the last action left for the event loop (deferred deletions,
        // repaints) is done first, as in the pause before a user's next press.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        m_mark = m_clock.nsecsElapsed();
        act();
        return std::move(m_openings);
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint || !object->isWidgetType()) return false;
        auto* dialog = qobject_cast<QDialog*>(object);
        if (!dialog || !dialog->isWindow() || dialog == m_ignored) return false;
        if (std::any_of(m_openings.begin(), m_openings.end(), [&](const Opening& o) { return o.dialog == dialog; }))
            return false;
        QString name = ShortClassName(dialog->metaObject());
        if (!m_picked.isEmpty()) name += QStringLiteral(" (%1)").arg(m_picked);
        m_openings.push_back({dialog, dialog->metaObject(), name, 0, Census(dialog), dialog->size()});
        // Queued: runs once this paint is over.
        QMetaObject::invokeMethod(
            this,
            [this, index = m_openings.size() - 1] {
                Opening& opening = m_openings[index];
                const qint64 now = m_clock.nsecsElapsed();
                opening.ms = static_cast<double>(now - m_mark) * 1e-6;
                m_mark = now;
                if (opening.dialog) Answer(opening.dialog);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    void Answer(QDialog* dialog) {
        if (auto* selector = qobject_cast<CAircraftSelector*>(dialog)) {
            if (QAbstractButton* button = selector->TypeButton(m_pick)) {
                button->click();
                m_picked = button->accessibleName();
                selector->accept();
                return;
            }
        }
        dialog->reject();
    }

    QWidget* m_ignored = nullptr;
    QElapsedTimer m_clock;
    qint64 m_mark = 0;
    AircraftType m_pick = AircraftType::kNone;
    QString m_picked;
    std::vector<Opening> m_openings;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each replica by the dialog class it stands for (the key).
struct ReplicaKind {
    const char* dialogClass;
    std::unique_ptr<QDialog> (*make)(const ReplicaTexts& texts);
};
constexpr ReplicaKind kReplicas[] = {
    {"CConfiguratorDlg", [](const ReplicaTexts&) { return MainMenuReplica(); }},
    {"CAircraftSelector", [](const ReplicaTexts&) { return SelectorReplica(); }},
    {"CLoadManagerBase", [](const ReplicaTexts&) { return LoadManagerReplica(); }},
    {"FuelPlanner", [](const ReplicaTexts& texts) { return FuelPlannerReplica(texts.plannerFigures); }},
    {"CAircraftConfig", [](const ReplicaTexts&) { return AircraftConfigReplica(); }},
    {"CKeyConfig", [](const ReplicaTexts& texts) { return KeyConfigReplica(texts.commandNames); }},
    {"SimulatorChooser", [](const ReplicaTexts&) { return ChooserReplica(); }},
};

// Which replica stands for a dialog: the first class of its inheritance with
// one (so the five load managers share theirs), or null.
const char* ReplicaKeyOf(const QMetaObject* dialogClass) {
    for (const QMetaObject* meta = dialogClass; meta && meta != &QDialog::staticMetaObject; meta = meta->superClass()) {
        const QString name = ShortClassName(meta);
        for (const ReplicaKind& kind : kReplicas)
            if (name == QLatin1String(kind.dialogClass)) return kind.dialogClass;
    }
    return nullptr;
}

std::unique_ptr<QDialog> MakeReplica(const QString& key, const ReplicaTexts& texts) {
    for (const ReplicaKind& kind : kReplicas)
        if (key == QLatin1String(kind.dialogClass)) return kind.make(texts);
    return nullptr;
}

// An entry of the sequence: "+FuelPlanner@541x737" is a fuel planner's
// replica, opened as the one before it closed, in a window of that size.
struct SequenceEntry {
    QString key;
    QSize size;
};

SequenceEntry ParseSequenceEntry(QString entry) {
    if (entry.startsWith(QLatin1Char('+'))) entry.remove(0, 1);
    const qsizetype at = entry.lastIndexOf(QLatin1Char('@'));
    const QStringList size = entry.mid(at + 1).split(QLatin1Char('x'));
    if (at < 0 || size.size() != 2) return {entry, {}};
    return {entry.left(at), QSize(size[0].toInt(), size[1].toInt())};
}

// One dialog's openings in one process.
struct Measured {
    QString name;      // "FuelPlanner (A320)"
    QString command;   // the main menu's button that opened it
    int position = 0;  // of its first opening in the first walk
    double firstMs = 0;
    std::vector<double> againMs;
    QString census;
};

// The first measuring process: every dialog found through the main menu's
// buttons. It prints the replicas of the first walk's openings in their order
// ("sequence"), how many names the key list showed ("entries"), and a line
// per dialog; a dialog without a replica is reported and fails the run.
int MeasureDialogs(const char* root, int runs) {
    AppState state;
    state.simulatorRoot = root;
    state.prefsFilePath = PrefsFilePath(state.simulatorRoot);
    ui::SetMessageHandler([](const ui::MessageRequest&) {});
    ui::SetOpenFileHandler([](const ui::OpenFileRequest&) { return QString(); });

    // Qt's own first-time set-up is no dialog's cost.
    {
        DialogWatch warmUp;
        warmUp.Run([] { BareDialog()->exec(); });
    }
    std::vector<Measured> measured;
    QStringList sequence;
    bool complete = true;
    auto record = [&](const std::vector<DialogWatch::Opening>& openings, const QString& command, bool first) {
        for (const DialogWatch::Opening& opening : openings) {
            const char* key = ReplicaKeyOf(opening.meta);
            // "+" when it opened as the one before it closed (a window after
            // the selector), so that its replica's time holds that close too.
            const QString continues = &opening == &openings.front() ? QString() : QStringLiteral("+");
            if (first)
                sequence.append(continues + QString::fromLatin1(key ? key : "-") +
                                QStringLiteral("@%1x%2").arg(opening.size.width()).arg(opening.size.height()));
            auto known = std::find_if(measured.begin(), measured.end(),
                                      [&](const Measured& m) { return m.name == opening.name; });
            if (known == measured.end()) {
                if (!key) {
                    std::printf(
                        "error\tthe dialog %s, opened by the main menu's \"%s\", has no same-widgets "
                        "replica in bench/tools/DialogPaint.cpp\n",
                        qPrintable(opening.name), qPrintable(command));
                    complete = false;
                }
                measured.push_back(
                    {opening.name, command, static_cast<int>(sequence.size()) - 1, opening.ms, {}, opening.census});
            } else if (!first) {
                known->againMs.push_back(opening.ms);
            }
        }
    };
    // The main menu itself, opened as the program opens it; then one walk
    // over the buttons of a main menu that stays open, per run, the first one
    // finding the dialogs.
    DialogWatch watch;
    std::unique_ptr<CConfiguratorDlg> menu;
    for (int run = 0; run <= runs; ++run) {
        record(watch.Run([&] { CConfiguratorDlg(state).exec(); }), QStringLiteral("(start)"), run == 0);
        if (!menu) {
            menu = std::make_unique<CConfiguratorDlg>(state);
            watch.Ignore(menu.get());
            ShowAndPaint(*menu);
        }
        for (QPushButton* button : menu->findChildren<QPushButton*>()) {
            const QString command = button->accessibleName();
            // A command behind the selector runs once per type it offers.
            for (const AircraftCatalogueEntry& aircraft : AircraftCatalogue()) {
                auto openings = watch.Run([&] { button->click(); }, aircraft.type);
                const bool selected = std::any_of(openings.begin(), openings.end(), [](const auto& o) {
                    return o.meta->inherits(&CAircraftSelector::staticMetaObject);
                });
                record(openings, command, run == 0);
                if (!menu->isVisible()) ShowAndPaint(*menu);  // Exit closes it
                if (!selected) break;
            }
        }
    }
    if (!complete) return 1;
    // The key dialog filled the table as it opened; its replica lists as many names.
    const auto entries = std::count_if(state.commandTable.begin(), state.commandTable.end(),
                                       [](const CommandEntry& entry) { return !entry.name.empty(); });
    std::printf("sequence\t%s\n", qPrintable(sequence.join(QLatin1Char('\t'))));
    std::printf("entries\t%d\n", static_cast<int>(entries));
    for (const Measured& m : measured)
        std::printf("dialog\t%s\t%s\t%d\t%.3f\t%.3f\t%s\n", qPrintable(m.name), qPrintable(m.command), m.position,
                    m.firstMs, Median(m.againMs), qPrintable(m.census));
    return 0;
}

// The second measuring process, as fresh as the first: the replicas opened in
// the order the first walk opened their dialogs, as often, so that each pays
// the same first-time costs of Qt's as its dialog did (the first load manager
// replica the first group box's, the second none). A replica whose dialog
// opened as the one before it closed ("+" in the sequence) is opened the same
// way, its time counted from that answer. A line per position: its first
// opening and the median of the later walks'.
int MeasureReplicas(int runs, int entries, const QStringList& sequence) {
    {
        DialogWatch warmUp;
        warmUp.Run([] { BareDialog()->exec(); });
    }
    const ReplicaTexts texts = ReadReplicaTexts(entries);
    // The positions of each action: a replica, and any that continue it.
    std::vector<std::vector<qsizetype>> actions;
    for (qsizetype position = 0; position < sequence.size(); ++position) {
        if (!sequence[position].startsWith(QLatin1Char('+')) || actions.empty()) actions.emplace_back();
        actions.back().push_back(position);
    }
    DialogWatch watch;
    // The dialogs open over a main menu that stays open (after the first
    // opening of the one measured at start), modal over it: the replicas open
    // over the menu's.
    std::unique_ptr<QDialog> menu;
    // As large as its dialog: as many pixels to fill and show.
    auto make = [&](const SequenceEntry& entry) {
        std::unique_ptr<QDialog> replica = MakeReplica(entry.key, texts);
        if (replica && entry.size.isValid()) {
            if (replica->layout()) replica->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
            replica->setFixedSize(entry.size);
        }
        return replica;
    };
    std::vector<double> first(static_cast<std::size_t>(sequence.size()));
    std::vector<QString> census(first.size());
    std::vector<std::vector<double>> again(first.size());
    for (int run = 0; run <= runs; ++run) {
        for (const std::vector<qsizetype>& positions : actions) {
            const auto openings = watch.Run([&] {
                for (qsizetype position : positions) {
                    if (auto replica = make(ParseSequenceEntry(sequence[position]))) {
                        if (menu && position > 0) replica->setParent(menu.get(), replica->windowFlags());
                        replica->exec();
                    }
                }
            });
            if (run == 0 && positions.front() == 0) {
                PrepareReplicaPixmaps();
                menu = make(ParseSequenceEntry(sequence.front()));
                if (menu) {
                    watch.Ignore(menu.get());
                    ShowAndPaint(*menu);
                }
            }
            for (std::size_t i = 0; i < positions.size(); ++i) {
                const auto at = static_cast<std::size_t>(positions[i]);
                const double ms = i < openings.size() ? openings[i].ms : 0;
                if (run == 0 && i < openings.size()) census[at] = openings[i].census;
                if (run == 0)
                    first[at] = ms;
                else
                    again[at].push_back(ms);
            }
        }
    }
    for (std::size_t position = 0; position < first.size(); ++position)
        std::printf("replica\t%zu\t%.3f\t%.3f\t%s\n", position, first[position], Median(again[position]),
                    qPrintable(census[position]));
    return 0;
}

// A home of its own for the measuring processes, which remembers the root as
// the chosen folder, so that "Change…" opens the chooser over it whatever the
// user's home holds.
class BenchHome {
public:
    explicit BenchHome(const std::string& root) {
        char pattern[] = "/tmp/quorvane-dialog-paint.XXXXXX";
        if (::mkdtemp(pattern) == nullptr) return;
        m_path = pattern;
        const discovery::SearchEnvironment env{m_path.string(), std::nullopt, (m_path / ".config").string()};
        std::error_code error;
        std::filesystem::create_directories(*env.xdgConfigHome, error);
        const auto folder = std::filesystem::absolute(root, error);
        if (!discovery::RememberFolder(env, discovery::Edition::kFsx, folder.string()))
            std::fprintf(stderr, "quorvane_dialog_paint: the root could not be remembered in %s\n", pattern);
    }
    ~BenchHome() {
        std::error_code error;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

struct Summary {
    QString name;
    QString command;
    std::vector<double> firstMs, replicaFirstMs, firstRatio, againMs, replicaAgainMs, againRatio;
};

QString Range(const std::vector<double>& ratios) {
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    return QStringLiteral("%1 [%2\u2013%3]").arg(Median(ratios), 5, 'f', 2).arg(*low, 4, 'f', 2).arg(*high, 4, 'f', 2);
}

}  // namespace

int main(int argc, char** argv) {
    // Both measuring processes are set up as the configurator is.
    if (argc >= 3 && std::strcmp(argv[1], "--measure") == 0) {
        ui::KeepMemoryForWindows();
        QApplication app(argc, argv);
        CConfiguratorApp::SetUpApplication();
        app.setQuitOnLastWindowClosed(false);
        return MeasureDialogs(argv[2], argc > 3 ? std::max(1, std::atoi(argv[3])) : 15);
    }
    if (argc >= 4 && std::strcmp(argv[1], "--replicas") == 0) {
        ui::KeepMemoryForWindows();
        QApplication app(argc, argv);
        CConfiguratorApp::SetUpApplication();  // the replicas carry the program's window icon too
        app.setQuitOnLastWindowClosed(false);
        QStringList sequence;
        for (int i = 4; i < argc; ++i) sequence.append(QString::fromLatin1(argv[i]));
        return MeasureReplicas(std::max(1, std::atoi(argv[2])), std::atoi(argv[3]), sequence);
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SIMULATOR_ROOT [RUNS] [PROCESSES]\n", argv[0]);
        return 2;
    }
    const std::string runs = argc > 2 ? argv[2] : "15";
    const int processes = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    QCoreApplication app(argc, argv);
    BenchHome home(argv[1]);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.Path().string()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((home.Path() / ".config").string()));
    environment.remove(QStringLiteral("WINEPREFIX"));

    // A fresh program for the dialogs, then one for their replicas.
    auto measure = [&](const QStringList& arguments, QList<QList<QByteArray>>& lines) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.setStandardErrorFile(QProcess::nullDevice());  // Qt's notes about the platform
        child.start(QCoreApplication::applicationFilePath(), arguments);
        child.waitForFinished(-1);
        bool failed = child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            if (fields.size() == 2 && fields[0] == "error") {
                std::fprintf(stderr, "quorvane_dialog_paint: %s\n", fields[1].constData());
                failed = true;
            }
            lines.append(fields);
        }
        if (failed)
            std::fprintf(stderr, "quorvane_dialog_paint: the measuring process failed (exit %d)\n", child.exitCode());
        return !failed;
    };
    std::vector<Summary> summaries;
    // What the replicas are told: the first walk's sequence, the same in every pair.
    QStringList replicaArguments;
    for (int process = 0; process < processes; ++process) {
        QList<QList<QByteArray>> dialogLines, replicaLines;
        const QStringList dialogArguments{QStringLiteral("--measure"), QString::fromLocal8Bit(argv[1]),
                                          QString::fromStdString(runs)};
        // Every other pair the replicas go first, so that the machine growing
        // faster or slower over the run weighs on both sides alike.
        const bool replicasFirst = process % 2 == 1 && !replicaArguments.isEmpty();
        if (replicasFirst && !measure(replicaArguments, replicaLines)) return 1;
        if (!measure(dialogArguments, dialogLines)) return 1;
        if (!replicasFirst) {
            replicaArguments = {QStringLiteral("--replicas"), QString::fromStdString(runs), QStringLiteral("0")};
            for (const QList<QByteArray>& fields : dialogLines) {
                if (fields.size() == 2 && fields[0] == "entries") replicaArguments[2] = QString::fromLatin1(fields[1]);
                if (fields.size() >= 2 && fields[0] == "sequence")
                    for (qsizetype i = 1; i < fields.size(); ++i)
                        replicaArguments.append(QString::fromLatin1(fields[i]));
            }
            if (!measure(replicaArguments, replicaLines)) return 1;
        }
        struct ReplicaAt {
            double first = 0, again = 0;
            QByteArray census;
        };
        std::map<int, ReplicaAt> replicaAt;  // by position in the walk
        for (const QList<QByteArray>& fields : replicaLines)
            if (fields.size() == 5 && fields[0] == "replica")
                replicaAt[fields[1].toInt()] = {fields[2].toDouble(), fields[3].toDouble(), fields[4]};
        for (const QList<QByteArray>& fields : dialogLines) {
            if (fields.size() != 7 || fields[0] != "dialog") continue;
            const QString name = QString::fromUtf8(fields[1]);
            const ReplicaAt& replica = replicaAt[fields[3].toInt()];
            if (replica.census != fields[6]) {
                std::fprintf(stderr,
                             "quorvane_dialog_paint: the replica of %s no longer holds the same widgets (dialog: %s; "
                             "replica: %s); bring it up to date in bench/tools/DialogPaint.cpp\n",
                             fields[1].constData(), fields[6].constData(), replica.census.constData());
                return 1;
            }
            auto summary =
                std::find_if(summaries.begin(), summaries.end(), [&](const Summary& s) { return s.name == name; });
            if (summary == summaries.end()) {
                summaries.push_back({name, QString::fromUtf8(fields[2]), {}, {}, {}, {}, {}, {}});
                summary = summaries.end() - 1;
            }
            const double replicaFirst = replica.first, replicaAgain = replica.again;
            const double first = fields[4].toDouble(), again = fields[5].toDouble();
            summary->firstMs.push_back(first);
            summary->replicaFirstMs.push_back(replicaFirst);
            summary->firstRatio.push_back(replicaFirst > 0 ? first / replicaFirst : 0);
            summary->againMs.push_back(again);
            summary->replicaAgainMs.push_back(replicaAgain);
            summary->againRatio.push_back(replicaAgain > 0 ? again / replicaAgain : 0);
        }
    }
    std::printf(
        "each dialog found through the main menu's buttons against its same-widgets replica, to the end of its "
        "first paint\n(%d pairs of processes, dialogs and replicas, of %s walks each; ms the median over the "
        "processes; x the ratio, median [range]):\n",
        processes, runs.c_str());
    auto row = [](const QString& name, const QString& command, const QStringList& figures) {
        QString line = QStringLiteral("  ") + name.leftJustified(26) + QLatin1Char(' ') + command.leftJustified(15);
        for (const QString& figure : figures) line += QLatin1Char(' ') + figure;
        std::printf("%s\n", line.toUtf8().constData());
    };
    auto ms = [](const std::vector<double>& values) {
        return QString::number(Median(values), 'f', 2).rightJustified(8);
    };
    row(QStringLiteral("dialog"), QStringLiteral("opened by"),
        {QStringLiteral("first").rightJustified(8), QStringLiteral("replica").rightJustified(8),
         QStringLiteral(" first x").leftJustified(19), QStringLiteral("again").rightJustified(8),
         QStringLiteral("replica").rightJustified(8), QStringLiteral(" again x")});
    for (const Summary& s : summaries)
        row(s.name, s.command,
            {ms(s.firstMs), ms(s.replicaFirstMs), Range(s.firstRatio).leftJustified(19), ms(s.againMs),
             ms(s.replicaAgainMs), Range(s.againRatio)});
    return 0;
}
