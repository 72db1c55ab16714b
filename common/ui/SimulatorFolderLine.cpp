// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/SimulatorFolderLine.h"

#include "common/discovery/FolderChoice.h"
#include "common/ui/DialogControls.h"
#include "common/ui/ValueLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace quorvane::ui {
namespace {

// Beyond this the path is shortened in its middle, so that the window keeps its width.
constexpr int kMaxPathWidth = 340;

}  // namespace

SimulatorFolderLine::SimulatorFolderLine(const std::string& folder, const std::string& home, QWidget* parent)
    : QWidget(parent), m_home(home) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_text = new QLabel(this);
    // The shown text already leads with its caption, so the name is the text itself.
    BindValueLabel(m_text, kFolderText, "simulatorFolderText", QString());
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    const QString changeText = QStringLiteral("Change\u2026");
    m_change = new QPushButton(changeText, this);
    BindControl(m_change, kChange, "changeFolderButton", changeText);
    m_change->setAutoDefault(false);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_change);
    SetFolder(folder);
}

void SimulatorFolderLine::SetFolder(const std::string& folder) {
    const QString full = FromView(folder);
    const QString shown = FromView(discovery::TildePath(folder, m_home));
    const QString caption = FromView(discovery::kFolderLineCaption);
    const QString elided = m_text->fontMetrics().elidedText(shown, Qt::ElideMiddle, kMaxPathWidth);
    ShowValue(m_text, caption + QLatin1Char(' ') + elided);
    m_text->setToolTip(full);
    m_text->setAccessibleDescription(full);
    m_change->setAccessibleDescription(caption + QLatin1Char(' ') + full);
}

}  // namespace quorvane::ui
