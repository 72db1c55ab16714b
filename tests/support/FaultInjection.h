#pragma once
#include "common/FileSystem.h"

namespace quorvane::test {

// Installs a fault injector for the life of the object.
class ScopedFaults : public fs::FaultInjector {
public:
    ScopedFaults() { fs::SetFaultInjector(this); }
    ~ScopedFaults() override { fs::SetFaultInjector(nullptr); }
    ScopedFaults(const ScopedFaults&) = delete;
    ScopedFaults& operator=(const ScopedFaults&) = delete;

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
class SaveCounter : public fs::FaultInjector {
public:
    SaveCounter() { fs::SetFaultInjector(this); }
    ~SaveCounter() override { fs::SetFaultInjector(nullptr); }
    SaveCounter(const SaveCounter&) = delete;
    SaveCounter& operator=(const SaveCounter&) = delete;

    bool FailCreateTemp() override {
        ++saves;
        return false;
    }
    int saves = 0;
};

}  // namespace quorvane::test
