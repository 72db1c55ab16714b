// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/keys/ui/CKeyAssigner.h"

#include "QuorvaneConfig/keys/KeyNames.h"
#include "QuorvaneConfig/keys/KeyboardLayout.h"
#include "QuorvaneConfig/keys/ui/KeyCaptureEdit.h"
#include "QuorvaneConfig/keys/ui/X11KeyboardLayout.h"
#include "common/ui/DialogControls.h"
#include "common/ui/MessageBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvane::config {
namespace {

using ui::BindControl;

// Guards both places that index the table with m_slot, since the constructor takes the slot from
// its caller unchecked.
bool ValidSlot(int slot) { return slot >= 0 && slot < kCommandSlotCount; }

}  // namespace

// Built once and returned by reference, so the visible label and the accessible description share
// one text.
const QString& CKeyAssigner::HintText() {
    static const QString text = QStringLiteral("Press the key to assign,\nthen OK to accept or Cancel to abort.");
    return text;
}

// The table is kept by reference, not copied, so it must outlive the dialog; OnOk writes straight
// into it.
CKeyAssigner::CKeyAssigner(CommandTable& commands, int slot, QWidget* parent)
    : QDialog(parent), m_commands(commands), m_slot(slot) {
    setObjectName(QStringLiteral("keyAssigner"));
    setWindowTitle(QStringLiteral("Key Assignment"));

    auto* commandGroup = new QGroupBox(QStringLiteral("Command"), this);
    commandGroup->setObjectName(QStringLiteral("commandGroup"));
    commandGroup->setAccessibleName(QStringLiteral("Command"));
    m_commandName = new QLineEdit(commandGroup);
    ui::ShowAsOutput(m_commandName);
    m_commandName->setAlignment(Qt::AlignCenter);
    BindControl(m_commandName, kCommandName, "commandName", QStringLiteral("Command"));
    if (ValidSlot(m_slot)) m_commandName->setText(QString::fromStdString(m_commands[m_slot].name));
    // Every name wholly in view, read from its start; one width for all commands.
    int widestName = 0;
    // Measured over the whole table rather than this slot's name, so the dialog has the same width
    // whichever command it is opened for.
    for (const auto& command : m_commands)
        widestName =
            std::max(widestName, m_commandName->fontMetrics().horizontalAdvance(QString::fromStdString(command.name)));
    m_commandName->setMinimumWidth(widestName + 24);
    m_commandName->setCursorPosition(0);
    auto* commandLayout = new QVBoxLayout(commandGroup);
    commandLayout->addWidget(m_commandName);

    auto* keyGroup = new QGroupBox(QStringLiteral("Key"), this);
    keyGroup->setObjectName(QStringLiteral("keyGroup"));
    keyGroup->setAccessibleName(QStringLiteral("Key"));
    m_capture = new KeyCaptureEdit(keyGroup);
    BindControl(m_capture, kCapture, "keyCapture", QStringLiteral("Key"));
    m_capture->setAccessibleDescription(HintText());
    m_hint = new QLabel(HintText(), keyGroup);
    m_hint->setAlignment(Qt::AlignCenter);
    BindControl(m_hint, kHint, "hint", HintText());
    auto* keyLayout = new QVBoxLayout(keyGroup);
    keyLayout->addWidget(m_capture);
    keyLayout->addWidget(m_hint);

    const ui::OkCancelRow buttons = ui::MakeOkCancelRow(this, QStringLiteral("OK"), kOk, kCancel);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(commandGroup);
    layout->addWidget(keyGroup);
    layout->addStretch(1);
    layout->addLayout(buttons.layout);
    // A fixed frame like the other dialogs.
    setFixedSize(sizeHint().expandedTo(QSize(300, 220)));

    connect(m_ok, &QPushButton::clicked, this, &CKeyAssigner::OnOk);
    // Cancel needs no undo: nothing reaches the table before OnOk accepts a combination.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The capture control leaves Tab to the dialog, so this chain is the keyboard's way out of it:
    // capture, OK, Cancel, command name, and round again.
    setTabOrder(m_capture, m_ok);
    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_commandName);
    // Focus starts in the capture control, so the first key pressed is captured without a click.
    m_capture->setFocus(Qt::OtherFocusReason);
}

// Turns the captured virtual key and modifiers into the stored form and closes the dialog only if
// that succeeds. ActiveKeyLayout is the same source the capture control uses to read and name
// keys, so the code stored matches the name the user saw.
void CKeyAssigner::OnOk() {
    const KeyCombination combination = m_capture->Combination();
    const CaptureResult result = ApplyCapture(combination.virtualKey, combination.shift, combination.ctrl,
                                              combination.alt, ActiveKeyLayout(X11KeyLayout));
    // A refused combination leaves the table untouched and the dialog open, with focus back in the
    // capture control for another try.
    if (!result.accepted) {
        ui::ShowMessage(this, ui::FromView(result.message), QStringLiteral("Error"), ui::MessageIcon::kError);
        m_capture->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Modifier and key are replaced together, in memory only; CKeyConfig writes them to the
    // preferences file on its own OK. With an invalid slot the dialog still closes as accepted.
    if (ValidSlot(m_slot)) {
        CommandEntry& entry = m_commands[m_slot];
        entry.modifier = result.modifier;
        entry.key = result.key;
    }
    accept();
}

}  // namespace quorvane::config
