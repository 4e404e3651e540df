/*
 * Forks the program onto a pseudo-terminal inside the folder. It then polls the master side every
 * 50 ms: it collects output, types the given text once the awaited text first appears, and checks
 * for the child's end without blocking. At the deadline the child is killed. Remaining output is
 * drained without blocking before the terminal is closed.
 */
#include "support/TerminalRunner.h"

#include <chrono>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

TerminalRun runInTerminal(const std::string& folder, const std::string& program,
                          const std::vector<std::string>& arguments, const std::string& awaited,
                          const std::string& typed, int timeoutSeconds) {
    // execv does not search PATH, so the program is named relative to the folder the child moves
    // into.
    std::vector<std::string> argvStore = {"./" + program};
    argvStore.insert(argvStore.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    TerminalRun result;
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid < 0) return result;
    if (pid == 0) {
        // Exit code 126 marks a failed chdir and 127 a failed exec.
        if (chdir(folder.c_str()) != 0) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool typedAlready = false;
    int status = 0;
    bool reaped = false;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd readable{terminal, POLLIN, 0};
        if (poll(&readable, 1, 50) > 0 && (readable.revents & POLLIN)) {
            char buffer[4096];
            const ssize_t got = read(terminal, buffer, sizeof buffer);
            if (got > 0) result.output.append(buffer, static_cast<size_t>(got));
        }
        // The search covers all output so far, so text split across two reads is still found; the
        // text is typed at most once.
        if (!typedAlready && result.output.find(awaited) != std::string::npos) {
            result.sawText = true;
            typedAlready = true;
            (void)!write(terminal, typed.data(), typed.size());
        }
        if (waitpid(pid, &status, WNOHANG) == pid) {
            reaped = true;
            break;
        }
    }
    // A child killed here, or one ended by a signal, leaves exited false and exitCode at -1.
    if (!reaped) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    } else if (WIFEXITED(status)) {
        result.exited = true;
        result.exitCode = WEXITSTATUS(status);
    }
    // what the game wrote just before it ended
    char buffer[4096];
    fcntl(terminal, F_SETFL, O_NONBLOCK);
    for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;) result.output.append(buffer, static_cast<size_t>(got));
    close(terminal);
    return result;
}
