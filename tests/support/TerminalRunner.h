// Runs the real riftgame with a pseudo-terminal as its console, the way a player
// starts it from a shell: waits for a text to appear, then types a line.
#pragma once
#include <string>
#include <vector>

struct TerminalRun {
    bool sawText = false;    // the awaited text appeared before the timeout
    bool exited = false;
    int exitCode = -1;
    std::string output;      // everything the game wrote to the terminal
};

// Starts program (relative to folder) with arguments in folder; when `awaited`
// appears on the terminal, types `typed`; then waits for the process to end.
TerminalRun runInTerminal(const std::string& folder, const std::string& program,
                          const std::vector<std::string>& arguments, const std::string& awaited,
                          const std::string& typed, int timeoutSeconds = 120);
