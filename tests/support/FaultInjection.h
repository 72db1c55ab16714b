// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/FileSystem.h"

#include <map>
#include <string>

namespace quorvane::test {

// A fault injector installed for the life of the object.
class InstalledFaultInjector : public fs::FaultInjector {
public:
    InstalledFaultInjector() { fs::SetFaultInjector(this); }
    ~InstalledFaultInjector() override { fs::SetFaultInjector(nullptr); }
    InstalledFaultInjector(const InstalledFaultInjector&) = delete;
    InstalledFaultInjector& operator=(const InstalledFaultInjector&) = delete;
};

// Fails the steps of a save that a test chooses.
class ScopedFaults : public InstalledFaultInjector {
public:
    bool failCreateTemp = false;
    std::size_t writeLimit = static_cast<std::size_t>(-1);
    bool failSync = false;
    bool failRename = false;

    bool FailCreateTemp() override { return failCreateTemp; }
    std::size_t WriteLimit() override { return writeLimit; }
    bool FailSync() override { return failSync; }
    bool FailRename() override { return failRename; }
};

// Counts the saves that reach the file system (each save creates one
// temporary file) and lets them all go through.
class SaveCounter : public InstalledFaultInjector {
public:
    bool FailCreateTemp() override {
        ++saves;
        return false;
    }
    int saves = 0;
};

// Counts the whole-file reads of each file and lets them all go through.
class ReadCounter : public InstalledFaultInjector {
public:
    void OnRead(const std::string& resolvedPath) override { ++reads[resolvedPath]; }
    int ReadsOf(const std::string& resolvedPath) const {
        const auto found = reads.find(resolvedPath);
        return found == reads.end() ? 0 : found->second;
    }
    std::map<std::string, int> reads;
};

}  // namespace quorvane::test
