// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A temporary folder of the benchmarks' own, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace quorvane::bench {

// Makes a uniquely named directory when constructed and deletes it with its contents when
// destroyed, so paths from File() are useful only during the object's lifetime.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern is the real path only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        m_folder = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        // A failed removal lands in ec instead of throwing from the destructor.
        std::filesystem::remove_all(m_folder, ec);
    }
    // A copy's destructor would delete the folder still in use here.
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    std::string File(const char* name) const { return m_folder + "/" + name; }

private:
    std::string m_folder;
};

}  // namespace quorvane::bench
