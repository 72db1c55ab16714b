// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Programs a test runs beside itself for its whole length: a private X
// server, a message bus, the accessibility bus. Each runs in a process group
// of its own, which goes with the object (or with the test, if it dies first),
// so nothing outlives the test and parallel tests never share one.
#include <chrono>
#include <string>
#include <vector>

namespace quorvane::test {

class BackgroundProcess {
public:
    // Starts argv (argv[0] looked up in PATH) with this process's environment
    // and no input or output. An argument "{fd}" is replaced by the number of
    // a descriptor on which the program writes one line once it is ready (its
    // display, its address); the constructor waits up to readyTimeout for it.
    explicit BackgroundProcess(const std::vector<std::string>& argv,
                               std::chrono::milliseconds readyTimeout = std::chrono::seconds(30));
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    bool Started() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }  // why it is not running
    const std::string& ReadyLine() const { return m_line; }

private:
    int m_pid = 0;
    std::string m_line;
    std::string m_error;
};

// Xvfb on a display number it picks itself.
class VirtualXServer {
public:
    VirtualXServer();
    const std::string& Display() const { return m_display; }  // empty: not running, see Error()
    const std::string& Error() const { return m_error; }

private:
    BackgroundProcess m_server;
    std::string m_display;
    std::string m_error;
};

}  // namespace quorvane::test
