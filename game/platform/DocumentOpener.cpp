#include "platform/DocumentOpener.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace documents {
namespace {

std::string viewerProgram = "xdg-open";

// Resolved before forking: the child may only do async-signal-safe work.
std::string findInPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t begin = 0;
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

}  // namespace

void setViewerProgram(const char* program) {
    viewerProgram = program;
}

void openDocument(const char* path) {
    const std::string program = findInPath(viewerProgram);
    if (program.empty()) return;
    std::string document = path;
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(document.c_str()), nullptr};

    // Double fork: the short-lived middle child is reaped right here, and the
    // viewer is adopted by init, so it never lingers as our zombie.
    const pid_t middle = fork();
    if (middle < 0) return;
    if (middle == 0) {
        const pid_t viewer = fork();
        if (viewer == 0) {
            execv(program.c_str(), argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace documents
