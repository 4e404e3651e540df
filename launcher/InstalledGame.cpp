/*
 * Finds the installed game beside a launcher in a folder named games, and returns the caller's
 * fallback whenever that layout is not fully present.
 */
#include "InstalledGame.h"

#include <system_error>

namespace fs = std::filesystem;

std::string gameProgramFor(const fs::path& launcher, const std::string& fallback) {
    const fs::path programFolder = launcher.parent_path();
    if (programFolder.filename() != "games") return fallback;
    std::error_code error;
    const fs::path game = programFolder / "riftgame";
    const fs::path data = programFolder.parent_path() / "share" / "games" / "riftgame";
    // Both checks share one error code; an error makes a check false, so a failed check also falls
    // back.
    if (!fs::is_regular_file(game, error) || !fs::is_directory(data, error)) return fallback;
    return game.string();
}

std::string gameProgram(const std::string& fallback) {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fallback : gameProgramFor(self, fallback);
}
