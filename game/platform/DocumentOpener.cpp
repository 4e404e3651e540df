/*
 * openDocument checks the file, finds viewerProgram through PATH, and then forks and execs it
 * without a shell. A pipe opened close-on-exec tells the parent whether the exec worked. A started
 * viewer stays in runningViewers until takeViewerFailure collects it without blocking and reports
 * the first one that failed. setViewerProgram affects only later calls.
 */
#include "platform/DocumentOpener.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace documents {
namespace {

std::string viewerProgram = "xdg-open";
std::vector<pid_t> runningViewers;  // started and not yet collected

// Resolved before forking: the child may only do async-signal-safe work.
std::string findInPath(const std::string& program) {
    // A name that contains a slash is checked as a path and is not searched for.
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t begin = 0;
    // The test is begin <= size so that a trailing colon still gives an empty last entry. For
    // example, "/bin:" tries "/bin" and then ".".
    while (begin <= dirs.size()) {
        size_t end = dirs.find(':', begin);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(begin, end - begin);
        if (candidate.empty()) candidate = ".";
        candidate += "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        begin = end + 1;
    }
    return {};
}

OpenResult failed(std::string reason) { return OpenResult{false, std::move(reason)}; }

std::string describeExit(int status) {
    // Messages use the configured name, not the resolved path.
    if (WIFEXITED(status)) return viewerProgram + " ended with exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return viewerProgram + " was ended by signal " + std::to_string(WTERMSIG(status));
    return viewerProgram + " ended abnormally";
}

}  // namespace

void setViewerProgram(const char* program) {
    viewerProgram = program;
}

OpenResult openDocument(const char* path) {
    struct stat info {};
    if (stat(path, &info) != 0) return failed(std::string("the file cannot be read: ") + std::strerror(errno));
    const std::string program = findInPath(viewerProgram);
    if (program.empty()) return failed("no program to show documents: " + viewerProgram + " was not found");
    // The child reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return failed(std::string("no pipe: ") + std::strerror(errno));
    std::string document = path;
    // argv is built before the fork, so the child only calls execv, write and _exit.
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(document.c_str()), nullptr};
    const pid_t viewer = fork();
    if (viewer < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return failed(std::string("cannot start ") + program + ": " + std::strerror(error));
    }
    if (viewer == 0) {
        close(report[0]);
        execv(program.c_str(), argv);
        const int error = errno;
        (void)!write(report[1], &error, sizeof error);
        _exit(127);
    }
    // The parent must close its own write end, or the read would never see end of file after the
    // exec.
    close(report[1]);
    int execError = 0;
    ssize_t got;
    // This blocks until the child writes its errno or its exec closes the pipe. A read interrupted
    // by a signal is retried.
    while ((got = read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    // A whole int in the pipe means the exec failed, so the child is collected at once. Zero bytes
    // means the viewer is running.
    if (got == static_cast<ssize_t>(sizeof execError)) {
        int status = 0;
        while (waitpid(viewer, &status, 0) < 0 && errno == EINTR) {
        }
        return failed(std::string("cannot start ") + program + ": " + std::strerror(execError));
    }
    runningViewers.push_back(viewer);
    return OpenResult{true, {}};
}

std::optional<std::string> takeViewerFailure() {
    for (size_t i = 0; i < runningViewers.size(); ++i) {
        int status = 0;
        // With WNOHANG a result of 0 means the viewer is still running, so it stays in the list.
        const pid_t done = waitpid(runningViewers[i], &status, WNOHANG);
        if (done == 0) continue;
        // Any other result removes the entry, including -1 when the process cannot be waited for.
        runningViewers.erase(runningViewers.begin() + static_cast<long>(i));
        // Only the first failure is returned; the entries after it are checked on a later call.
        if (done > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) return describeExit(status);
        // The step back makes up for the erase. At i = 0 the unsigned value wraps, and the loop's
        // ++i brings it back to 0.
        --i;
    }
    return std::nullopt;
}

}  // namespace documents
