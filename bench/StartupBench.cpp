// riftstartupbench: start-up to first frame. Starts riftgame with a frame limit of
// one and two frames for each shipped level, and the empty window, alternately
// and several times, and reports the median process times. The game's time
// includes its level load and shader compiles; both include process start and exit.
#include <spawn.h>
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

// Milliseconds from spawning the program to its exit; negative when it failed.
double runMs(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
    const double start = nowSeconds();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return (nowSeconds() - start) * 1e3;
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 5;
    const std::string csvPath = absolutePath(argc > 2 ? argv[2] : "");
    const std::string emptyWindow = absolutePath(RIFT_EMPTY_WINDOW_PATH);
    if (!enterGameFolder(defaultGameFolder())) return 1;
    // A sound device that opens at once, as on a player's machine; this box has none.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::vector<double> empty;
    std::vector<std::vector<double>> oneFrame(4), twoFrames(4);
    runMs({emptyWindow});  // warm the file cache
    runMs({"bin/riftgame", "1", "--frames", "1"});
    for (int r = 0; r < repetitions; ++r) {
        for (int level = 1; level <= 4; ++level) {
            empty.push_back(runMs({emptyWindow}));
            oneFrame[level - 1].push_back(runMs({"bin/riftgame", std::to_string(level), "--frames", "1"}));
            twoFrames[level - 1].push_back(runMs({"bin/riftgame", std::to_string(level), "--frames", "2"}));
        }
    }
    const double emptyMs = median(empty);
    std::printf("empty window: %.1f ms (median of %zu)\n", emptyMs, empty.size());
    std::printf("%-6s %14s %14s %16s %8s\n", "level", "frames=1 ms", "frames=2 ms", "to 1st frame ms", "ratio");
    FILE* csv = csvPath.empty() ? nullptr : std::fopen(csvPath.c_str(), "w");
    if (csv) std::fprintf(csv, "level,empty_window_ms,game_one_frame_ms,game_two_frames_ms,to_first_frame_ms,ratio\n");
    for (int level = 1; level <= 4; ++level) {
        const double one = median(oneFrame[level - 1]);
        const double two = median(twoFrames[level - 1]);
        // A frame limit of 1 still finishes the frame in which the window closes: one frame too many.
        const double toFirst = one - std::max(0.0, two - one);
        std::printf("%-6d %14.1f %14.1f %16.1f %8.2f\n", level, one, two, toFirst, toFirst / emptyMs);
        if (csv) std::fprintf(csv, "%d,%.1f,%.1f,%.1f,%.1f,%.3f\n", level, emptyMs, one, two, toFirst, toFirst / emptyMs);
    }
    if (csv) std::fclose(csv);
    return 0;
}
