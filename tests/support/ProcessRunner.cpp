// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ProcessRunner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <thread>

// Runs a program until it ends or its time is up, and returns its exit code and both output
// streams. RunProcess() prepares the argument and environment arrays, forks, and leaves the child
// to StartChild(), which redirects the descriptors and executes the program. The parent then
// drains two pipes and reaps the child, both against one deadline. RunCli() goes the same way with
// the path of the CLI put first.
extern char** environ;

namespace quorvane::test {
namespace {

using Clock = std::chrono::steady_clock;

// Without a "=", find() gives npos and the whole string counts as the name.
std::string NameOf(const std::string& assignment) { return assignment.substr(0, assignment.find('=')); }

// The inherited environment without the names unset or replaced, then the extra entries.
std::vector<std::string> Environment(const ProcessOptions& options) {
    std::vector<std::string> dropped = options.unsetEnv;
    for (const std::string& entry : options.extraEnv) dropped.push_back(NameOf(entry));
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e)
        if (std::find(dropped.begin(), dropped.end(), NameOf(*e)) == dropped.end()) entries.emplace_back(*e);
    entries.insert(entries.end(), options.extraEnv.begin(), options.extraEnv.end());
    return entries;
}

// The pointers lead into strings, which must therefore outlive them unchanged; the closing null
// marks the end of the array for execve().
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

int MillisecondsLeft(Clock::time_point deadline) {
    // A passed deadline gives 0, because a negative timeout would make poll() wait without limit.
    // With 2500 ms left the result is 1000 and the caller's loop polls again.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000));
}

// Only async-signal-safe calls between fork and exec: the test program may run threads.
[[noreturn]] void StartChild(const ProcessOptions& options, char* const* argv, char* const* envp, int outFd, int errFd,
                             const std::string& cannotStart) {
    const int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, 0);
    // The copies made by dup2() do not inherit close-on-exec, so the program keeps 1 and 2 while
    // the pipe descriptors themselves close.
    dup2(outFd, 1);
    dup2(errFd, 2);
    // execve() returns only when it fails, so a failed chdir() and a failed start both end in the
    // message and 127.
    if (options.workingDir.empty() || chdir(options.workingDir.c_str()) == 0) execve(argv[0], argv, envp);
    ssize_t ignored = write(2, cannotStart.data(), cannotStart.size());
    (void)ignored;
    _exit(127);
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
    if (argv.empty() || argv[0].empty()) throw std::invalid_argument("RunProcess needs a program");
    // Everything that allocates is built before fork(), since the child may not allocate.
    std::vector<std::string> argStore = argv;
    std::vector<std::string> envStore = Environment(options);
    const std::vector<char*> args = Pointers(argStore);
    const std::vector<char*> envp = Pointers(envStore);
    const std::string cannotStart = "cannot start " + argv[0] + "\n";

    int outPipe[2];
    int errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        throw std::runtime_error("pipe");
    }
    const pid_t pid = fork();
    if (pid == 0) StartChild(options, args.data(), envp.data(), outPipe[1], errPipe[1], cannotStart);
    // While the parent held a write end, the read ends would never report end of file and the loop
    // below would run to the deadline.
    close(outPipe[1]);
    close(errPipe[1]);
    if (pid < 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        throw std::runtime_error("fork");
    }

    const Clock::time_point deadline = Clock::now() + options.timeout;
    ProcessResult result;
    // Both pipes are watched together: read one after the other, a child blocked on the full
    // second pipe would never finish the first.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int openPipes = 2;
    char buffer[4096];
    while (openPipes > 0 && Clock::now() < deadline) {
        const int ready = poll(fds, 2, MillisecondsLeft(deadline));
        if (ready < 0 && errno != EINTR) break;
        for (int i = 0; i < 2 && ready > 0; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                close(fds[i].fd);
                // poll() skips a negative descriptor, so the finished pipe drops out while the
                // other is still read.
                fds[i].fd = -1;
                --openPipes;
            } else {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    for (const pollfd& fd : fds)
        if (fd.fd >= 0) close(fd.fd);

    int status = 0;
    pid_t ended = 0;
    // A child can close its output before it ends, hence this second wait. waitpid() runs before
    // the clock is checked, so a child that has already ended is reaped even when the deadline has
    // passed.
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (ended == 0) {
        ADD_FAILURE() << argv[0] << " did not end within " << options.timeout.count() << " s and was killed";
        kill(pid, SIGKILL);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        // The output collected so far is returned, with exitCode still -1.
        return result;
    }
    result.exitCode = ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

ProcessResult RunCli(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> argv{QUORVANE_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    ProcessOptions options;
    options.extraEnv = extraEnv;
    return RunProcess(argv, options);
}

}  // namespace quorvane::test
