/*
 * Turns argv into a CommandLine: an optional leading level number, then options taken one at a
 * time. An option with a value consumes the next argument. The first bad or unknown option stops
 * parsing with a message in error.
 */
#include "app/run/CommandLine.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

// Example: "  -12abc" gives -12, "99999999999" gives INT32_MAX and "-99999999999" gives INT32_MIN.
int32_t parseLevelNumber(const char* text) {
    const char* p = text;
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    // Consumes the sign and remembers whether it was a minus.
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        value = value * 10 + (*p - '0');
        // Capping at 2^31 stops the int64 from overflowing on long digit runs, and 2^31 is exactly
        // the size of INT32_MIN, so negatives end there; positives are lowered to INT32_MAX below.
        if (value > 0x80000000LL) value = 0x80000000LL;
    }
    value = negative ? -value : value;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int32_t>(value);
}

const char* usageText() {
    // Built once on the first call; being static, its c_str stays valid for callers until the
    // program ends.
    static const std::string text = std::string(
        "usage: riftgame [LEVEL] [options]\n"
        "  LEVEL                 level number: 1-3 the levels, 4 the sandbox, anything else the sandbox\n"
        "options for level authors:\n"
        "  --check-level FILE    read a level file without opening a window and report every problem;\n"
        "                        exit status 0 only when the level is clean\n"
        "options for tests and bug reports:\n"
        "  --fixed-dt SECONDS    every frame lasts exactly SECONDS of game time\n"
        "  --script FILE         play the input script FILE (see below)\n"
        "  --record FILE         write this session (frame times and input) as a script to FILE\n"
        "  --screenshot N:FILE   save what frame N showed as a PNG image (repeatable)\n"
        "  --frames N            end the run after N frames (exit code 0 unless something else set it)\n"
        "  --hidden              do not show the window (for runs that need no picture)\n"
        "  --no-draw             play the frames without drawing them: the world, the behaviours, the\n"
        "                        input and the script run as always; the frames --screenshot names are drawn\n"
        "  --gl-debug            report GL errors through the GL debug output\n"
        "  --write-programs DIR  at the end of the run, save every GLSL program the run built, as the\n"
        "                        driver got it, into DIR (for checking them with a validator)\n"
        "  --test-fault KIND:N   cause an internal error in frame N, to test how the game stops (exit\n"
        "                        code 71): KIND \"throw\" (an exception) or \"abort\" (abort())\n"
        "  --help                this text\n"
        "  --version             the version and the source this program was built from\n") +
        kScriptFormatHelp;
    return text.c_str();
}

namespace {

bool parseUnsigned(const char* text, uint32_t& out) {
    // At most 9 digits, so the value stays under 1,000,000,000 and fits uint32_t; signs, blanks
    // and empty text are refused.
    if (!*text || std::strlen(text) > 9) return false;
    for (const char* p = text; *p; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    out = static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
    return true;
}

bool parseTestFault(const char* text, TestDriverOptions& out) {
    const char* colon = std::strchr(text, ':');
    if (!colon || !parseUnsigned(colon + 1, out.faultFrame)) return false;
    // The kind is the text before the first colon; "throw:" or "throw:x" fail above because the
    // frame must be digits.
    const std::string kind(text, colon);
    if (kind == "throw") out.fault = TestDriverOptions::Fault::Throw;
    else if (kind == "abort") out.fault = TestDriverOptions::Fault::Abort;
    else return false;
    return true;
}

}  // namespace

bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error) {
    int i = 1;
    // Any first argument that does not start with "--" is read as the level, under
    // parseLevelNumber's rules.
    if (argc > 1 && std::strncmp(argv[1], "--", 2) != 0) {
        out.hasLevel = true;
        out.level = parseLevelNumber(argv[1]);
        i = 2;
    }
    for (; i < argc; ++i) {
        const std::string option = argv[i];
        // The following argument, or null at the end; options that take it step i past it.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto needValue = [&]() {
            if (!value) error = option + " needs a value";
            return value != nullptr;
        };
        if (option == "--help" || option == "-h") {
            out.showHelp = true;
        } else if (option == "--version") {
            out.showVersion = true;
        } else if (option == "--hidden") {
            out.driver.hiddenWindow = true;
        } else if (option == "--no-draw") {
            out.driver.noDraw = true;
        } else if (option == "--gl-debug") {
            out.glDebugOutput = true;
        } else if (option == "--check-level") {
            if (!needValue()) return false;
            out.checkLevelPath = value;
            ++i;
        } else if (option == "--fixed-dt") {
            if (!needValue()) return false;
            char* end = nullptr;
            double seconds = std::strtod(value, &end);
            // The whole text must be a number; !(seconds > 0.0) also refuses NaN, and "1e2" is
            // refused as over 10.
            if (end == value || *end || !(seconds > 0.0) || seconds > 10.0) {
                error = "--fixed-dt needs a duration in seconds (0 < dt <= 10)";
                return false;
            }
            out.driver.fixedFrameTime = seconds;
            ++i;
        } else if (option == "--script") {
            if (!needValue()) return false;
            out.driver.scriptPath = value;
            ++i;
        } else if (option == "--record") {
            if (!needValue()) return false;
            out.driver.recordPath = value;
            ++i;
        } else if (option == "--frames") {
            if (!needValue()) return false;
            if (!parseUnsigned(value, out.driver.frameLimit) || out.driver.frameLimit == 0) {
                error = "--frames needs a positive number of frames";
                return false;
            }
            ++i;
        } else if (option == "--screenshot") {
            if (!needValue()) return false;
            const char* colon = std::strchr(value, ':');
            uint32_t frame = 0;
            // "120:shot.png" gives frame 120 and file "shot.png"; only the first colon splits, so
            // the file name may hold colons, and "120:" is refused.
            if (!colon || !parseUnsigned(std::string(value, colon).c_str(), frame) || !colon[1]) {
                error = "--screenshot needs FRAME:FILE";
                return false;
            }
            // Naming a frame again keeps the last file given.
            out.driver.screenshots[frame] = colon + 1;
            ++i;
        } else if (option == "--write-programs") {
            if (!needValue()) return false;
            out.programsFolder = value;
            ++i;
        } else if (option == "--test-fault") {
            if (!needValue()) return false;
            if (!parseTestFault(value, out.driver)) {
                error = "--test-fault needs throw:FRAME or abort:FRAME";
                return false;
            }
            ++i;
        } else if (option.rfind("--", 0) == 0) {
            error = "unknown option " + option;
            return false;
        }
        // further plain arguments are ignored, as before options existed
    }
    return true;
}
