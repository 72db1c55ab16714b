// SPDX-License-Identifier: GPL-3.0-or-later
// Runs commands side by side, interleaved, and prints the median wall and CPU
// time of each (children's user + system time) and its ratio to the first.
//   quorvane_process_cost RUNS LABEL COMMAND... [::: LABEL COMMAND...]...
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Each contender is read from the command line, run once as a warm-up, and then run in rounds with
// one run of each contender per round, so that a slow drift of the machine's load falls on them
// alike. RunOnce appends one sample to each of the contender's two vectors, and main takes the
// medians at the end. A command that cannot start or does not exit with 0 ends the whole
// measurement with 1.
extern char** environ;

namespace {

struct Contender {
    std::string label;
    // Points into main's own argv, so nothing is freed here. posix_spawnp needs a closing null
    // pointer, which main appends before the first run.
    std::vector<char*> argv;
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
};

double NowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double Ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3; }

bool RunOnce(Contender& contender) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's output is discarded, so the speed of a terminal or pipe does not enter the time.
    // Its standard input is inherited.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const double start = NowMs();
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, contender.argv[0], &actions, nullptr, contender.argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "process_cost: cannot start %s\n", contender.argv[0]);
        return false;
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, together with descendants it has itself waited for,
    // so no subtraction of earlier runs is needed.
    if (::wait4(pid, &status, 0, &usage) != pid) return false;
    contender.wallMs.push_back(NowMs() - start);
    contender.cpuMs.push_back(Ms(usage.ru_utime) + Ms(usage.ru_stime));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "process_cost: %s ended with status %d\n", contender.argv[0], status);
        return false;
    }
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // For an even count this is the upper of the two middle values, not their mean: with 4 samples
    // it is index 2, the third smallest.
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS LABEL COMMAND... [::: LABEL COMMAND...]...\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<Contender> contenders;
    for (int i = 2; i < argc; ++i) {
        if (contenders.empty() || std::string(argv[i]) == ":::") {
            // The first contender needs no separator. In "5 a x ::: b y", i stands on "a" at
            // first; later it stands on ":::" and is moved to "b".
            if (std::string(argv[i]) == ":::") ++i;
            if (i + 1 >= argc) return 2;
            contenders.push_back({argv[i], {}, {}, {}});
            continue;
        }
        contenders.back().argv.push_back(argv[i]);
    }
    for (Contender& contender : contenders) {
        if (contender.argv.empty()) return 2;
        // Must come after the emptiness check, which the closing null pointer would defeat.
        contender.argv.push_back(nullptr);
        if (!RunOnce(contender)) return 1;  // a warm-up run, not counted
        contender.wallMs.clear();
        contender.cpuMs.clear();
    }
    for (int run = 0; run < runs; ++run)
        for (Contender& contender : contenders)
            if (!RunOnce(contender)) return 1;
    const double baseWall = Median(contenders.front().wallMs);
    const double baseCpu = Median(contenders.front().cpuMs);
    for (const Contender& contender : contenders) {
        const double wall = Median(contender.wallMs);
        const double cpu = Median(contender.cpuMs);
        std::printf("  %-32s wall %7.1f ms  cpu %7.1f ms", contender.label.c_str(), wall, cpu);
        if (&contender != &contenders.front())
            std::printf("   wall_x %.2f  cpu_x %.2f", baseWall > 0 ? wall / baseWall : 0,
                        baseCpu > 0 ? cpu / baseCpu : 0);
        std::printf("\n");
    }
    return 0;
}
