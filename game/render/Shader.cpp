/*
 * Builds GL programs from GLSL files. Each constructor reads its stage files, expands each through
 * expandShaderSource, compiles the stages, links them and then deletes the stage objects, printing
 * any compile or link log to standard output. Alongside, it records every stage's expanded text:
 * compileStage appends to a pending list, and the link step moves that list in as one program.
 * Programs are therefore numbered in construction order. writeBuiltPrograms later writes that
 * record to disk.
 */
#include "render/Shader.h"

#include <GL/glew.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "core/Logging.h"
#include "render/ShaderSource.h"
#include "core/Utf8Path.h"

namespace {

// Info logs are read into a fixed buffer: longer logs are cut, never overrun.
constexpr GLsizei kInfoLogSize = 512;

// One entry per constructed Shader; an entry's index is the NN in the file names that
// writeBuiltPrograms writes.
std::vector<BuiltProgram> programs;
BuiltProgram stagesOfNextProgram;  // compiled, not yet linked

struct StageSource {
    const char* path;
    std::string text;
};

// Reads every file whole. Only a hard stream failure counts as an error; a
// missing file just yields empty text and is left to the compiler to report.
void readSources(StageSource* stages, int count) {
    try {
        for (int i = 0; i < count; ++i) {
            std::ifstream file;
            // Only badbit throws. A file that cannot be opened sets failbit, which does not throw,
            // and is simply left with empty text. A throw leaves this and every later stage with
            // empty text.
            file.exceptions(std::ifstream::badbit);
            file.open(utf8Path(stages[i].path));
            std::stringstream contents;
            if (file.is_open()) contents << file.rdbuf();
            file.close();
            stages[i].text = contents.str();
        }
    } catch (const std::ios_base::failure&) {
        mainLogger().critical(kShaderReadError);
    }
}

void logSourceSize(const StageSource& stage, const char* stageLabel) {
    mainLogger().debug("{}{}{} characters", stage.path, stageLabel, stage.text.size());
}

GLuint compileStage(GLenum type, const StageSource& file, const char* defines, const char* failureHeader) {
    const ExpandedShaderSource expanded = expandShaderSource(file.path, file.text, defines);
    for (const std::string& missing : expanded.unreadable)
        mainLogger().error("{}: cannot read the included file {}", file.path, missing);
    // The stage is recorded before it is compiled, so stages that fail are still kept in
    // builtPrograms.
    stagesOfNextProgram.push_back(BuiltProgramStage{type, file.path, expanded.text});
    GLuint stage = glCreateShader(type);
    const char* source = expanded.text.c_str();
    glShaderSource(stage, 1, &source, nullptr);
    glCompileShader(stage);
    GLint success = 0;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &success);
    if (!success) {
        // Zero-filled, so an empty log prints as nothing; longer logs are cut at 511 characters
        // plus the terminator.
        char infoLog[kInfoLogSize] = {};
        glGetShaderInfoLog(stage, kInfoLogSize, nullptr, infoLog);
        // With included files the compiler's numbers mean little; the log then names the files.
        const bool included = expanded.files.size() > 1;
        std::cout << failureHeader << "\n" << (included ? nameSourcesInLog(infoLog, expanded.files) : infoLog)
                  << std::endl;
    }
    // The stage object is returned even after a failure; the link then fails and prints its own
    // log.
    return stage;
}

// Every constructor ends with this: it also files the stages compiled since the last
// program as this program's (builtPrograms).
void reportLinkFailure(GLuint program) {
    // A moved-from vector is valid but its contents are unspecified, so the clear guarantees that
    // the next program starts with no stages.
    programs.push_back(std::move(stagesOfNextProgram));
    stagesOfNextProgram.clear();
    GLint success = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &success);
    if (success) return;
    char infoLog[kInfoLogSize] = {};
    glGetProgramInfoLog(program, kInfoLogSize, nullptr, infoLog);
    std::cout << kProgramLinkError << "\n" << infoLog << std::endl;
}

}  // namespace

Shader::Shader(const char* vertexPath, const char* fragmentPath, const char* defines) {
    // The stage order here, vertex then fragment, is the order they are recorded and written.
    StageSource stages[2] = {{vertexPath, {}}, {fragmentPath, {}}};
    readSources(stages, 2);
    logSourceSize(stages[0], ", vertex shader:");
    logSourceSize(stages[1], ", fragment shader:");

    GLuint vertex = compileStage(GL_VERTEX_SHADER, stages[0], defines, kVertexCompileError);
    GLuint fragment = compileStage(GL_FRAGMENT_SHADER, stages[1], defines, kFragmentCompileError);

    programId = glCreateProgram();
    glAttachShader(programId, vertex);
    glAttachShader(programId, fragment);
    glLinkProgram(programId);
    // This runs on every program, whether it linked or not, because it is also what files the
    // stages.
    reportLinkFailure(programId);

    // Stages still attached are only flagged for deletion; GL frees them with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

Shader::Shader() {
    // Recorded in the order vertex, fragment, geometry; the attach order below does not affect
    // linking.
    StageSource stages[3] = {{kShadowMapVertPath, {}}, {kShadowMapFragPath, {}}, {kShadowMapGeomPath, {}}};
    readSources(stages, 3);
    logSourceSize(stages[0], ", vertex shader:");
    logSourceSize(stages[1], ", fragment shader:");
    logSourceSize(stages[2], ", geometry shader:");

    GLuint vertex = compileStage(GL_VERTEX_SHADER, stages[0], "", kVertexCompileError);
    GLuint fragment = compileStage(GL_FRAGMENT_SHADER, stages[1], "", kFragmentCompileError);
    GLuint geometry = compileStage(GL_GEOMETRY_SHADER, stages[2], "", kGeometryCompileError);

    programId = glCreateProgram();
    glAttachShader(programId, vertex);
    glAttachShader(programId, geometry);
    glAttachShader(programId, fragment);
    glLinkProgram(programId);
    reportLinkFailure(programId);

    glDeleteShader(vertex);
    glDeleteShader(fragment);
    glDeleteShader(geometry);
}

const std::vector<BuiltProgram>& builtPrograms() {
    return programs;
}

namespace {

const char* stageExtension(uint32_t type) {
    switch (type) {
        case GL_VERTEX_SHADER: return ".vert";
        case GL_GEOMETRY_SHADER: return ".geom";
        // Any other type, including an unknown one, is written as a fragment stage.
        default: return ".frag";
    }
}

}  // namespace

bool writeBuiltPrograms(const std::string& folder, std::string& error) {
    std::error_code made;
    // A failure here is not reported on its own; it shows up when programs.txt cannot be opened.
    std::filesystem::create_directories(utf8Path(folder), made);
    std::ofstream list(utf8Path(folder + "/programs.txt"));
    if (!list) {
        error = "cannot write " + folder + "/programs.txt";
        return false;
    }
    for (size_t i = 0; i < programs.size(); ++i) {
        for (const BuiltProgramStage& stage : programs[i]) {
            char number[32];
            // "%02zu-" pads to at least two digits: program 3 becomes "03-", program 123 becomes
            // "123-". With a stage file shader/quadVert.glsl the name becomes "03-quadVert.vert".
            std::snprintf(number, sizeof number, "%02zu-", i);
            const std::string name =
                number + utf8Path(stage.path).stem().u8string() + stageExtension(stage.type);
            std::ofstream file(utf8Path(folder + "/" + name));
            file << stage.source;
            if (!file) {
                error = "cannot write " + folder + "/" + name;
                return false;
            }
            // Each program's stage files go on one line, separated by spaces, with a space before
            // the newline.
            list << name << ' ';
        }
        list << '\n';
    }
    // Here the result depends only on the state of the list stream.
    return static_cast<bool>(list);
}
