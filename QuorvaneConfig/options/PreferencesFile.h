// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The add-on's preferences file (Prefs.cfg): options in section Common, key
// assignments in section Keys. Nothing is kept open or cached between calls.
#include "QuorvaneConfig/keys/CommandTable.h"
#include "common/FileSystem.h"
#include "common/Ini.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace quorvane::config {

inline constexpr std::string_view kCommonSection = "Common";
inline constexpr std::string_view kKeysSection = "Keys";
// In Common: set to 1, the gauges start the aircraft cold and dark next time.
inline constexpr std::string_view kColdAndDarkKey = "ColdAndDark";

// Shown, followed by the file's path, when WriteKeys fails.
inline constexpr char kKeyAssignmentsNotSavedMessage[] =
    "The key assignments could not be saved in the preferences file:\n";

class PreferencesFile {
public:
    // Stands for "no usable value" in every read; a stored -9999 reads as missing.
    static constexpr std::int32_t kMissingValue = -9999;

    explicit PreferencesFile(std::string path) : m_path(std::move(path)) {}
    const std::string& Path() const { return m_path; }

    // The integer stored under key in Common, or the fallback when the entry
    // is missing, reads "<UNDEFINED>", has no leading number or holds -9999.
    std::int32_t ReadCommon(std::string_view key, std::int32_t fallback) const;
    // The same rule on the file as read once, for many reads.
    static std::int32_t CommonValue(const ini::Document& doc, std::string_view key, std::int32_t fallback);
    // The file as it is now: one read serves every value taken from it.
    ini::Document Read() const { return ini::Document::Load(m_path); }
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
    std::string m_path;
};

}  // namespace quorvane::config
