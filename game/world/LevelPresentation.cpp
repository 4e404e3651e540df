/*
 * Keeps one shared presentation and fills it from a parsed level: trimmed title, sky, medals, and
 * hints moved into world units.
 */
#include "world/LevelPresentation.h"

LevelPresentation& levelPresentation() {
    static LevelPresentation presentation;
    return presentation;
}

void setLevelPresentation(const LevelDescription& level) {
    LevelPresentation& presentation = levelPresentation();
    const char* blanks = " \t\r\n";
    const std::size_t first = level.title.find_first_not_of(blanks);
    presentation.title =
        first == std::string::npos ? std::string() : level.title.substr(first, level.title.find_last_not_of(blanks) + 1 - first);
    presentation.sky = level.sky;
    presentation.hints = level.hints;
    presentation.medals = level.medals;
    // Only the copies move; the description keeps its hints as written.
    for (HintDescription& hint : presentation.hints) hint.pos += level.offset;
}
