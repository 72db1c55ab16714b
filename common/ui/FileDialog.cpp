// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/FileDialog.h"

#include <QFileDialog>
#include <utility>

namespace quorvane::ui {
namespace {
// Answers a request for one existing file from a replaceable handler held in a function-local
// static or, while that is empty, from a modal Qt dialog, and hands back the path as a string.
OpenFileHandler& Handler() {
    static OpenFileHandler handler;
    return handler;
}
}  // namespace

void SetOpenFileHandler(OpenFileHandler handler) { Handler() = std::move(handler); }

QString ChooseFileToOpen(QWidget* parent, const QString& caption, const QString& startFolder, const QString& filter) {
    if (Handler()) return Handler()(OpenFileRequest{parent, caption, startFolder, filter});
    QFileDialog dialog(parent, caption, startFolder, filter);
    dialog.setObjectName(QStringLiteral("openFileDialog"));
    dialog.setAccessibleName(caption);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted) return {};
    // An empty selection gives an empty string here, the same answer as a cancelled dialog.
    return dialog.selectedFiles().value(0);
}

}  // namespace quorvane::ui
