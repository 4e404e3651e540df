/*
 * Finds and enters the data folder of a system-installed layout. installedDataFolder maps
 * <prefix>/games/<program> to <prefix>/share/games/riftgame when that folder exists, and
 * runningExecutable supplies the program path from /proc. enterDataFolder first rebases the
 * command line's relative file arguments on the current working folder, then switches into the
 * data folder. The order matters, because after the switch relative paths would resolve inside the
 * data.
 */
#include "app/run/InstalledData.h"

#include <system_error>

#include "app/run/CommandLine.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramFolder = "games";
constexpr const char* kDataBelowPrefix = "share/games/riftgame";

// An empty option stays empty, so an unset argument stays unset. "shots/a.png" from "/home/p"
// becomes "/home/p/shots/a.png", and an absolute path is kept as given.
std::string absoluteFrom(const fs::path& workingFolder, const std::string& path) {
    if (path.empty()) return path;
    return (workingFolder / path).lexically_normal().generic_string();
}

}  // namespace

fs::path installedDataFolder(const fs::path& executable) {
    const fs::path programFolder = executable.parent_path();
    // "/usr/games/riftgame" passes (folder "games") and maps to "/usr/share/games/riftgame".
    // "build/bin/riftgame" fails on "bin".
    if (programFolder.filename() != kProgramFolder) return {};
    const fs::path data = programFolder.parent_path() / kDataBelowPrefix;
    std::error_code error;
    // The error_code overload makes an unreadable path count as "not installed" instead of
    // throwing.
    return fs::is_directory(data, error) ? data : fs::path();
}

fs::path runningExecutable() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // Where /proc/self/exe cannot be read, the error yields an empty path, which
    // installedDataFolder then rejects.
    return error ? fs::path() : self;
}

bool enterDataFolder(const fs::path& dataFolder, CommandLine& commandLine, std::string& error) {
    std::error_code failure;
    const fs::path working = fs::current_path(failure);
    if (failure) {
        error = "the working folder cannot be read: " + failure.message();
        return false;
    }
    // This must run before current_path changes below, while relative paths still mean the
    // player's folder.
    commandLine.checkLevelPath = absoluteFrom(working, commandLine.checkLevelPath);
    commandLine.programsFolder = absoluteFrom(working, commandLine.programsFolder);
    TestDriverOptions& driver = commandLine.driver;
    driver.scriptPath = absoluteFrom(working, driver.scriptPath);
    driver.recordPath = absoluteFrom(working, driver.recordPath);
    for (auto& [frame, path] : driver.screenshots) path = absoluteFrom(working, path);

    fs::current_path(dataFolder, failure);
    if (failure) {
        error = "the game's data folder " + dataFolder.string() + " cannot be entered: " + failure.message();
        return false;
    }
    return true;
}
