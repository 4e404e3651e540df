// Runs the real riftgame (or riftstart) binary in a temporary game folder
// under the test's X display, capturing its output and exit status.
#pragma once
#include <string>
#include <vector>

// Below a game folder: the XDG_CONFIG_HOME of its runs (unless the test sets one), so the
// player's own settings file of a run is "config-home/riftgame/config.ini".
inline constexpr const char* kConfigHome = "config-home";
inline constexpr const char* kPlayerConfigFile = "config-home/riftgame/config.ini";
// Likewise the XDG_STATE_HOME of its runs: what a run keeps for the next one (the render
// scales the levels settled on) stays in the game folder, never in the tester's own.
inline constexpr const char* kStateHome = "state-home";
inline constexpr const char* kSettledScalesPath = "state-home/riftgame/settled-render-scales.txt";

struct RunResult {
    bool exited = false;     // false: killed by a signal or by the timeout
    int exitCode = -1;
    int signal = 0;
    bool timedOut = false;
    std::string output;      // standard output and standard error, interleaved
};

class GameFolder {
public:
    // A fresh temporary folder with bin/riftgame, riftstart and the shipped data
    // (linked, not copied); config.ini gets a small window unless replaced.
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::string& path() const { return root; }
    // Writes (or replaces) a file below the folder; a linked file is replaced by a real one.
    void writeFile(const std::string& relativePath, const std::string& contents) const;
    void removeFile(const std::string& relativePath) const;
    std::string readFile(const std::string& relativePath) const;

    // Runs program (relative to the folder, e.g. "bin/riftgame") with arguments,
    // working directory = the folder, standard input from stdinText. Neither is a
    // terminal, so a stop message would be a box: its words go to kStopMessageFile.
    RunResult run(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& stdinText = "", int timeoutSeconds = 120) const;
    RunResult runGame(const std::vector<std::string>& arguments, const std::string& stdinText = "",
                      int timeoutSeconds = 120) const {
        return run("bin/riftgame", arguments, stdinText, timeoutSeconds);
    }

    // The stop message as a real box on the display instead of in kStopMessageFile.
    void showRealMessageBoxes() { realMessageBoxes = true; }
    static constexpr const char* kStopMessageFile = "stop-message.txt";

private:
    std::string root;
    bool realMessageBoxes = false;
};

// Counts occurrences of needle in text.
int countOccurrences(const std::string& text, const std::string& needle);
