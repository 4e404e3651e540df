/*
 * Starts a private Xvfb server. It probes display numbers for a free socket and lock file, spawns
 * Xvfb with its output sent to /dev/null, and waits for the socket to appear. On success it
 * records the child's pid and sets DISPLAY. kill and the destructor both end the child with
 * SIGTERM and reap it, but only the destructor restores the earlier DISPLAY, or unsets it when
 * none was set.
 */
#include "support/PrivateXServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

PrivateXServer::PrivateXServer() {
    if (const char* display = std::getenv("DISPLAY")) previousDisplay = display;
    // The starting number depends on the pid, so test processes running at once tend to probe
    // different numbers: pid 12345 starts at 70 + 45 = 115, then tries 122, 129, and so on below
    // 400.
    for (int number = 70 + getpid() % 100; number < 400; number += 7) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
        const std::string display = ":" + std::to_string(number);
        const char* argv[] = {"Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int failed = posix_spawnp(&child, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        // If Xvfb cannot be spawned at all, no other number is tried and DISPLAY stays unchanged.
        if (failed) return;
        for (int wait = 0; wait < 100 && !std::filesystem::exists(socket); ++wait) {
            if (waitpid(child, nullptr, WNOHANG) == child) break;  // lost the race for this number
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // The wait is up to 100 checks of 50 ms, about 5 s. The socket alone is not enough: the
        // child must also still be running.
        if (std::filesystem::exists(socket) && waitpid(child, nullptr, WNOHANG) == 0) {
            pid = child;
            displaySet = true;
            setenv("DISPLAY", display.c_str(), 1);
            return;
        }
        ::kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
}

void PrivateXServer::kill() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);  // clients lose their connection all the same; the server removes its lock
    waitpid(pid, nullptr, 0);
    pid = -1;
}

PrivateXServer::~PrivateXServer() {
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    if (!displaySet) return;
    if (previousDisplay.empty()) unsetenv("DISPLAY");
    else setenv("DISPLAY", previousDisplay.c_str(), 1);
}
