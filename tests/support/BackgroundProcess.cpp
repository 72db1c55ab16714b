// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/BackgroundProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace quorvane::test {
namespace {

constexpr char kReadyFd[] = "{fd}";

// Reads one line (without its end) from fd until timeout; empty if none came.
std::string ReadLine(int fd, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return {};
        char c = 0;
        if (read(fd, &c, 1) != 1) return {};
        if (c == '\n') return line;
        line += c;
    }
}

}  // namespace

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& argv, std::chrono::milliseconds readyTimeout) {
    bool awaitsLine = false;
    for (const std::string& arg : argv) awaitsLine = awaitsLine || arg == kReadyFd;
    int fds[2] = {-1, -1};
    if (awaitsLine && pipe2(fds, O_CLOEXEC) != 0) {
        m_error = "no pipe for " + argv.at(0);
        return;
    }
    std::vector<std::string> args = argv;
    for (std::string& arg : args)
        if (arg == kReadyFd) arg = std::to_string(fds[1]);
    std::vector<char*> pointers;
    for (std::string& arg : args) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    // What the program starts and leaves behind comes back to this process to
    // be reaped, not to an init that may never reap it.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        if (awaitsLine) fcntl(fds[1], F_SETFD, 0);  // the one descriptor the program inherits
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
        execvp(pointers[0], pointers.data());
        _exit(127);
    }
    if (awaitsLine) close(fds[1]);
    if (m_pid < 0) {
        m_pid = 0;
        if (awaitsLine) close(fds[0]);
        m_error = "cannot fork for " + argv.at(0);
        return;
    }
    setpgid(m_pid, m_pid);  // also here: the group exists before either side goes on
    if (!awaitsLine) return;
    m_line = ReadLine(fds[0], readyTimeout);
    close(fds[0]);
    if (m_line.empty()) m_error = argv.at(0) + " did not start or did not report being ready";
}

BackgroundProcess::~BackgroundProcess() {
    if (m_pid <= 0) return;
    // The whole group: what the program started goes with it.
    kill(-m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        const pid_t reaped = waitpid(-m_pid, nullptr, WNOHANG);
        if (reaped < 0) return;  // none of the group is left
        if (reaped > 0) continue;
        if (std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(-m_pid, SIGKILL);
    while (waitpid(-m_pid, nullptr, 0) > 0) {}
}

VirtualXServer::VirtualXServer()
    : m_server({"Xvfb", "-displayfd", kReadyFd, "-noreset", "-nolisten", "tcp", "-screen", "0", "1024x768x24"}) {
    if (m_server.Started())
        m_display = ":" + m_server.ReadyLine();
    else
        m_error = m_server.Error() + " (install the xvfb package)";
}

}  // namespace quorvane::test
