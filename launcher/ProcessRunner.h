// Starts a program with arguments in the current working directory (no shell),
// waits for it and reports how it ended. The launcher's only platform service.
#pragma once
#include <string>
#include <vector>

struct ProcessResult {
    // Signalled: ended by a signal (Linux) or an unhandled exception such as an access violation (Windows).
    enum class Outcome { Exited, Signalled, NotStarted } outcome = Outcome::NotStarted;
    int code = 0;        // exit status (Exited), signal number or exception code (Signalled)
    std::string error;   // why it could not start
};

ProcessResult runAndWait(const std::string& program, const std::vector<std::string>& arguments);
// How a Signalled run ended, in words, e.g. "signal 11 (Segmentation fault)".
std::string describeAbnormalEnd(int code);
// Hides the launcher's own console window where the platform has one; nothing here.
void hideConsoleWindow();
