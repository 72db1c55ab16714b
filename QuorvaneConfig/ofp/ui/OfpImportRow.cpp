// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/ofp/ui/OfpImportRow.h"

#include "QuorvaneConfig/ofp/OfpImport.h"
#include "common/ui/DialogControls.h"
#include "common/ui/FileDialog.h"
#include "common/ui/MessageBox.h"
#include "common/ui/ValueLabel.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace quorvane::config {

// Builds the plan import controls that a window places in its own layout, and carries an import
// from file choice to parsed plan. ChooseOfp ends in either a plan for the caller to use or an
// empty result, after a message box if the plan was refused. The label from MakeOfpNotices starts
// hidden, and ShowOfpNotices decides from its list whether it is seen. Nothing is remembered here
// between calls.
OfpImportRow MakeOfpImportRow(QWidget* dialog, int buttonId, int comparisonId) {
    OfpImportRow row;
    row.button = new QPushButton(QStringLiteral("&Import OFP\u2026"), dialog);
    ui::BindControl(row.button, buttonId, "importOfpButton", QStringLiteral("Import OFP\u2026"));
    // Qt makes push buttons inside a dialog auto-default, so without this Enter could open the
    // file chooser.
    row.button->setAutoDefault(false);
    row.button->setFocusPolicy(Qt::ClickFocus);
    row.comparison = new QLabel(dialog);
    ui::BindValueLabel(row.comparison, comparisonId, "ofpComparison", QStringLiteral("OFP comparison"));
    row.comparison->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row.layout = new QHBoxLayout;
    row.layout->setSpacing(10);
    row.layout->addWidget(row.button);
    // The stretch of 1 gives the line all spare width, while the button keeps its natural size.
    row.layout->addWidget(row.comparison, 1);
    return row;
}

QLabel* MakeOfpNotices(QWidget* dialog, int id) {
    auto* label = new QLabel(dialog);
    ui::BindValueLabel(label, id, "ofpNotices", QStringLiteral("OFP notices"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->hide();
    return label;
}

void ShowOfpNotices(QLabel* label, const std::vector<std::string>& notices) {
    QStringList lines;
    for (const std::string& notice : notices) lines << ui::FromView(notice);
    ui::ShowValue(label, lines.join(QLatin1Char('\n')));
    // An empty list both clears the text and hides the label, so notices of an earlier plan do not
    // linger.
    label->setVisible(!lines.isEmpty());
}

std::optional<OfpData> ChooseOfp(QWidget* dialog, AircraftType type) {
    const QString path = ui::ChooseFileToOpen(dialog, ui::FromView(kOfpChooserCaption), ui::FromView(OfpStartFolder()),
                                              ui::FromView(kOfpFileFilter));
    if (path.isEmpty()) return std::nullopt;
    OfpReadResult read = ReadOfpFile(QFile::encodeName(path).toStdString());
    // The type check dereferences the plan, so it runs only when reading produced one; otherwise
    // the read error becomes the refusal.
    const std::optional<std::string> refusal = read.ofp ? OfpTypeMismatch(*read.ofp, type) : read.error;
    if (refusal) {
        ui::ShowMessage(dialog, ui::FromView(*refusal), ui::FromView(kOfpErrorCaption), ui::MessageIcon::kError);
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return, so std::move spares a copy of the
    // plan.
    return std::move(read.ofp);
}

}  // namespace quorvane::config
