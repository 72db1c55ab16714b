#pragma once
#include "common/fileutil.h"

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

}  // namespace quorvane::test
