/*
 * Runs a program with posix_spawn, with no shell and no PATH search, waits for it and sorts how it
 * ended: exited with its status, signalled with the signal number, or NotStarted with the system's
 * error text when the spawn or the wait fails.
 */
#include "ProcessRunner.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

ProcessResult runAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    ProcessResult result;
    std::vector<char*> argv;
    // argv[0] is the program path, and the null pointer pushed last ends the list as spawn needs.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawnError = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (spawnError != 0) {
        result.error = std::strerror(spawnError);
        return result;
    }
    int status = 0;
    // A wait interrupted by a signal is retried; any other failure reports its error and leaves
    // the outcome NotStarted.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            result.error = std::strerror(errno);
            return result;
        }
    }
    if (WIFEXITED(status)) {
        result.outcome = ProcessResult::Outcome::Exited;
        result.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.outcome = ProcessResult::Outcome::Signalled;
        result.code = WTERMSIG(status);
    }
    return result;
}

std::string describeAbnormalEnd(int code) {
    return "signal " + std::to_string(code) + " (" + strsignal(code) + ")";
}

void hideConsoleWindow() {}
