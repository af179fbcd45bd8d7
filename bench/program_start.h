#pragma once
// Starts a real program as its own process and times it from the spawn to the first paint its
// start-up probe reports (TOLVEX_STARTUP_PROBE_FD: the lines "start-up: <step> <ms> ms" on a pipe,
// the last one "first paint"), then ends it. Also the X server such starts can show on: an Xvfb
// of the end-to-end scenarios' screen size, started and ended by its owner.
#include "quiet_spawn.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kiln::bench {

// What one start took: seconds from the spawn to the first paint (negative when none came within
// the limit), and the program's own timeline, by step name, in milliseconds since its main.
struct TProgramStart {
    double seconds = -1;
    std::map<std::string, double> steps;
};

// The environment with the given variables set (replacing any of the same name).
inline std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& set) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!set.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : set) env.push_back(name + "=" + value);
    return env;
}

// Reads the probe until its "first paint" line or the limit; false on neither.
inline bool ReadProbe(int fd, std::chrono::steady_clock::time_point limit, TProgramStart& start) {
    std::string text;
    while (text.find("first paint") == std::string::npos || text.back() != '\n') {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0) return false;
        char buffer[512];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        text.append(buffer, size_t(n));
    }
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.size() < 4 || line.compare(line.size() - 3, 3, " ms") != 0) continue;
        const size_t step = line.find(": "), ms = line.rfind(' ', line.size() - 4);
        if (step == std::string::npos || ms == std::string::npos || ms <= step) continue;
        start.steps[line.substr(step + 2, ms - step - 2)] = std::atof(line.c_str() + ms + 1);
    }
    return true;
}

// One start of the program, ended (SIGKILL) once it has painted or after 30 seconds.
inline TProgramStart TimeProgramStart(const std::string& program, std::map<std::string, std::string> env) {
    TProgramStart start;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return start;
    env["TOLVEX_STARTUP_PROBE_FD"] = "3";
    const std::vector<std::string> environment = EnvironmentWith(env);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = SpawnQuiet({program}, &environment, fds[1]);
    ::close(fds[1]);
    if (pid > 0) {
        if (ReadProbe(fds[0], t0 + std::chrono::seconds(30), start))
            start.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    ::close(fds[0]);
    return start;
}

// An Xvfb of 1600 x 1000 for as long as the object lives; Display() is empty when none started.
class CXvfb {
public:
    CXvfb() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // -noreset: a server that resets when its last client goes refuses the next start for a while.
        const char* args[] = {"Xvfb",     "-displayfd", "3", "-nolisten",    "tcp",
                              "-noreset", "-screen",    "0", "1600x1000x24", nullptr};
        if (::posix_spawnp(&m_pid, args[0], &actions, nullptr, const_cast<char**>(args), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (m_pid > 0 && ::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) m_display = ":" + number;
    }
    ~CXvfb() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    CXvfb(const CXvfb&) = delete;
    CXvfb& operator=(const CXvfb&) = delete;
    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

} // namespace kiln::bench
