#pragma once
// Shared pieces of the configuration and key dialog tests: the application
// object, a temporary preferences file, modal dialogs answered from a timer.
#include "QuorvaneConfig/shell/AppState.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::test {

// The application object lives from before the first test to after the last
// (GuiTest.cpp).

// The process-wide state of one run, with its preferences file in a fresh folder.
struct PrefsRun {
    TempDir dir;
    config::AppState state;

    PrefsRun() { state.prefsFilePath = dir / "Prefs.cfg"; }
    void WritePrefs(std::string_view text) const { dir.Write("Prefs.cfg", text); }
    std::string ReadPrefs() const { return dir.Read("Prefs.cfg"); }
    bool PrefsExist() const { return std::ifstream(state.prefsFilePath).good(); }
    // Points the state at a file whose folder does not exist.
    void MakeUnwritable() { state.prefsFilePath = dir / "missing/Prefs.cfg"; }
};

// The "key=value" lines of a section, in file order.
inline std::vector<std::string> SectionEntries(const std::string& text, const std::string& section) {
    std::vector<std::string> entries;
    bool inside = false;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inside = line == "[" + section + "]";
            continue;
        }
        if (inside && !line.empty()) entries.push_back(line);
    }
    return entries;
}

// Runs action on the modal dialog of type D as soon as it is open. The
// action must close it; if it does not, the dialog is cancelled so the test
// cannot hang.
template <class D>
void WhenModalOpens(std::function<void(D&)> action) {
    auto* timer = new QTimer;
    const auto started = std::chrono::steady_clock::now();
    QObject::connect(timer, &QTimer::timeout, [timer, started, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<D*>(modal)) {
            timer->stop();
            timer->deleteLater();
            action(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                dialog->reject();
            }
            return;
        }
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(10)) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal dialog of the expected kind opened";
            if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
        }
    });
    timer->start(5);
}

}  // namespace quorvane::test
