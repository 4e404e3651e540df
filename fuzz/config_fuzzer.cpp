// libFuzzer target for the settings file: arbitrary bytes as "config.ini", read
// through Config::load exactly as start-up does. Besides the sanitizers it checks
// the limits the rest of the game relies on (a window that can be opened, an SSAO
// kernel that fits the program, a statistics interval that is no divisor of zero).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "FuzzLogging.h"
#include "core/Config.h"

namespace {

std::string scratchPath() {
    // One file per fuzzing process, so parallel jobs do not read each other's input.
    return "/tmp/rift-config-fuzz-" + std::to_string(getpid()) + ".ini";
}

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "config invariant broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    installSilentMainLogger();
    std::atexit([] { std::remove(scratchPath().c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = scratchPath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    Config& config = Config::getInstance();
    config.resetToDefaults();
    config.load(path);

    require(config.screen_width > 0 && config.screen_width <= Config::kMaxWindowSize, "screen_width in range");
    require(config.screen_height > 0 && config.screen_height <= Config::kMaxWindowSize, "screen_height in range");
    require(config.ssao_samples >= 1 && config.ssao_samples <= Config::kMaxSsaoSamples, "ssao_samples in range");
    require(config.printFPS_every_x_frames != 0, "printFPS_every_x_frames is not zero");
    require(std::isfinite(config.mouse_sensitivity) && std::isfinite(config.ssao_radius) &&
                std::isfinite(config.ssao_bias) && std::isfinite(config.ambient),
            "float settings are finite");

    // parseLine on its own: the raw text as one line, the way tests and tools call it
    config.resetToDefaults();
    config.parseLine(std::string(reinterpret_cast<const char*>(data), size));
    require(config.screen_width > 0 && config.screen_width <= Config::kMaxWindowSize, "screen_width in range");
    require(config.ssao_samples >= 1 && config.ssao_samples <= Config::kMaxSsaoSamples, "ssao_samples in range");
    return 0;
}
