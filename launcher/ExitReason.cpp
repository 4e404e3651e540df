/*
 * Turns the game's exit code into the launcher's line for the player. Codes under 40 get nothing,
 * the four codes in the table get their wording, and any other code of 40 or more is called
 * foreign; every line ends by pointing back at the game's own output.
 */
#include "ExitReason.h"

namespace {

// The game's own stop codes; the README's exit-code table gives the same words (a test compares them).
struct ExitCodeMeaning {
    uint32_t code;
    const char* meaning;
};

constexpr ExitCodeMeaning kMeanings[] = {
    {64, "bad command-line option (the usage text is printed)"},
    {65, "the level file cannot be read or is invalid (one critical line names file, object and element)"},
    {70, "the window system, the window or the OpenGL functions could not be set up"},
    {71, "the game stopped on an internal error or lost its display (a critical line says what)"},
};

constexpr const char* kSeeAbove = "; the reason is in the game's output above";

}  // namespace

const char* exitCodeMeaning(uint32_t code) {
    for (const ExitCodeMeaning& entry : kMeanings)
        if (entry.code == code) return entry.meaning;
    return nullptr;
}

std::string exitExplanation(uint32_t code) {
    // Codes under 40 are 0 or level numbers, which the launcher loop passes on without a word; for
    // example, 3 gives an empty line.
    if (code < 40) return "";
    const std::string number = std::to_string(code);
    // For example, 65 reads "riftgame stopped with code 65: the level file cannot be read or is
    // invalid (...); the reason is in the game's output above".
    if (const char* meaning = exitCodeMeaning(code)) return "riftgame stopped with code " + number + ": " + meaning + kSeeAbove;
    return "riftgame stopped with code " + number + ", which is not one of its own codes (it may have crashed)" + kSeeAbove;
}

std::string crashExplanation() { return std::string("riftgame crashed") + kSeeAbove + ", if it had time to say"; }
