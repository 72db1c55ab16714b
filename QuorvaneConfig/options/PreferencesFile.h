#pragma once
// The add-on's preferences file (Prefs.cfg): options in section Common, key
// assignments in section Keys. Nothing is kept open or cached between calls.
#include "QuorvaneConfig/keys/CommandTable.h"
#include "common/FileSystem.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace quorvane::config {

class PreferencesFile {
public:
    // Stands for "no usable value" in every read; a stored -9999 reads as missing.
    static constexpr std::int32_t MissingValue = -9999;

    explicit PreferencesFile(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    // The integer stored under key in Common, or the fallback when the entry
    // is missing, reads "<UNDEFINED>", has no leading number or holds -9999.
    std::int32_t ReadCommon(std::string_view key, std::int32_t fallback) const;
    // Stores value with "%d". True when the file holds it afterwards.
    bool WriteCommon(std::string_view key, std::int32_t value) const;

    // Replaces exactly the slots whose two entries are both present.
    void ReadKeys(CommandTable& slots) const;
    // Writes all 91 slots (182 entries, in slot order) with a single save.
    // True when the file holds every entry afterwards; else failure says why.
    bool WriteKeys(const CommandTable& slots, fs::SaveFailure* failure = nullptr) const;

    // ColdAndDark=1 in Common.
    bool WriteColdAndDark(fs::SaveFailure* failure = nullptr) const;

private:
    std::string path_;
};

}  // namespace quorvane::config
