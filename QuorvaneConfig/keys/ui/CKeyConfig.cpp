// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/keys/ui/CKeyConfig.h"

#include "QuorvaneConfig/keys/KeyboardLayout.h"
#include "QuorvaneConfig/keys/ui/CKeyAssigner.h"
#include "QuorvaneConfig/keys/ui/X11KeyboardLayout.h"
#include "QuorvaneConfig/options/PreferencesFile.h"
#include "QuorvaneConfig/shell/AppState.h"
#include "common/ui/DialogControls.h"
#include "common/ui/MessageBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvane::config {
namespace {

using ui::BindControl;

// Always row 0 of the list. It carries no slot number, and SlotOfItem relies on that position to
// tell it from a command.
const QString kPlaceholder = QStringLiteral("Select a command");

// Sized to its longest name, as a list adjusting to its contents is; but
// measuring every name costs more than the rest of the dialog, and the names
// and the font rarely change in a run, so each size is measured once.
class CommandList : public QComboBox {
public:
    using QComboBox::QComboBox;
    // The base class must be named in the lambda: a plain sizeHint() would call this override
    // again without end.
    QSize sizeHint() const override {
        return Measured(false, [this] { return QComboBox::sizeHint(); });
    }
    QSize minimumSizeHint() const override {
        return Measured(true, [this] { return QComboBox::minimumSizeHint(); });
    }

private:
    // Looks the size up under a key built from what it depends on, and calls measure only on a
    // miss. The cache is static, so a dialog opened later profits from an earlier one; it has no
    // lock, which suits widgets because they live on the GUI thread.
    template <typename Measure>
    QSize Measured(bool minimum, Measure measure) const {
        static QHash<QString, QSize> measured;
        // A change of font, style or screen resolution gives a new key and so a fresh measurement.
        // 'm' and 's' keep the minimum size and the preferred size from answering for each other.
        QString key =
            font().key() + QLatin1Char(minimum ? 'm' : 's') + style()->objectName() + QString::number(logicalDpiY());
        // The line break separates the names; without it "ab", "c" and "a", "bc" would share one
        // key.
        for (int i = 0; i < count(); ++i) key += QLatin1Char('\n') + itemText(i);
        if (const auto found = measured.constFind(key); found != measured.constEnd()) return *found;
        const QSize size = measure();
        measured.insert(key, size);
        return size;
    }
};

}  // namespace

// The order of steps matters: controls first, then the stored keys and the list, then the fixed
// size, which needs the names, and the signals last. The state is held by reference and must
// outlive the dialog.
CKeyConfig::CKeyConfig(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("keyConfig"));
    setWindowTitle(QStringLiteral("Key Assignments"));

    m_commands = new CommandList(this);
    m_commands->setEditable(false);
    m_commands->setMaxVisibleItems(20);
    // Wide enough for the longest command name, so no name loses its end.
    m_commands->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_commands->setMinimumContentsLength(30);
    BindControl(m_commands, kCommandList, "commandList", QStringLiteral("Command"));

    auto* group = new QGroupBox(QStringLiteral("Key Assignment"), this);
    group->setObjectName(QStringLiteral("keyAssignmentGroup"));
    group->setAccessibleName(QStringLiteral("Key Assignment"));
    m_assignment = new QLineEdit(group);
    ui::ShowAsOutput(m_assignment);
    m_assignment->setAlignment(Qt::AlignCenter);
    BindControl(m_assignment, kAssignment, "assignmentField", QStringLiteral("Key Assignment"));
    m_change = new QPushButton(QStringLiteral("&Change Assignment"), group);
    BindControl(m_change, kChangeAssignment, "changeAssignmentButton", QStringLiteral("Change Assignment"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_assignment);
    auto* changeRow = new QHBoxLayout;
    changeRow->addStretch(1);
    changeRow->addWidget(m_change);
    changeRow->addStretch(1);
    groupLayout->addLayout(changeRow);

    const ui::OkCancelRow buttons = ui::MakeOkCancelRow(this, QStringLiteral("OK"), kOk, kCancel);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_commands);
    layout->addWidget(group);
    layout->addStretch(1);
    layout->addLayout(buttons.layout);

    // Opening: the placeholder first, then the stored assignments, then every named slot.
    // The list is filled while no view watches it, then handed over whole:
    // one item at a time, the list would update itself for each.
    PreferencesFile(m_state.prefsFilePath).ReadKeys(m_state.commandTable);
    // The combo box is the model's parent and deletes it; the model in turn owns the rows appended
    // to it.
    auto* items = new QStandardItemModel(m_commands);
    items->appendRow(new QStandardItem(kPlaceholder));
    for (int slot = 0; slot < kCommandSlotCount; ++slot) {
        const std::string& name = m_state.commandTable[static_cast<std::size_t>(slot)].name;
        // Skipping nameless slots makes row and slot numbers drift apart, so each row stores its
        // slot. If slots 0 and 2 have names and slot 1 has none, row 1 holds slot 0 and row 2
        // holds slot 2.
        if (name.empty()) continue;
        auto* item = new QStandardItem(QString::fromStdString(name));
        item->setData(slot, Qt::UserRole);
        items->appendRow(item);
    }
    m_commands->setModel(items);
    // Runs before the signals are connected, so opening the dialog doesn't call OnCommandChosen;
    // the assignment field simply starts empty.
    m_commands->setCurrentIndex(0);
    // A fixed frame like the other dialogs, sized once the list holds every name.
    setFixedSize(sizeHint().expandedTo(QSize(360, 210)));

    connect(m_commands, &QComboBox::currentIndexChanged, this, &CKeyConfig::OnCommandChosen);
    connect(m_change, &QPushButton::clicked, this, &CKeyConfig::OnChangeAssignment);
    connect(m_ok, &QPushButton::clicked, this, &CKeyConfig::OnOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_commands->setFocus(Qt::OtherFocusReason);
}

// Takes a row number, not a slot. Row 0 is the placeholder and -1 is what the combo box reports
// with no selection; both give nothing. The range check lets callers index the command table
// without testing again.
std::optional<int> CKeyConfig::SlotOfItem(int item) const {
    if (item <= 0) return std::nullopt;
    bool ok = false;
    const int slot = m_commands->itemData(item).toInt(&ok);
    if (!ok || slot < 0 || slot >= kCommandSlotCount) return std::nullopt;
    return slot;
}

// Reads the table afresh each time instead of keeping a copy, so a change made by CKeyAssigner
// shows as soon as this runs. Without a chosen command the field is emptied, so no earlier
// assignment stays in view.
void CKeyConfig::ShowAssignment() {
    const auto slot = SlotOfItem(m_commands->currentIndex());
    if (!slot) {
        m_assignment->clear();
        return;
    }
    const CommandEntry& entry = m_state.commandTable[static_cast<std::size_t>(*slot)];
    m_assignment->setText(QString::fromStdString(SessionAssignmentText(entry.modifier, entry.key, X11KeyLayout)));
}

// The signal's index can be ignored, because the combo box already reports the new row as current
// when it is emitted.
void CKeyConfig::OnCommandChosen(int) { ShowAssignment(); }

void CKeyConfig::OnChangeAssignment() {
    const auto slot = SlotOfItem(m_commands->currentIndex());
    if (!slot) {
        ui::ShowMessage(this, QStringLiteral("Please select a command first."), QStringLiteral("ERROR"),
                        ui::MessageIcon::kError);
        return;
    }
    // The assigner edits the shared table directly and exec() waits until it closes. Its result
    // isn't needed: after a cancel the entry is unchanged, and showing it again does no harm.
    CKeyAssigner assigner(m_state.commandTable, *slot, this);
    assigner.exec();
    ShowAssignment();
}

// Saves the whole table, not just the chosen command. If writing fails, the dialog stays open with
// the changes still in memory, so the user can press OK again once the cause named in the message
// is gone.
void CKeyConfig::OnOk() {
    fs::SaveFailure why;
    if (!PreferencesFile(m_state.prefsFilePath).WriteKeys(m_state.commandTable, &why)) {
        ui::ShowMessage(this,
                        QString::fromLatin1(kKeyAssignmentsNotSavedMessage) +
                            QString::fromStdString(fs::FailedPathText(m_state.prefsFilePath, why)),
                        QStringLiteral("ERROR"), ui::MessageIcon::kError);
        return;
    }
    accept();
}

}  // namespace quorvane::config
