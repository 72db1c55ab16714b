#pragma once
// Helpers shared by the installer's tests.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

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

struct CommandResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program (no shell) and collects its output.
inline CommandResult RunCommand(const std::vector<std::string>& argv, const std::string& scratchFolder) {
    const std::string outPath = scratchFolder + "/.stdout";
    const std::string errPath = scratchFolder + "/.stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    CommandResult result;
    const int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {}
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadBytes(outPath);
    result.err = ReadBytes(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return result;
}

inline std::string SourceDir() { return QUORVANE_SOURCE_DIR; }

// The demo FS2004 folder in `root` (missing or empty); with `v2Folder` also
// the Upgrade v2 gauges there.
inline void MakeDemoPackage(const std::string& root, const std::string& v2Folder, const std::string& scratch) {
    std::vector<std::string> argv{SourceDir() + "/scripts/make-demo-fs9-root"};
    if (!v2Folder.empty()) argv.push_back("--v2");
    argv.push_back(root);
    if (!v2Folder.empty()) argv.push_back(v2Folder);
    const CommandResult result = RunCommand(argv, scratch);
    if (result.exitCode != 0) throw std::runtime_error("make-demo-fs9-root failed: " + result.err);
}

}  // namespace quorvane::test::upgrade
