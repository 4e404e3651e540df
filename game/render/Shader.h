// One linked GL program built from GLSL files. Users read programId, make it
// current and look every uniform location up by name right before setting it.
// Built once by the frame pipeline, the debug drawer and the standard shaders.
// Every stage goes through expandShaderSource (ShaderSource.h): shared limits and
// the program's variant #defines after "#version", and `#include "file"` lines.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Texts written to standard output when a stage or the link fails.
inline constexpr const char* kShaderReadError = "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ";
inline constexpr const char* kVertexCompileError = "ERROR::SHADER::VERTEX::COMPILATION_FAILED";
inline constexpr const char* kFragmentCompileError = "ERROR::SHADER::FRAGMENT::COMPILATION_FAILED";
inline constexpr const char* kGeometryCompileError = "ERROR::SHADER::GEOMETRY::COMPILATION_FAILED";
inline constexpr const char* kProgramLinkError = "ERROR::SHADER::PROGRAM::LINKING_FAILED";

// The shadow-map trio, the only program with a geometry stage.
inline constexpr const char* kShadowMapVertPath = "shader/shadowMapVert.glsl";
inline constexpr const char* kShadowMapFragPath = "shader/shadowMapFrag.glsl";
inline constexpr const char* kShadowMapGeomPath = "shader/shadowMapGeom.glsl";

class Shader {
public:
    // Two-stage program from a vertex and a fragment source file. `defines`: the
    // variant's names, separated by blanks, defined in both stages.
    Shader(const char* vertexPath, const char* fragmentPath, const char* defines = "");
    // The three-stage shadow-map program (vertex, fragment, geometry).
    Shader();

    uint32_t programId = 0;
};

// Every program built in this run, stage by stage, with the GLSL exactly as it went to
// the driver (after expandShaderSource), in build order. Kept for the program validator
// test: `riftgame --write-programs FOLDER` saves them (writeBuiltPrograms).
struct BuiltProgramStage {
    uint32_t type = 0;  // GL_VERTEX_SHADER, GL_GEOMETRY_SHADER or GL_FRAGMENT_SHADER
    std::string path;   // the stage's file, e.g. "shader/quadVert.glsl"
    std::string source;
};
using BuiltProgram = std::vector<BuiltProgramStage>;
const std::vector<BuiltProgram>& builtPrograms();

// Writes each stage of builtPrograms() to FOLDER/NN-NAME.vert|.geom|.frag (NN the
// program's number, NAME its file's name) and FOLDER/programs.txt, one line per
// program naming its stage files. False with a reason when the folder cannot be written.
bool writeBuiltPrograms(const std::string& folder, std::string& error);
