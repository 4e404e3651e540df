// Program variants from one source: the preamble after "#version" and the
// one-level #include, as text, before any compiler sees them.
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/Config.h"
#include "render/ShaderLimits.h"
#include "render/ShaderSource.h"

namespace {

// Fixture for include tests: write puts real files under the gtest temporary directory and returns
// TempDir followed by the name, and TearDown deletes every file written, so expandShaderSource can
// open them by path.
class ShaderSourceFiles : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = ::testing::TempDir() + name;
        std::ofstream(path) << text;
        written.push_back(path);
        return path;
    }
    void TearDown() override {
        for (const std::string& path : written) std::remove(path.c_str());
    }
    std::vector<std::string> written;
};

// Rebuilds the three #define lines that the expansion puts right after "#version", from the same
// constants the renderer uses, so the expected texts follow any change of those limits.
std::string limits() {
    return "#define MAX_POINT_LIGHTS " + std::to_string(kMaxShaderLights) + "\n#define SHADOW_MAP_SIZE " +
           std::to_string(kShadowMapSize) + "\n#define MAX_SSAO_SAMPLES " + std::to_string(Config::kMaxSsaoSamples) +
           "\n";
}

TEST(ShaderSource, TheLimitsAndTheVariantFollowTheVersionLineAndTheLinesKeepTheirNumbers) {
    const ExpandedShaderSource out =
        expandShaderSource("shader/x.glsl", "#version 330 core\nvoid main() {}\n", "NORMAL_MAP  UNLIT");
    EXPECT_EQ(out.text, "#version 330 core\n" + limits() + "#define NORMAL_MAP\n#define UNLIT\n#line 2 0\nvoid main() {}\n");
    EXPECT_EQ(out.files, std::vector<std::string>{"shader/x.glsl"});
}

TEST(ShaderSource, TextWithoutAVersionLineGoesToTheCompilerAsItIs) {
    for (const char* text : {"", "void main() {}\n"}) {
        // Without a "#version" line neither limits nor defines are added, and the empty text comes
        // back empty.
        EXPECT_EQ(expandShaderSource("shader/x.glsl", text, "UNLIT").text, text);
    }
}

TEST_F(ShaderSourceFiles, AnIncludedFileIsSplicedInAsSourceOneAndTheIncluderResumesAtItsNextLine) {
    const std::string body = write("body.glsl", "float a;\nfloat b;");  // no final line break
    const std::string main = write("main.glsl", "#version 330 core\n#include \"body.glsl\"\nvoid main() {}\n");
    std::ifstream file(main);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const ExpandedShaderSource out = expandShaderSource(main, text, "");
    EXPECT_EQ(out.text,
              "#version 330 core\n" + limits() + "#line 2 0\n#line 10001 1\nfloat a;\nfloat b;\n#line 3 0\nvoid main() {}\n");
    // The include is looked up next to the including file; files holds the top file first, then
    // each included file, in source-number order.
    EXPECT_EQ(out.files, (std::vector<std::string>{main, body}));
    EXPECT_TRUE(out.unreadable.empty());
}

TEST_F(ShaderSourceFiles, AMissingIncludedFileIsLeftOutAndNamed) {
    const std::string main = write("lonely.glsl", "");
    const ExpandedShaderSource out =
        expandShaderSource(main, "#version 330 core\n#include \"nowhere.glsl\"\nvoid main() {}\n", "");
    EXPECT_EQ(out.unreadable, std::vector<std::string>{::testing::TempDir() + "nowhere.glsl"});
    EXPECT_EQ(out.text, "#version 330 core\n" + limits() + "#line 2 0\n\nvoid main() {}\n");
}

TEST(ShaderSource, LogLocationsNameTheFileAndItsOwnLine) {
    const std::vector<std::string> files = {"shader/a.glsl", "shader/body.glsl"};
    struct Case {
        const char* driver;
        std::string log, named;
    } cases[] = {
        {"Mesa, source number dropped", "0:10037(5): error: `x' undeclared\n0:3(1): error: y\n",
         "shader/body.glsl:37(5): error: `x' undeclared\nshader/a.glsl:3(1): error: y\n"},
        {"NVIDIA", "1(37) : error C1008: undefined variable \"x\"\n",
         "shader/body.glsl(37) : error C1008: undefined variable \"x\"\n"},
        {"AMD", "ERROR: 1:10037: 'x' : undeclared identifier\n",
         "ERROR: shader/body.glsl:37: 'x' : undeclared identifier\n"},
        {"no location", "error: linking failed\n", "error: linking failed\n"},
        {"an unknown source number", "7:3(1): error\n", "7:3(1): error\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        EXPECT_EQ(nameSourcesInLog(c.log, files), c.named);
    }
}

}  // namespace
