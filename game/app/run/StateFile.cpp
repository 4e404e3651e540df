/*
 * Finds and reads the small text files in the player's state folder. An empty path reads as not
 * found, and the size is checked before opening, so a missing file reads as not found and an
 * oversized one is never loaded.
 */
#include "app/run/StateFile.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/PlayerFiles.h"

namespace fs = std::filesystem;

fs::path stateFilePath(const char* name) {
    const fs::path folder = platform::playerStateFolder();
    return folder.empty() ? fs::path() : folder / name;
}

StateFileText readStateFile(const fs::path& path, std::uintmax_t largest) {
    StateFileText file;
    if (path.empty()) return file;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return file;
    file.found = true;
    file.tooLarge = size > largest;
    if (file.tooLarge) return file;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    file.text = text.str();
    return file;
}
