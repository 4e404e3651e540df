// riftstartupbench: start-up to first frame. Starts riftgame with a frame limit of
// one and two frames for each shipped level, and the empty window, alternately
// and several times, and reports the median process times, wall clock and CPU
// (all threads of the child; steadier on a shared machine). The game's time
// includes its level load and shader compiles; both include process start and exit.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchSupport.h"

extern char** environ;

namespace {

#ifndef RIFT_EMPTY_WINDOW_PATH
#define RIFT_EMPTY_WINDOW_PATH "riftemptywindow"
#endif

struct RunTime {
    double wallMs = -1, cpuMs = -1;
};

// Runs that could not be started or did not end with status 0: their times mean nothing.
int failedRuns = 0;

// From spawning the program to its exit: wall clock, and the CPU time of the child.
RunTime run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
    RunTime time;
    const double start = nowSeconds();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        ++failedRuns;
        return time;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string command;
        for (const std::string& a : args) command += (command.empty() ? "" : " ") + a;
        std::fprintf(stderr, "%s ended with status 0x%x\n", command.c_str(), status);
        ++failedRuns;
    }
    time.wallMs = (nowSeconds() - start) * 1e3;
    time.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
    return time;
}

struct Samples {
    std::vector<double> wall, cpu;
    void add(const RunTime& t) {
        wall.push_back(t.wallMs);
        cpu.push_back(t.cpuMs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // riftstartupbench [RUNS] [CSV] [LEVELS] [GAME]: LEVELS (1-4) times levels 1..LEVELS only;
    // GAME is another game folder (another version of the levels, say) in place of the build's.
    const int repetitions = std::max(1, argc > 1 ? std::atoi(argv[1]) : 5);
    const std::string csvPath = absolutePath(argc > 2 ? argv[2] : "");
    const int levels = std::clamp(argc > 3 ? std::atoi(argv[3]) : 4, 1, 4);
    const std::string emptyWindow = absolutePath(RIFT_EMPTY_WINDOW_PATH);
    const std::string gameFolder = argc > 4 && argv[4][0] != '\0' ? argv[4] : defaultGameFolder();
    if (!enterGameFolder(gameFolder)) return 1;
    // A sound device that opens at once, as on a player's machine; this box has none.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    Samples empty;
    std::vector<Samples> oneFrame(4), twoFrames(4);
    run({emptyWindow});  // warm the file cache
    run({"bin/riftgame", "1", "--frames", "1"});
    for (int r = 0; r < repetitions; ++r) {
        for (int level = 1; level <= levels; ++level) {
            empty.add(run({emptyWindow}));
            oneFrame[level - 1].add(run({"bin/riftgame", std::to_string(level), "--frames", "1"}));
            twoFrames[level - 1].add(run({"bin/riftgame", std::to_string(level), "--frames", "2"}));
        }
    }
    const double emptyWall = median(empty.wall), emptyCpu = median(empty.cpu);
    std::printf("empty window: %.1f ms wall, %.1f ms cpu (median of %zu)\n", emptyWall, emptyCpu, empty.wall.size());
    std::printf("%-6s %22s %22s %22s %16s\n", "level", "frames=1 wall/cpu ms", "frames=2 wall/cpu ms",
                "to 1st frame wall/cpu", "ratio wall/cpu");
    FILE* csv = csvPath.empty() ? nullptr : std::fopen(csvPath.c_str(), "w");
    if (csv)
        std::fprintf(csv, "level,empty_window_ms,game_one_frame_ms,game_two_frames_ms,to_first_frame_ms,ratio,"
                          "empty_window_cpu_ms,game_one_frame_cpu_ms,game_two_frames_cpu_ms,to_first_frame_cpu_ms,"
                          "ratio_cpu\n");
    for (int level = 1; level <= levels; ++level) {
        const Samples& one = oneFrame[level - 1];
        const Samples& two = twoFrames[level - 1];
        // A frame limit of 1 still finishes the frame in which the window closes: one frame too many.
        auto toFirst = [](double a, double b) { return a - std::max(0.0, b - a); };
        const double oneWall = median(one.wall), twoWall = median(two.wall);
        const double oneCpu = median(one.cpu), twoCpu = median(two.cpu);
        const double firstWall = toFirst(oneWall, twoWall), firstCpu = toFirst(oneCpu, twoCpu);
        std::printf("%-6d %10.1f / %9.1f %10.1f / %9.1f %10.1f / %9.1f %7.2f / %6.2f\n", level, oneWall, oneCpu,
                    twoWall, twoCpu, firstWall, firstCpu, firstWall / emptyWall, firstCpu / emptyCpu);
        if (csv)
            std::fprintf(csv, "%d,%.1f,%.1f,%.1f,%.1f,%.3f,%.1f,%.1f,%.1f,%.1f,%.3f\n", level, emptyWall, oneWall,
                         twoWall, firstWall, firstWall / emptyWall, emptyCpu, oneCpu, twoCpu, firstCpu,
                         firstCpu / emptyCpu);
    }
    if (csv) std::fclose(csv);
    if (failedRuns > 0) {
        std::fprintf(stderr, "%d runs failed\n", failedRuns);
        return 1;
    }
    return 0;
}
