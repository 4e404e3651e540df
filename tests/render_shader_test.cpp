// GL programs: every shipped GLSL source builds cleanly, and broken or missing
// sources are reported with the texts the console shows.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "render/GLDebugDrawer.h"
#include "render/RenderTargets.h"
#include "render/Shader.h"
#include "render/StandardShaders.h"
#include "render_helpers.h"
#include "support/LogCapture.h"

namespace {

using rendertest::RenderTest;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// A status that stays 0 because the query failed also counts as not linked.
bool linked(const Shader& shader) {
    GLint status = 0;
    glGetProgramiv(shader.programId, GL_LINK_STATUS, &status);
    return status == GL_TRUE;
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A GLSL file written for one test, removed afterwards.
class TempSource {
public:
    // The file exists from construction until the destructor removes it, so each source lives
    // exactly as long as its scope.
    TempSource(const std::string& name, const std::string& text) : path(::testing::TempDir() + name) {
        std::ofstream(path) << text;
    }
    ~TempSource() { std::remove(path.c_str()); }
    const std::string path;
};

const char* kGoodVertex = "#version 330 core\nlayout (location = 0) in vec3 aPos;\nvoid main() { gl_Position = vec4(aPos, 1.0); }\n";
const char* kGoodFragment = "#version 330 core\nout vec4 color;\nvoid main() { color = vec4(1.0); }\n";
// The body is not GLSL, so this text fails to compile; it serves as both a broken vertex and a
// broken fragment source.
const char* kBrokenSource = "#version 330 core\nvoid main() { this is not glsl; }\n";

using ShaderProgramTest = RenderTest;

// Any printed line containing "ERROR::" counts as a build failure, even when the program still
// links.
TEST_F(ShaderProgramTest, EveryShippedProgramCompilesAndLinksWithoutErrorOutput) {
    struct Program {
        const char* what;
        const char* vertex;
        const char* fragment;
        const char* defines = "";
    };
    // These three programs are not in the standard table; the default member initialiser gives
    // them empty defines.
    std::vector<Program> programs = {
        {"ambient occlusion", kQuadVertPath, kSsaoFragPath},
        {"composition", kQuadVertPath, kCompositionFragPath},
        {"debug lines", kDebugLineVertPath, kDebugLineFragPath},
    };
    // Each table row keeps its own defines, so every lighting variant is compiled, not just the
    // shared body.
    for (const StandardShaderSource& source : kStandardShaderSources) {
        programs.push_back({source.name, source.vertexPath, source.fragmentPath, source.defines});
    }
    for (const Program& program : programs) {
        // Standard output is captured around the constructor alone, so the check sees only that
        // program's output.
        CaptureStdout();
        Shader shader(program.vertex, program.fragment, program.defines);
        const std::string output = GetCapturedStdout();
        EXPECT_TRUE(linked(shader)) << program.what;
        EXPECT_EQ(output.find("ERROR::"), std::string::npos) << program.what << ":\n" << output;
    }
    CaptureStdout();
    // The default-constructed Shader builds the shadow-map program, with its vertex, fragment and
    // geometry stages.
    Shader shadowMap;
    const std::string output = GetCapturedStdout();
    EXPECT_TRUE(linked(shadowMap)) << "shadow map";
    EXPECT_EQ(output.find("ERROR::"), std::string::npos) << "shadow map:\n" << output;
}

// Each lighting program is the shared body built with its row's defines; a misspelt
// define would silently build another variant.
TEST_F(ShaderProgramTest, EachLightingProgramIsBuiltAsItsVariant) {
    struct Expectation {
        const char* program;
        bool normalMap;  // declares "useNormalMap"
        bool lit;        // declares "lightCount"
    };
    const Expectation expectations[] = {
        {"LambertPhong", false, true},
        {"LambertPhongNormal", true, true},
        {"LambertPhongNormalGlobalTex", true, true},
        {"LambertPhongGlobalTex", false, true},
        {"LambertPhongGlobalTexUnlit", false, false},
    };
    // Runs before the lookups, each of which must find its program.
    rendertest::startRendererOnce();
    for (const Expectation& e : expectations) {
        const Shader* shader = findStandardShader(e.program);
        ASSERT_NE(shader, nullptr) << e.program;
        // glGetUniformLocation returns -1 for a name that is not an active uniform, so a location
        // of zero or more shows that the variant kept that uniform.
        EXPECT_EQ(glGetUniformLocation(shader->programId, "useNormalMap") >= 0, e.normalMap) << e.program;
        EXPECT_EQ(glGetUniformLocation(shader->programId, "lightCount") >= 0, e.lit) << e.program;
    }
}

TEST_F(ShaderProgramTest, ACompileErrorInAnIncludedFileNamesThatFileAndItsLine) {
    TempSource body("broken_body.glsl", "out vec4 color;\nvoid main() { color = undeclaredThing; }\n");
    TempSource fragment("includes_broken_body.glsl",
                        "#version 330 core\n// the body\n#include \"broken_body.glsl\"\n");
    TempSource vertex("good_vertex.glsl", kGoodVertex);
    CaptureStdout();
    Shader shader(vertex.path.c_str(), fragment.path.c_str());
    const std::string output = GetCapturedStdout();
    const size_t report = output.find(std::string(kFragmentCompileError) + "\n");
    ASSERT_NE(report, std::string::npos) << output;
    // The error is on line 2 of the included file.
    EXPECT_NE(output.find(body.path + ":2(", report), std::string::npos) << output;
}

TEST_F(ShaderProgramTest, SourceSizesAreLoggedPerStageInBytes) {
    LogCapture log;
    Shader shader("shader/quadVert.glsl", "shader/ssaoFrag.glsl");
    const size_t vertexBytes = readFile("shader/quadVert.glsl").size();
    const size_t fragmentBytes = readFile("shader/ssaoFrag.glsl").size();
    // Worked form: "[debug] shader/quadVert.glsl, vertex shader:N characters", where N is the byte
    // count of the file as read here.
    EXPECT_TRUE(log.contains("[debug] shader/quadVert.glsl, vertex shader:" + std::to_string(vertexBytes) +
                             " characters\n"))
        << log.text();
    EXPECT_TRUE(log.contains("[debug] shader/ssaoFrag.glsl, fragment shader:" + std::to_string(fragmentBytes) +
                             " characters\n"))
        << log.text();
}

// The geometry stage is logged after the fragment stage, not in pipeline order.
TEST_F(ShaderProgramTest, TheShadowProgramLogsItsThreeStagesInOrder) {
    LogCapture log;
    Shader shadowMap;
    const std::string text = log.text();
    const size_t vertex = text.find("shader/shadowMapVert.glsl, vertex shader:");
    const size_t fragment = text.find("shader/shadowMapFrag.glsl, fragment shader:");
    const size_t geometry = text.find("shader/shadowMapGeom.glsl, geometry shader:");
    ASSERT_NE(vertex, std::string::npos) << text;
    ASSERT_NE(fragment, std::string::npos) << text;
    ASSERT_NE(geometry, std::string::npos) << text;
    EXPECT_LT(vertex, fragment);
    EXPECT_LT(fragment, geometry);
}

// A missing file is logged as 0 characters at debug level and is not critical; the empty source
// fails to compile, the program does not link, and its id is still nonzero.
TEST_F(ShaderProgramTest, AMissingVertexFileReadsAsEmptyAndTheFailureIsPrinted) {
    LogCapture log;
    CaptureStdout();
    Shader shader("shader/noSuchFile.glsl", "shader/debugLineFrag.glsl");
    const std::string output = GetCapturedStdout();
    EXPECT_TRUE(log.contains("[debug] shader/noSuchFile.glsl, vertex shader:0 characters")) << log.text();
    EXPECT_FALSE(log.contains("[critical]")) << log.text();
    EXPECT_NE(output.find("ERROR::SHADER::"), std::string::npos) << output;
    EXPECT_FALSE(linked(shader));
    EXPECT_NE(shader.programId, 0u);
}

TEST_F(ShaderProgramTest, AFailedVertexCompilePrintsItsHeaderThenTheLog) {
    TempSource vertex("broken_vertex.glsl", kBrokenSource);
    TempSource fragment("good_fragment.glsl", kGoodFragment);
    CaptureStdout();
    Shader shader(vertex.path.c_str(), fragment.path.c_str());
    const std::string output = GetCapturedStdout();
    // Standard output also carries the logger's lines; the report is the part from the header on.
    const std::string header = std::string(kVertexCompileError) + "\n";
    const size_t start = output.find(header);
    ASSERT_NE(start, std::string::npos) << output;
    // The report is taken from the header onward, so the logger's earlier lines cannot match the
    // searches below.
    const std::string report = output.substr(start);
    // The driver's log follows the header directly, then a line break, then the link failure.
    const size_t linkFailure = report.find(std::string(kProgramLinkError) + "\n");
    ASSERT_NE(linkFailure, std::string::npos) << report;
    // The report starts with the header and its line break; a start past header.size() + 1, with a
    // line break just before it, leaves at least one character of driver log between them.
    EXPECT_GT(linkFailure, header.size() + 1) << "a log text sits between the two";
    EXPECT_EQ(report[linkFailure - 1], '\n');
    // The good fragment compiles without output, so only the vertex and link reports appear.
    EXPECT_EQ(report.find("FRAGMENT"), std::string::npos) << output;
}

TEST_F(ShaderProgramTest, AFailedFragmentCompileNamesTheFragmentStage) {
    TempSource vertex("good_vertex.glsl", kGoodVertex);
    TempSource fragment("broken_fragment.glsl", kBrokenSource);
    CaptureStdout();
    Shader shader(vertex.path.c_str(), fragment.path.c_str());
    const std::string output = GetCapturedStdout();
    EXPECT_NE(output.find(std::string(kFragmentCompileError) + "\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("VERTEX::"), std::string::npos) << output;
}

TEST_F(ShaderProgramTest, ALongInfoLogIsCutToItsFirst511Characters) {
    // Many independent errors make a long log.
    std::string source = "#version 330 core\nvoid main() {\n";
    // Sixty separate undeclared names each add an error line, which makes the full log longer than
    // 511 characters.
    for (int i = 0; i < 60; ++i) source += "  undeclaredVariableNumber" + std::to_string(i) + " = 1.0;\n";
    source += "}\n";
    TempSource vertex("long_log_vertex.glsl", source);
    TempSource fragment("good_fragment.glsl", kGoodFragment);
    CaptureStdout();
    Shader shader(vertex.path.c_str(), fragment.path.c_str());
    const std::string output = GetCapturedStdout();
    const std::string header = std::string(kVertexCompileError) + "\n";
    const size_t start = output.find(header);
    ASSERT_NE(start, std::string::npos) << output;
    const size_t linkHeader = output.find(kProgramLinkError, start);
    ASSERT_NE(linkHeader, std::string::npos);
    // Between the header and the link failure: the log text plus the closing line break.
    const size_t logStart = start + header.size();
    // The length leaves out the line break that closes the log before the link header.
    const std::string logText = output.substr(logStart, linkHeader - logStart - 1);
    EXPECT_EQ(logText.size(), 511u) << "the full log is longer than the buffer, so exactly 511 characters show";
}

}  // namespace
