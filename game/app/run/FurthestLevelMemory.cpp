/*
 * Keeps the furthest level in a small text file and only ever moves it upward. A level that is not
 * beyond the stored one, or a file in a later format, leaves the file as it is.
 */
#include "app/run/FurthestLevelMemory.h"

#include <fstream>
#include <sstream>
#include <string>

#include "core/FurthestLevel.h"
#include "core/Logging.h"
#include "platform/PlayerFiles.h"

namespace fs = std::filesystem;

fs::path furthestLevelFile() {
    const fs::path folder = platform::playerStateFolder();
    return folder.empty() ? fs::path() : folder / kFurthestLevelFileName;
}

void noteLevelReached(const fs::path& file, int level) {
    if (file.empty() || level < 1 || level > 9) return;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // A missing or unreadable file reads as empty text.
    if (in) text << in.rdbuf();
    const std::string old = text.str();
    if (isLaterFurthestLevelFormat(old) || parseFurthestLevel(old) >= level) return;
    std::string error;
    if (!platform::replaceFileContents(file, furthestLevelText(level), error))
        mainLogger().warn("the furthest level reached is not kept: {}", error);
}
