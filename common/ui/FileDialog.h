// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every "open a file" chooser goes through here, so tests can answer it.
#include <QString>
#include <functional>

class QWidget;

namespace quorvane::ui {

struct OpenFileRequest {
    QWidget* parent = nullptr;
    QString caption;
    QString startFolder;  // empty: the chooser's own choice
    QString filter;       // "Flight plans (*.xml)"
};

// A modal chooser of one existing file; the path chosen, or empty when cancelled.
QString ChooseFileToOpen(QWidget* parent, const QString& caption, const QString& startFolder, const QString& filter);

// Replaces the real chooser (tests). An empty handler restores it.
using OpenFileHandler = std::function<QString(const OpenFileRequest&)>;
void SetOpenFileHandler(OpenFileHandler handler);

}  // namespace quorvane::ui
