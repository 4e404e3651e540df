// Every GLSL program the game builds, checked against the GLSL standard by the
// reference validator (glslangValidator, Debian's glslang-tools): Mesa accepts some
// things that stricter drivers reject. The programs come from the real game, saved
// as the driver got them (`--write-programs`), so a program added later is covered
// without touching this test; shipped stage files that no program of the run used
// are checked on their own.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/ShaderSource.h"
#include "support/GameRunner.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

struct CommandResult {
    int status = -1;
    std::string output;
};

CommandResult runCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    size_t got;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), got);
    result.status = pclose(pipe);
    return result;
}

bool validatorInstalled() {
    return runCommand("command -v glslangValidator").status == 0;
}

// The stage a shipped file is for, from its name ("quadVert.glsl" -> "vert"); empty if none.
std::string stageFromName(const std::string& name) {
    for (const char* stage : {"Vert", "Geom", "Frag"})
        if (name.find(stage) != std::string::npos) {
            std::string extension = stage;
            extension[0] = static_cast<char>(extension[0] - 'A' + 'a');
            return extension;
        }
    return {};
}

}  // namespace

TEST(ProgramValidator, EveryGlslProgramTheGameBuildsPassesTheReferenceValidator) {
    ASSERT_TRUE(validatorInstalled()) << "glslangValidator is missing: tools/install-deps.sh installs glslang-tools";
    GameFolder folder;
    // The sandbox level shows every model and program; a few frames build anything made on first use.
    RunResult run = folder.runGame({"4", "--fixed-dt", "0.02", "--frames", "5", "--hidden", "--write-programs",
                                    "programs"}, "", 300);
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.output;
    const fs::path programs = fs::path(folder.path()) / "programs";
    std::istringstream list(readText(programs / "programs.txt"));

    std::set<std::string> usedFiles;  // shipped files some program compiled
    std::string line;
    int programCount = 0;
    while (std::getline(list, line)) {
        std::istringstream names(line);
        std::string name, files;
        while (names >> name) {
            files += " '" + (programs / name).string() + "'";
            // "03-ssaoFrag.frag" -> "ssaoFrag.glsl"
            usedFiles.insert(name.substr(name.find('-') + 1, name.rfind('.') - name.find('-') - 1) + ".glsl");
        }
        ASSERT_FALSE(files.empty()) << "program " << programCount << " has no stages";
        ++programCount;
        // -l: the stages are linked as one program, so their interfaces must match too.
        const CommandResult check = runCommand("glslangValidator -l" + files);
        EXPECT_EQ(check.status, 0) << "program " << line << ":\n" << check.output;
    }
    // Debug lines, the shadow trio, occlusion, composition, sky, overlay, five lighting programs.
    EXPECT_GE(programCount, 11) << readText(programs / "programs.txt");

    // Shipped stage files no program of the run compiled: each alone, with the game's preamble.
    // Files without a "#version" line are bodies that programs include.
    const fs::path shipped = fs::path(folder.path()) / "shader";
    const fs::path alone = fs::path(folder.path()) / "alone";
    fs::create_directories(alone);
    const std::regex versionLine(R"((^|\n)[ \t]*#version)");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
        const std::string name = entry.path().filename().string();
        const std::string text = readText(entry.path());
        if (usedFiles.count(name) || !std::regex_search(text, versionLine)) continue;
        const std::string stage = stageFromName(name);
        ASSERT_FALSE(stage.empty()) << name << ": its name says no stage (Vert, Geom or Frag)";
        const fs::path expanded = alone / (entry.path().stem().string() + "." + stage);
        std::ofstream(expanded) << expandShaderSource(entry.path().string(), text, "").text;
        const CommandResult check = runCommand("glslangValidator '" + expanded.string() + "'");
        EXPECT_EQ(check.status, 0) << name << ":\n" << check.output;
    }
}
