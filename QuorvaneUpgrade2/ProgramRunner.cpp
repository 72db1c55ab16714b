// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneUpgrade2/ProgramRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <cerrno>
#include <ctime>

extern char** environ;

namespace quorvane::upgrade {
namespace {

// Between two calls of `idle` while the program runs: 10 ms.
constexpr timespec kIdlePause{0, 10 * 1000 * 1000};

class SpawnActions {
public:
    SpawnActions() { m_ok = posix_spawn_file_actions_init(&m_actions) == 0; }
    ~SpawnActions() {
        if (m_ok) posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    bool DevNull(int fd, int flags) {
        return m_ok && posix_spawn_file_actions_addopen(&m_actions, fd, "/dev/null", flags, 0) == 0;
    }
    const posix_spawn_file_actions_t* Get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions{};
    bool m_ok = false;
};

}  // namespace

bool RunProgramAndWait(const std::vector<std::string>& argv, const std::function<void()>& idle) {
    if (argv.empty() || argv[0].empty()) return false;
    SpawnActions actions;
    // The program's own output must never mix into the installer's lines.
    if (!actions.DevNull(0, O_RDONLY) || !actions.DevNull(1, O_WRONLY) || !actions.DevNull(2, O_WRONLY)) return false;

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    // glibc reports a failed exec (missing, not executable) as the result here.
    int rc = posix_spawn(&pid, argv[0].c_str(), actions.Get(), nullptr, args.data(), environ);
    if (rc == ENOEXEC) {
        // An executable script without a "#!" line: run it with the shell as
        // execvp does. The shell reads the file; the arguments stay arguments.
        std::vector<char*> shellArgs{const_cast<char*>("/bin/sh")};
        shellArgs.insert(shellArgs.end(), args.begin(), args.end());
        rc = posix_spawn(&pid, "/bin/sh", actions.Get(), nullptr, shellArgs.data(), environ);
    }
    if (rc != 0) return false;

    int status = 0;
    if (!idle) {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        return true;
    }
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) return true;
        idle();
        nanosleep(&kIdlePause, nullptr);
    }
}

}  // namespace quorvane::upgrade
