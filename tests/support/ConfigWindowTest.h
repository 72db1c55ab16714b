// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared pieces of the configurator's window tests: a simulator folder of
// their own, the recorded message boxes, and a driver for modal dialogs.
#include "QuorvaneConfig/aircraft/AircraftType.h"
#include "QuorvaneConfig/shell/AppState.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDialogDriver.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QWidget>
#include <string>

namespace quorvane::test {

// A child by object name; a test failure (and nullptr) when it is missing.
template <typename T>
T* Find(QObject* parent, const char* objectName) {
    T* child = parent ? parent->findChild<T*>(QString::fromLatin1(objectName)) : nullptr;
    if (!child) ADD_FAILURE() << "no " << objectName;
    return child;
}

class ConfigWindowTest : public ::testing::Test {
protected:
    ConfigWindowTest();

    // The aircraft file of a type under the simulator root (0 first, 1 second).
    std::string AircraftFile(config::AircraftType type, int variant = 0) const;
    // Writes an aircraft file with a WEIGHT_AND_BALANCE section holding these lines.
    std::string WriteAircraft(config::AircraftType type, int variant, const std::string& weightAndBalance);
    std::string ReadFile(const std::string& path) const;
    // The value of key in the file's WEIGHT_AND_BALANCE section, as written.
    std::string ValueOf(const std::string& path, const std::string& key) const;

    TempDir dir;
    config::AppState state;
    MessageRecorder messages;
    ModalDialogDriver modals;
};

}  // namespace quorvane::test
