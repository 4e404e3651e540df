// The real game with broken rendering data: a shader file missing or not compiling, a model
// file missing, a texture missing. Each is reported once in the game's own words, and the
// game keeps running, draws what it can and ends normally.
#include <gtest/gtest.h>

#include "render/ModelImported.h"
#include "render/Shader.h"
#include "robustness_helpers.h"

namespace {

constexpr int kFrames = 30;
constexpr const char* kNotGlsl = "#version 330 core\nthis line is not GLSL at all;\n";

struct BrokenShaderCase {
    const char* name;
    const char* file;           // under shader/
    bool missing;               // removed, else replaced by kNotGlsl
    const char* expectedLine;   // on standard output
    bool sceneStillVisible;     // the composition still shows the other programs' objects
};

void expectNormalEnd(const RunResult& result) {
    ASSERT_TRUE(result.exited) << (result.timedOut ? "timed out\n" : "") << "signal " << result.signal << "\n"
                               << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

}  // namespace

TEST(RobustnessRenderData, ABrokenShaderIsReportedAndTheGameRunsOnDrawingWhatItCan) {
    const BrokenShaderCase cases[] = {
        {"lighting vertex stage missing", "LambertPhongVert.glsl", true, "ERROR::SHADER::", true},
        {"normal-map fragment stage does not compile", "normalMapFrag.glsl", false, kFragmentCompileError, true},
        // every scene program includes it: they all fail, the frame loop goes on
        {"shared scene fragment body missing", "sceneLightingFrag.glsl", true, "ERROR::SHADER::", false},
        {"shadow geometry stage missing", "shadowMapGeom.glsl", true, "ERROR::SHADER::", true},
        {"ambient-occlusion stage does not compile", "ssaoFrag.glsl", false, kFragmentCompileError, false},
        {"composition stage missing", "ssaoBlurAndCrossFrag.glsl", true, "ERROR::SHADER::", false},
        {"debug-line vertex stage does not compile", "debugLineVert.glsl", false, kVertexCompileError, true},
    };
    for (const BrokenShaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        robustness::useSmallLevel(folder);
        const std::string path = std::string("shader/") + c.file;
        if (c.missing)
            folder.removeFile(path);
        else
            folder.writeFile(path, kNotGlsl);
        const RunResult result = robustness::shortRun(folder, kFrames, "shot.png");
        expectNormalEnd(result);
        EXPECT_NE(result.output.find(c.expectedLine), std::string::npos) << result.output;
        // the frame loop went on: the last frame was still rendered and saved
        const double lit = robustness::litShare(folder.path() + "/shot.png");
        if (c.sceneStillVisible) EXPECT_GT(lit, 0.05) << "screenshot " << folder.path() << "/shot.png";
    }
}

TEST(RobustnessRenderData, WithEveryShaderIntactNothingIsReported) {
    GameFolder folder;
    robustness::useSmallLevel(folder);
    const RunResult result = robustness::shortRun(folder, kFrames, "shot.png");
    expectNormalEnd(result);
    EXPECT_EQ(result.output.find("ERROR::"), std::string::npos) << result.output;
    EXPECT_GT(robustness::litShare(folder.path() + "/shot.png"), 0.2);
}

TEST(RobustnessRenderData, AMissingModelFileGivesTheImporterErrorAndAnInvisibleObject) {
    struct Case {
        const char* name;
        const char* file;
        const char* alsoExpected;  // a further line, or nullptr
    } cases[] = {
        {"a level model", "models/crate/crate.obj", nullptr},
        // the rock asks for a mesh collider: without a mesh it gets none, with a warning
        {"a level model with a mesh collider", "models/rock/rock.obj", "<generateConvexHull> needs a mesh"},
        {"the player's ball", "models/ball/ball.obj", nullptr},
        {"the player's platform", "models/platform/platform.obj", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        robustness::useSmallLevel(folder);
        folder.removeFile(c.file);
        const RunResult result = robustness::shortRun(folder, kFrames, "shot.png");
        expectNormalEnd(result);
        EXPECT_EQ(countOccurrences(result.output, kAssimpErrorPrefix), 1) << result.output;
        if (c.alsoExpected) EXPECT_NE(result.output.find(c.alsoExpected), std::string::npos) << result.output;
        EXPECT_GT(robustness::litShare(folder.path() + "/shot.png"), 0.2);
    }
}

TEST(RobustnessRenderData, AMissingTextureFallsBackWithAWarningNamingTheFile) {
    struct Case {
        const char* file;
    } cases[] = {
        {"models/crate/crate_diffuse.png"},      // diffuse map of a plain LambertPhong model
        {"models/rock/rock_normal.png"},         // normal map
        {"models/stoneblock/stone_diffuse.png"}, // world-space textured floor
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GameFolder folder;
        robustness::useSmallLevel(folder);
        folder.removeFile(c.file);
        const RunResult result = robustness::shortRun(folder, kFrames, "shot.png");
        expectNormalEnd(result);
        EXPECT_NE(result.output.find(std::string("\"") + c.file + "\" could not be loaded"), std::string::npos)
            << result.output;
        EXPECT_EQ(result.output.find("ERROR::"), std::string::npos) << result.output;
        EXPECT_GT(robustness::litShare(folder.path() + "/shot.png"), 0.2);
    }
}

TEST(RobustnessRenderData, AnImageThatIsNoImageFallsBackLikeAMissingOne) {
    GameFolder folder;
    robustness::useSmallLevel(folder);
    folder.writeFile("models/crate/crate_diffuse.png", std::string("\x89PNG\r\n\x1a\nthen nothing useful", 26));
    const RunResult result = robustness::shortRun(folder, kFrames);
    expectNormalEnd(result);
    EXPECT_NE(result.output.find("\"models/crate/crate_diffuse.png\" could not be loaded"), std::string::npos)
        << result.output;
}
