// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting Qt's platform plugin for a program with windows. Without a display
// the program says so in one line and exits 1, where Qt would print its
// plugin report and abort.

namespace quorvane::ui {

// Made before the QApplication, Started() once it exists: while the plugin
// starts, its messages are held back; if it cannot start at all, only
// `noDisplayLine` is printed and the process exits with status 1.
class PlatformStart {
public:
    explicit PlatformStart(const char* noDisplayLine);
    ~PlatformStart();
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

    // The plugin started: the messages held back are printed, later ones as Qt prints them.
    void Started();
};

// Keeps the memory that closed windows freed for the next ones. By default the
// C library hands a closed dialog's backing store and images back to the
// system and the next dialog takes them again page by page, which made
// opening a dialog up to twice as dear as building and painting it. Called
// once, before the QApplication; the memory kept is a few windows' worth.
void KeepMemoryForWindows();

}  // namespace quorvane::ui
