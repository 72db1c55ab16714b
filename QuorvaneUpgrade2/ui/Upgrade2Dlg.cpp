#include "QuorvaneUpgrade2/ui/Upgrade2Dlg.h"

#include "QuorvaneUpgrade2/CommandLine.h"
#include "QuorvaneUpgrade2/ProgramRunner.h"
#include "common/ui/MessageBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

// The window's icon lives in a static library: its resources need an explicit start.
static void InitUpgradeResources() { Q_INIT_RESOURCE(QuorvaneUpgrade2); }

namespace quorvane::upgrade {
namespace {

QString FromText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

Upgrade2Dlg::Upgrade2Dlg(const std::string& root, QWidget* parent, int intervalMs)
    : QDialog(parent), procedure_(root, *this) {
    InitUpgradeResources();
    setObjectName(QStringLiteral("Upgrade2Dlg"));
    setWindowTitle(QStringLiteral("Quorvane Upgrade v2 Installer"));
    setAccessibleName(windowTitle());
    setWindowIcon(QIcon(QStringLiteral(":/QuorvaneUpgrade2/icon.svg")));
    // A fixed frame with a close box but no help or resize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    intro_ = new QLabel(
        QStringLiteral("This application installs the Quorvane Upgrade v2 and upgrades all the aircrafts accordingly."),
        this);
    intro_->setObjectName(QStringLiteral("introText"));
    intro_->setAccessibleName(intro_->text());

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("progressList"));
    list_->setAccessibleName(QStringLiteral("Progress"));
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setSortingEnabled(false);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setFixedSize(570, 246);

    button_ = new QPushButton(QStringLiteral("START"), this);
    button_->setObjectName(QStringLiteral("actionButton"));
    button_->setAccessibleName(button_->text());
    // Not a default button: Enter must not press it behind the user's back.
    button_->setAutoDefault(false);
    button_->setDefault(false);
    button_->setFixedWidth(116);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(button_);
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addWidget(intro_);
    layout->addWidget(list_, 0, Qt::AlignHCenter);
    layout->addLayout(buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &Upgrade2Dlg::OnTimer);
    connect(button_, &QPushButton::clicked, this, &Upgrade2Dlg::OnActionButton);

    runner_ = [](const std::vector<std::string>& argv) {
        // Keep painting and answering while the program works; the procedure
        // ignores the ticks that arrive meanwhile, so the steps keep their order.
        return RunProgramAndWait(argv, [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); });
    };

    procedure_.Open();
    button_->setFocus();
}

Upgrade2Dlg::~Upgrade2Dlg() { timer_.stop(); }

void Upgrade2Dlg::SetProgramRunner(ProgramRunner runner) { runner_ = std::move(runner); }

void Upgrade2Dlg::OnActionButton() {
    switch (procedure_.state()) {
        case UpgradeProcedure::State::Ready:
            procedure_.Start();
            if (procedure_.state() == UpgradeProcedure::State::Running) {
                button_->setEnabled(false);
                timer_.start();
            }
            break;
        case UpgradeProcedure::State::Running:
            break;
        case UpgradeProcedure::State::Finished:
            procedure_.Finish();
            closing_ = true;
            accept();
            break;
    }
}

void Upgrade2Dlg::OnTimer() { procedure_.Tick(); }

void Upgrade2Dlg::ShowAbortBox() {
    ui::ShowMessage(this,
                    QStringLiteral("You can not exit now before the aircraft gauge has \nbeen upgraded to version 2."),
                    QStringLiteral("ABORT"), ui::MessageIcon::Exclamation);
}

void Upgrade2Dlg::reject() {
    if (closing_) {
        QDialog::reject();
        return;
    }
    ShowAbortBox();
}

void Upgrade2Dlg::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    event->ignore();
    ShowAbortBox();
}

void Upgrade2Dlg::ShowLine(const std::string& text) {
    list_->addItem(FromText(text));
    if (list_->count() > 1) list_->scrollToBottom();
}

void Upgrade2Dlg::ShowError(const std::string& text, const std::string& caption) {
    ui::ShowMessage(this, FromText(text), FromText(caption), ui::MessageIcon::Error);
}

void Upgrade2Dlg::PlayInformationSound() { QApplication::beep(); }

bool Upgrade2Dlg::RunProgram(const std::vector<std::string>& argv) { return runner_ ? runner_(argv) : false; }

void Upgrade2Dlg::RunEnded() {
    timer_.stop();
    button_->setText(QStringLiteral("End"));
    button_->setAccessibleName(button_->text());
    button_->setEnabled(true);
    button_->setFocus();
}

int RunInstaller(const std::string& root, int intervalMs) {
    if (auto error = CheckSimulatorRoot(root)) {
        ui::ShowMessage(nullptr, FromText(*error), QString::fromLatin1(kRootErrorCaption), ui::MessageIcon::Error);
        return 1;
    }
    Upgrade2Dlg window(root, nullptr, intervalMs);
    window.exec();
    return 0;
}

}  // namespace quorvane::upgrade
