// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for start-up: a bare Qt dialog with four buttons and a label,
// started the way the configurator is (QApplication, one modal dialog).
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare dialog"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("A bare dialog"), &dialog));
    for (const char* caption : {"Configuration", "Load Manager", "Fuel Planner", "Key Config"})
        layout->addWidget(new QPushButton(QString::fromLatin1(caption), &dialog));
    return dialog.exec();
}
