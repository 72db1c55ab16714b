// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers shared by the installer's tests.
#include "tests/support/ProcessRunner.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvane::test::upgrade {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

// The six lines the installer shows and logs when it opens.
inline const std::vector<std::string> kIntroLines{
    "This application will upgrade your Quorvane aircrafts from Upgrade Version 1 to Version 2.",
    "This is for Upgrade V1 users ONLY, you MUST have the Upgrade Version 1 installed.",
    "Don't be surprised if you see DOS windows appear and disappear.",
    " ",
    std::string(103, '-'),
    "Press 'START' to begin...",
};

// Lines split at "\n" (a final line break ends the last line).
inline std::vector<std::string> SplitLines(const std::string& text, const std::string& separator = "\n") {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    return lines;
}

inline std::string SourceDir() { return QUORVANE_SOURCE_DIR; }

// The demo FS2004 folder in `root` (missing or empty); with `v2Folder` also
// the Upgrade v2 gauges there.
inline void MakeDemoPackage(const std::string& root, const std::string& v2Folder) {
    std::vector<std::string> argv{SourceDir() + "/scripts/make-demo-fs9-root"};
    if (!v2Folder.empty()) argv.push_back("--v2");
    argv.push_back(root);
    if (!v2Folder.empty()) argv.push_back(v2Folder);
    ProcessOptions options;
    // The script takes the target table from the command line built beside this test.
    options.extraEnv.push_back(std::string("QUORVANE_CLI=") + QUORVANE_BIN_DIR + "/quorvane-cli");
    const ProcessResult result = RunProcess(argv, options);
    if (result.exitCode != 0) throw std::runtime_error("make-demo-fs9-root failed: " + result.err);
}

}  // namespace quorvane::test::upgrade
