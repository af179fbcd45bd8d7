#pragma once
// Peak memory and time of one piece of work, measured apart from the benchmark program: ours in
// a forked child (its peak resident memory above what it inherited), a peer program under
// /usr/bin/time (its own peak). A hostile file's cost shows here whatever the process held before.
#include "core/base/parallel.h"
#include "quiet_spawn.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kiln::bench {

struct TChildRun {
    double seconds = -1;
    double peakMB = -1;
    bool answer = false; // what the work answered
};

inline double ResidentKB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

// work runs once in a child on one thread (the worker pool does not come along through fork).
inline TChildRun RunOursInChild(const std::function<bool()>& work) {
    int pipeFds[2];
    TChildRun run;
    if (::pipe(pipeFds) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
        NSetMultiThread(false);
        const double before = ResidentKB();
        const auto t0 = std::chrono::steady_clock::now();
        TChildRun result;
        result.answer = work();
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        result.peakMB = (double(usage.ru_maxrss) - before) / 1024.0;
        const bool sent = ::write(pipeFds[1], &result, sizeof result) == ssize_t(sizeof result);
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeFds[1]);
    if (child > 0 && ::read(pipeFds[0], &run, sizeof run) != ssize_t(sizeof run)) run = TChildRun();
    ::close(pipeFds[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);
    return run;
}

// The program with its arguments, under /usr/bin/time, which reports the program's own peak: a
// child of ours would count the benchmark's memory too. answer is whether it exited with 0.
inline TChildRun RunPeer(const std::vector<std::string>& argv) {
    char peakFile[] = "/tmp/kiln-bench-peak-XXXXXX";
    const int peakFd = ::mkstemp(peakFile);
    if (peakFd < 0) return {};
    ::close(peakFd);
    std::vector<std::string> command = {"/usr/bin/time", "-f", "%M", "-o", peakFile};
    command.insert(command.end(), argv.begin(), argv.end());
    TChildRun run;
    const auto t0 = std::chrono::steady_clock::now();
    if (const pid_t pid = SpawnQuiet(command); pid > 0) {
        int status = 0;
        if (::waitpid(pid, &status, 0) == pid) {
            run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            run.answer = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            // The last line holds the peak in KB; before it, a note on a failed exit.
            double kb = -1;
            if (FILE* f = std::fopen(peakFile, "r")) {
                char line[256];
                while (std::fgets(line, sizeof line, f)) std::sscanf(line, "%lf", &kb);
                std::fclose(f);
            }
            run.peakMB = kb >= 0 ? kb / 1024.0 : -1;
        }
    }
    ::unlink(peakFile);
    return run;
}

} // namespace kiln::bench
