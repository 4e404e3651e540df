// The render scale: the 3D passes draw a part of the targets and the picture is
// brought up to the window; `render_scale = auto` picks the part from the frame
// times. The controller is fed frame times of a simulated machine; the settings
// are read as the game reads them; the pictures come from the real pipeline and
// from screenshots of the real game.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <SOIL/SOIL.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "app/run/ProgramWarmUp.h"
#include "core/Config.h"
#include "core/GameState.h"
#include "core/RenderScale.h"
#include "render/ModelImported.h"
#include "render/RenderTargets.h"
#include "render_helpers.h"
#include "support/GameRunner.h"
#include "support/LogCapture.h"
#include "world/GameObject.h"

namespace {

// A machine whose frame costs `fixed` seconds plus `pixels` seconds at scale 1,
// the pixel part shrinking with the pixel count.
struct Machine {
    double fixed, pixels, jitter = 0.0;
    float frame(float scale, std::mt19937& random) const {
        std::uniform_real_distribution<double> noise(1.0 - jitter, 1.0 + jitter);
        return static_cast<float>((fixed + pixels * scale * scale) * noise(random));
    }
};

struct PlayRecord {
    std::vector<float> scales;  // after every frame
    std::vector<float> times;   // every frame's duration
    int changes = 0, reversals = 0;
};

// Plays `seconds` of frames on the machine, continuing from the controller's state.
PlayRecord play(RenderScaleController& controller, const Machine& machine, double seconds, unsigned seed = 1) {
    std::mt19937 random(seed);
    PlayRecord run;
    int lastDirection = 0;
    for (double t = 0.0; t < seconds;) {
        const float before = controller.scale();
        const float dt = machine.frame(before, random);
        t += dt;
        run.times.push_back(dt);
        if (controller.addFrame(dt)) {
            ++run.changes;
            const int direction = controller.scale() > before ? 1 : -1;
            if (lastDirection != 0 && direction != lastDirection) ++run.reversals;
            lastDirection = direction;
        }
        run.scales.push_back(controller.scale());
    }
    return run;
}

double medianFps(std::vector<float> times) {
    std::sort(times.begin(), times.end());
    return 1.0 / times[times.size() / 2];
}

}  // namespace

TEST(RenderScale, TheViewportIsTheScaledWindowInWholePixels) {
    struct Case {
        int width, height;
        float scale;
        int expectedWidth, expectedHeight;
    } cases[] = {
        {1280, 720, 1.0f, 1280, 720}, {1280, 720, 0.5f, 640, 360}, {1280, 720, 0.25f, 320, 180},
        {1280, 720, 0.7f, 896, 504},  {1280, 720, 0.1f, 320, 180},  // below the smallest scale: the smallest
        {1280, 720, 3.0f, 1280, 720}, {3, 2, 0.25f, 1, 1},          // never below one pixel
        {1, 1, 0.5f, 1, 1},
    };
    for (const Case& c : cases) {
        const ScaledSize size = scaledSize(c.width, c.height, c.scale);
        EXPECT_EQ(size.width, c.expectedWidth) << c.width << " x " << c.scale;
        EXPECT_EQ(size.height, c.expectedHeight) << c.height << " x " << c.scale;
    }
}

TEST(RenderScale, TheUpscaleReadsOnlyTheDrawnPart) {
    // The window's first and last pixel centres read the drawn part's first and last texel
    // centres (a bilinear read there takes nothing from beyond it); in between, evenly.
    struct Case {
        int window, drawn;
    } cases[] = {{1280, 320}, {1280, 640}, {720, 180}, {720, 719}, {360, 1}, {1, 1}};
    for (const Case& c : cases) {
        const UpscaleAxis axis = upscaleAxis(c.window, c.drawn);
        const float w = static_cast<float>(c.window);
        auto texel = [&](float pixelCentre) { return (axis.offset + pixelCentre / w * axis.scale) * w; };
        EXPECT_NEAR(texel(0.5f), 0.5f, 1e-3f) << c.window << " " << c.drawn;
        EXPECT_NEAR(texel(w - 0.5f), static_cast<float>(c.drawn) - 0.5f, 1e-3f) << c.window << " " << c.drawn;
        if (c.window > 2)
            EXPECT_NEAR(texel(w * 0.5f) * 2.0f, static_cast<float>(c.drawn), 1e-3f) << c.window << " " << c.drawn;
    }
}

TEST(RenderScale, AutoStaysAtFullScaleOnAFastMachine) {
    for (const Machine machine : {Machine{0.002, 0.01}, Machine{0.004, 0.012, 0.3}}) {
        RenderScaleController controller(30.0f);
        const PlayRecord run = play(controller, machine, 60.0);
        EXPECT_EQ(run.changes, 0) << machine.pixels;
        EXPECT_EQ(controller.scale(), 1.0f);
    }
}

TEST(RenderScale, AutoGoesDownUnderLongFramesAndBackUpWhenTheyShorten) {
    // 9 fps at scale 1 (the default window on a 2-core machine without a graphics card).
    const Machine slow{0.012, 0.1, 0.15};
    RenderScaleController controller(30.0f);
    const PlayRecord down = play(controller, slow, 20.0);
    EXPECT_LT(controller.scale(), 0.7f);
    // It settles within a few seconds: the last 15 seconds without a change, at or above the target.
    const size_t settledFrom = std::find(down.scales.begin(), down.scales.end(), controller.scale()) - down.scales.begin();
    double settleSeconds = 0.0;
    for (size_t i = 0; i < settledFrom; ++i) settleSeconds += down.times[i];
    EXPECT_LT(settleSeconds, 4.0);
    EXPECT_EQ(down.reversals, 0);
    const std::vector<float> settled(down.times.begin() + static_cast<long>(settledFrom), down.times.end());
    EXPECT_GE(medianFps(settled), 30.0);

    // The load goes away: the frames shorten and the scale comes back up, step by step, to 1.
    const Machine fast{0.004, 0.02, 0.15};
    const PlayRecord up = play(controller, fast, 20.0, 2);
    EXPECT_EQ(controller.scale(), 1.0f);
    EXPECT_EQ(up.reversals, 0);

    // And down again when the load comes back.
    play(controller, slow, 20.0, 3);
    EXPECT_LT(controller.scale(), 0.7f);
}

TEST(RenderScale, AutoDoesNotPumpOnUnevenFramesNearTheTarget) {
    // Machines whose frame rate at some step lies close to the target, with heavy jitter:
    // after settling, the scale may still step once, but it never goes back and forth.
    for (double pixels : {0.03, 0.045, 0.06, 0.08, 0.12, 0.2}) {
        RenderScaleController controller(30.0f);
        play(controller, Machine{0.008, pixels, 0.25}, 10.0);
        const PlayRecord later = play(controller, Machine{0.008, pixels, 0.25}, 120.0, 7);
        EXPECT_LE(later.reversals, 1) << "pixel cost " << pixels;
        EXPECT_LE(later.changes, 2) << "pixel cost " << pixels;
    }
}

namespace {

// A display with vertical sync: a frame's picture waits for the next refresh, so the frame
// lasts whole display periods (double buffering), while its work is what the machine spent.
struct SyncedRun {
    std::vector<float> scales;
    int changes = 0, changesInSecondHalf = 0;
};

SyncedRun playSynced(RenderScaleController& controller, const Machine& machine, double refreshHz, double seconds) {
    std::mt19937 random(3);
    const double period = 1.0 / refreshHz;
    SyncedRun run;
    for (double t = 0.0; t < seconds;) {
        const float work = machine.frame(controller.scale(), random);
        const float frame = static_cast<float>(std::max(1.0, std::ceil(work / period - 1e-6)) * period);
        t += frame;
        if (controller.addFrame(frame, work)) {
            ++run.changes;
            if (t > seconds / 2) ++run.changesInSecondHalf;
        }
        run.scales.push_back(controller.scale());
    }
    return run;
}

// The largest step whose typical work fits the budget, and the step below it.
std::pair<float, float> largestFittingStep(const Machine& machine, float targetFps) {
    const auto& steps = RenderScaleController::kSteps;
    for (size_t i = 0; i < RenderScaleController::kStepCount; ++i)
        if (machine.fixed + machine.pixels * steps[i] * steps[i] <= 1.0 / targetFps)
            return {steps[i], steps[std::min(i + 1, RenderScaleController::kStepCount - 1)]};
    return {kMinRenderScale, kMinRenderScale};
}

}  // namespace

// Vertical sync: frames come in whole display periods. With work below the budget the
// scale stays at 1 even when the display is a hair slower than the target (59.94 Hz at
// 60) or the frame time doubles at the next period; with work above it, the scale goes
// down to what fits and stays there: no collapse to 0.25, no pumping between steps.
TEST(RenderScale, AutoUnderVerticalSyncJudgesTheWorkNotTheDisplaysRhythm) {
    struct Case {
        const char* name;
        float target;
        Machine machine;  // work per frame at scale 1 = fixed + pixels
    };
    const Case cases[] = {
        {"target 60, work 12 ms", 60.0f, Machine{0.003, 0.009, 0.05}},
        {"target 60, work 16 ms", 60.0f, Machine{0.004, 0.012, 0.03}},
        {"target 30, work 17-33 ms", 30.0f, Machine{0.005, 0.020, 0.15}},
        {"target 30, work 12 ms", 30.0f, Machine{0.003, 0.009, 0.05}},
        {"target 60, work 30 ms", 60.0f, Machine{0.004, 0.026, 0.05}},
        {"target 30, work 50 ms", 30.0f, Machine{0.005, 0.045, 0.05}},
        {"target 30, work 100 ms", 30.0f, Machine{0.008, 0.092, 0.1}},
    };
    for (const double refresh : {59.94, 60.0, 144.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(refresh) + " Hz");
            RenderScaleController controller(c.target);
            const SyncedRun run = playSynced(controller, c.machine, refresh, 60.0);
            const auto [fits, oneBelow] = largestFittingStep(c.machine, c.target);
            EXPECT_GE(controller.scale(), oneBelow) << "collapsed below what the work allows";
            EXPECT_LE(controller.scale(), fits) << "the work does not fit the budget";
            if (fits == 1.0f) EXPECT_EQ(run.changes, 0);
            EXPECT_EQ(run.changesInSecondHalf, 0) << "pumping";
            EXPECT_LE(run.changes, 3);
        }
    }
}

// max_fps below the target, or a display slower than it, stretches every frame however
// little the work: a scale that started low (remembered from a slow moment, or after a
// load went away) still comes back up, judged by the work alone.
TEST(RenderScale, AutoStepsBackUpWhenACapOrASlowDisplayStretchesTheFrames) {
    struct Case {
        const char* name;
        float target;
        double capFps;      // frames last at least this long: max_fps, or 0 for none
        double refreshHz;   // frames last whole periods of a synced display, or 0 for none
    };
    const Case cases[] = {
        {"target 60, max_fps 30", 60.0f, 30.0, 0.0},
        {"target 60, max_fps 20", 60.0f, 20.0, 0.0},
        {"target 30, max_fps 15", 30.0f, 15.0, 0.0},
        {"target 60, a 30 Hz display", 60.0f, 0.0, 30.0},
        {"target 144, a 60 Hz display", 144.0f, 0.0, 60.0},
    };
    const Machine light{0.0015, 0.004, 0.1};  // 5.5 ms of work at scale 1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderScaleController controller(c.target, 0.5f);
        std::mt19937 random(11);
        for (double t = 0.0; t < 20.0;) {
            const float work = light.frame(controller.scale(), random);
            double frame = work;
            if (c.capFps > 0.0) frame = std::max(frame, 1.0 / c.capFps);
            if (c.refreshHz > 0.0) frame = std::max(1.0, std::ceil(work * c.refreshHz - 1e-6)) / c.refreshHz;
            t += frame;
            controller.addFrame(static_cast<float>(frame), work);
        }
        EXPECT_EQ(controller.scale(), 1.0f);
    }
}

// Without a measure of the work the frame time stands in for it, as before.
TEST(RenderScale, AutoWithoutAWorkMeasureFollowsTheFrameTime) {
    RenderScaleController controller(30.0f);
    for (int i = 0; i < 200; ++i) controller.addFrame(0.1f, -1.0f);
    EXPECT_LT(controller.scale(), 0.5f);
}

TEST(RenderScale, AutoIgnoresHitchesAndNonsenseFrameTimes) {
    RenderScaleController controller(30.0f);
    std::mt19937 random(5);
    const Machine fast{0.004, 0.01};
    for (int i = 0; i < 600; ++i) {
        // A level load, a stalled window, a clock that stood still or went back.
        if (i % 50 == 0) controller.addFrame(5.0f);
        if (i % 70 == 0) controller.addFrame(0.0f);
        if (i % 90 == 0) controller.addFrame(-0.1f);
        // One slow frame in a half-second window is not the frame rate.
        if (i % 20 == 0) controller.addFrame(0.2f);
        controller.addFrame(fast.frame(controller.scale(), random));
    }
    EXPECT_EQ(controller.scale(), 1.0f);

    // The smallest step is the floor: a machine too slow even there stays at it.
    RenderScaleController floor(60.0f);
    play(floor, Machine{0.1, 0.5}, 30.0);
    EXPECT_EQ(floor.scale(), kMinRenderScale);
}

TEST(RenderScale, TheSettingsAcceptAutoOrAScaleAndAFrameRate) {
    Config& config = Config::getInstance();
    struct Case {
        const char* line;
        float scale;
        bool automatic;  // the game's own default is auto: a refused value keeps it
        float targetFps;
        const char* warning;  // nullptr: none
    } cases[] = {
        {"render_scale = auto", 1.0f, true, 30.0f, nullptr},
        {"render_scale = Auto ", 1.0f, true, 30.0f, nullptr},
        {"render_scale = 0.5", 0.5f, false, 30.0f, nullptr},
        {"render_scale=0.25", 0.25f, false, 30.0f, nullptr},
        {"render_scale = 1", 1.0f, false, 30.0f, nullptr},
        {"render_scale = 0.2",
         1.0f, true, 30.0f, "config: render_scale = \"0.2\" is not auto or a number from 0.25 to 1; keeping auto"},
        {"render_scale = 2", 1.0f, true, 30.0f, "render_scale = \"2\" is not auto"},
        {"render_scale = half", 1.0f, true, 30.0f, "render_scale = \"half\" is not auto"},
        {"render_scale =", 1.0f, true, 30.0f, "render_scale = \"\" is not auto"},
        {"render_scale = nan", 1.0f, true, 30.0f, "render_scale = \"nan\" is not auto"},
        {"target_fps = 60", 1.0f, true, 60.0f, nullptr},
        {"target_fps = 24.5", 1.0f, true, 24.5f, nullptr},
        {"target_fps = 5", 1.0f, true, 30.0f, "config: target_fps = \"5\" is not a frame rate from 10 to 300; keeping 30"},
        {"target_fps = 1000", 1.0f, true, 30.0f, "target_fps = \"1000\" is not a frame rate"},
        {"target_fps = fast", 1.0f, true, 30.0f, "target_fps = \"fast\" is not a frame rate"},
        {"target_fps = inf", 1.0f, true, 30.0f, "target_fps = \"inf\" is not a frame rate"},
    };
    for (const Case& c : cases) {
        config.resetToDefaults();
        LogCapture log;
        config.parseLine(c.line);
        EXPECT_EQ(config.render_scale, c.scale) << c.line;
        EXPECT_EQ(config.render_scale_auto, c.automatic) << c.line;
        EXPECT_EQ(config.target_fps, c.targetFps) << c.line;
        if (c.warning)
            EXPECT_TRUE(log.contains("[warning]") && log.contains(c.warning)) << c.line << "\n" << log.text();
        else
            EXPECT_FALSE(log.contains("[warning]")) << c.line << "\n" << log.text();
    }
    // A bad value after "auto" keeps "auto" and says so; a number after it ends it.
    config.resetToDefaults();
    LogCapture log;
    config.parseLine("render_scale = auto");
    config.parseLine("render_scale = 7");
    EXPECT_TRUE(config.render_scale_auto);
    EXPECT_TRUE(log.contains("render_scale = \"7\" is not auto or a number from 0.25 to 1; keeping auto")) << log.text();
    config.parseLine("render_scale = 0.75");
    EXPECT_FALSE(config.render_scale_auto);
    EXPECT_EQ(config.render_scale, 0.75f);
    config.resetToDefaults();
}

TEST(RenderScale, TheShippedSettingsUseAutoAndTheReadmeExplainsIt) {
    std::ifstream shipped(std::string(RIFT_SOURCE_DIR) + "/data/config.ini");
    std::string line;
    bool autoLine = false;
    while (std::getline(shipped, line)) autoLine = autoLine || line == "render_scale = auto";
    EXPECT_TRUE(autoLine) << "data/config.ini does not ship render_scale = auto";

    std::ifstream readmeFile(std::string(RIFT_SOURCE_DIR) + "/README.md");
    std::stringstream readme;
    readme << readmeFile.rdbuf();
    const std::string text = readme.str();
    const size_t from = text.find("### Without a graphics card");
    ASSERT_NE(from, std::string::npos);
    const std::string section = text.substr(from, text.find("\n## ", from) - from);
    for (const char* needle : {"render_scale = auto", "target_fps", "render_scale = 1", "0.25", "F2"})
        EXPECT_NE(section.find(needle), std::string::npos) << "the README's section does not mention " << needle;
}

// The pipeline itself, in this process's GL context.
namespace {

using namespace rendertest;

class RenderScaleImageTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        startRendererOnce();
        savedObjects = objects;
        savedView = GameState::getInstance().view;
        // A floor that fills the whole view from above, lit by the unlit program.
        GameState::getInstance().view =
            glm::lookAt(glm::vec3(0, 3, 0), glm::vec3(0, 0, 0), glm::vec3(0, 0, -1));
        floorModel = new ModelImported(fixture("floor.obj").c_str(), findStandardShader("LambertPhongGlobalTexUnlit"));
        objects = {createGameObject("block", {0, 0, 0}, 0, 0, 0, {50, 1, 50}, floorModel, nullptr, nullptr, 0, -1, -1)};
    }
    void TearDown() override {
        setRenderScale(1.0f);
        objects = savedObjects;
        GameState::getInstance().view = savedView;
        RenderTest::TearDown();
    }

    static std::vector<uint8_t> texture(GLuint id) {
        std::vector<uint8_t> rgba(static_cast<size_t>(kWindowWidth) * kWindowHeight * 4);
        glBindTexture(GL_TEXTURE_2D, id);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return rgba;
    }
    static std::vector<uint8_t> window() {
        std::vector<uint8_t> rgb(static_cast<size_t>(kWindowWidth) * kWindowHeight * 3);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }
    void renderScene() {
        renderShadowPass();
        renderGeometryPass();
        renderSsaoPass();
        renderCompositionPass();
        renderUpscalePass(nullptr, GameState::getInstance().view, GameState::getInstance().projection);
        glFinish();
    }

    std::vector<GameObject*> savedObjects;
    glm::mat4 savedView{1.0f};
    ModelImported* floorModel = nullptr;
};

}  // namespace

TEST_F(RenderScaleImageTest, HalfScaleDrawsAQuarterOfTheTargetsAndFillsTheWindow) {
    setRenderScale(1.0f);
    renderScene();
    const std::vector<uint8_t> full = window();
    EXPECT_FALSE(sceneIsScaled());

    setRenderScale(0.5f);
    EXPECT_TRUE(sceneIsScaled());
    EXPECT_EQ(renderTargets.viewportWidth, kWindowWidth / 2);
    EXPECT_EQ(renderTargets.viewportHeight, kWindowHeight / 2);
    EXPECT_EQ(renderTargets.noiseScale, glm::vec2(kWindowWidth / 8, kWindowHeight / 8));
    // Below scale 1 only the drawn part is cleared; empty the whole target first, so that
    // what lies outside the quarter shows whether the pass drew there.
    glBindFramebuffer(GL_FRAMEBUFFER, renderTargets.gBuffer);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderScene();
    // The G-buffer's colour: drawn in the lower-left quarter (rows bottom up), nothing elsewhere.
    const std::vector<uint8_t> colour = texture(renderTargets.gColorTexture);
    long inside = 0, outside = 0;
    for (int y = 0; y < kWindowHeight; ++y)
        for (int x = 0; x < kWindowWidth; ++x) {
            const bool drawn = colour[(static_cast<size_t>(y) * kWindowWidth + x) * 4 + 3] != 0;
            if (x < kWindowWidth / 2 && y < kWindowHeight / 2) inside += drawn;
            else outside += drawn;
        }
    EXPECT_EQ(inside, static_cast<long>(kWindowWidth / 2) * (kWindowHeight / 2));
    EXPECT_EQ(outside, 0);

    // The window shows the whole floor, close to the full-scale picture everywhere.
    const std::vector<uint8_t> half = window();
    long off = 0;
    double sum = 0.0;
    for (size_t i = 0; i < half.size(); ++i) {
        const int d = std::abs(static_cast<int>(half[i]) - static_cast<int>(full[i]));
        sum += d;
        off += d > 48;
    }
    EXPECT_LT(sum / static_cast<double>(half.size()), 6.0);
    EXPECT_LT(off, static_cast<long>(half.size() / 100));
    // In particular the top-right corner is the floor, not the cleared black.
    const size_t corner = ((static_cast<size_t>(kWindowHeight) - 2) * kWindowWidth + kWindowWidth - 2) * 3;
    EXPECT_GT(half[corner] + half[corner + 1] + half[corner + 2], 30);

    // Back at 1, the picture is the full-scale one again, to the byte.
    setRenderScale(1.0f);
    renderScene();
    EXPECT_TRUE(window() == full);
}

TEST_F(RenderScaleImageTest, TheProgramsWarmUpLeavesNoTraceOnTheNextFrame) {
    GameState& state = GameState::getInstance();
    for (float scale : {1.0f, 0.5f}) {
        setRenderScale(scale);
        renderScene();
        const std::vector<uint8_t> before = window();
        const uint32_t frames = state.frameCount;
        const float delta = state.deltaTime;

        warmUpPrograms();
        // Nothing a frame or auto reads has moved: the scale, culling, the frame count and time.
        EXPECT_EQ(renderScale(), scale);
        EXPECT_EQ(state.renderScale, scale);
        EXPECT_TRUE(state.frustumCulling);
        EXPECT_EQ(state.frameCount, frames);
        EXPECT_EQ(state.deltaTime, delta);
        // The window is cleared, and the next frame is the frame it would have been, to the byte
        // (the shadow map it drew into one pixel is drawn again).
        const std::vector<uint8_t> cleared = window();
        EXPECT_EQ(std::count(cleared.begin(), cleared.end(), 0), static_cast<long>(cleared.size())) << scale;
        renderScene();
        EXPECT_TRUE(window() == before) << scale;
    }
}

// Screenshots of the real game at 320 x 180: what is drawn at the window's resolution
// stays the same at every scale, and the sky barely changes.
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::array<int, 3> at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Frame `frame` of level 1 at `scale`; `script` and `settings` as the caller wants them.
Picture shot(const std::string& scale, const std::string& script = "0 cursor 160 90\n", int frame = 3,
             const std::string& settings = "") {
    GameFolder folder;
    folder.writeFile("config.ini",
                     "screen_width = 320\nscreen_height = 180\nrender_scale = " + scale + "\n" + settings);
    folder.writeFile("script.txt", script);
    const RunResult run =
        folder.runGame({"1", "--fixed-dt", "0.0166667", "--script", "script.txt", "--frames",
                        std::to_string(frame + 1), "--screenshot", std::to_string(frame) + ":shot.png"},
                       "", 300);
    Picture picture;
    EXPECT_TRUE(run.exited) << run.output;
    int channels = 0;
    unsigned char* data = SOIL_load_image((folder.path() + "/shot.png").c_str(), &picture.width, &picture.height,
                                          &channels, SOIL_LOAD_RGB);
    if (data) picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
    SOIL_free_image_data(data);
    return picture;
}

// Pixels of the level title: bright, warm white (the title colour over anything darker).
std::vector<bool> titlePixels(const Picture& p) {
    std::vector<bool> title(static_cast<size_t>(p.width) * p.height, false);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const auto c = p.at(x, y);
            title[static_cast<size_t>(y) * p.width + x] = c[0] > 230 && c[1] > 220 && c[2] > 180;
        }
    return title;
}

}  // namespace

TEST(RenderScaleGame, TheTitleStaysSharpAndTheSkySmoothAtEveryScale) {
    const Picture full = shot("1");
    ASSERT_EQ(full.width, 320);
    const std::vector<bool> fullTitle = titlePixels(full);
    const long fullCount = std::count(fullTitle.begin(), fullTitle.end(), true);
    // The title at 320x180 is 12-pixel antialiased text: a few dozen fully bright pixels.
    ASSERT_GT(fullCount, 20) << "no title at scale 1";
    for (const char* scale : {"0.25", "0.5", "0.75"}) {
        const Picture scaled = shot(scale);
        ASSERT_EQ(scaled.width, 320) << scale;
        // The sky's top rows (no geometry there in level 1's start view): a smooth gradient, drawn at
        // the scene's scale and brought up, is the full-scale sky to within rounding.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 320; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_LE(std::abs(scaled.at(x, y)[c] - full.at(x, y)[c]), 2) << scale << " at " << x << "," << y;
        // The title's pixels are where they are at scale 1: drawn at the window's resolution, not upscaled.
        const std::vector<bool> title = titlePixels(scaled);
        long both = 0, either = 0;
        for (size_t i = 0; i < title.size(); ++i) {
            both += title[i] && fullTitle[i];
            either += title[i] || fullTitle[i];
        }
        EXPECT_GT(static_cast<double>(both) / static_cast<double>(either), 0.9) << scale;
        // And the scene fills the window: the bottom row is lit ground, not black.
        long dark = 0;
        for (int x = 0; x < 320; ++x) {
            const auto c = scaled.at(x, 179);
            dark += c[0] + c[1] + c[2] < 15;
        }
        EXPECT_LT(dark, 16) << scale;
    }
}

TEST(RenderScaleGame, TheAimingMarkStaysSharpAtTheSmallestScale) {
    // Standing at the spawn point with the ball in the hand (as the finishing passes' test does).
    const std::string script = "0 cursor 160 90\n5 mouse press 1\n6 mouse release 1\n";
    // The mark's pixels: much lighter and whiter than the same frame without the mark.
    auto markPixels = [&](const std::string& scale) {
        const Picture mark = shot(scale, script, 40), plain = shot(scale, script, 40, "aim_mark = false\n");
        std::vector<bool> pixels(static_cast<size_t>(mark.width) * mark.height, false);
        for (int y = 0; y < mark.height; ++y)
            for (int x = 0; x < mark.width; ++x) {
                const auto a = mark.at(x, y), b = plain.at(x, y);
                bool lighter = true;
                for (int c = 0; c < 3; ++c) lighter = lighter && a[c] >= 190 && a[c] >= b[c] + 40;
                pixels[static_cast<size_t>(y) * mark.width + x] = lighter;
            }
        return pixels;
    };
    const std::vector<bool> full = markPixels("1"), smallest = markPixels("0.25");
    long both = 0, either = 0, count = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        both += full[i] && smallest[i];
        either += full[i] || smallest[i];
        count += full[i];
    }
    ASSERT_GT(count, 6) << "no mark drawn";
    // The ball's satellites circle at random, so a few pixels may differ.
    EXPECT_GT(static_cast<double>(both) / static_cast<double>(either), 0.8);
}

namespace {

// How far a scaled picture is from the full-scale one: the mean difference per channel
// (0-255) and the share of pixels with a channel off by more than 8.
struct PictureDistance {
    double mean = 0.0, over8 = 0.0;
};
PictureDistance distance(const Picture& a, const Picture& b) {
    PictureDistance d;
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return {255.0, 1.0};
    long off = 0;
    double sum = 0.0;
    for (size_t i = 0; i < a.rgb.size(); i += 3) {
        int most = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int diff = std::abs(static_cast<int>(a.rgb[i + c]) - static_cast<int>(b.rgb[i + c]));
            sum += diff;
            most = std::max(most, diff);
        }
        off += most > 8;
    }
    d.mean = sum / static_cast<double>(a.rgb.size());
    d.over8 = static_cast<double>(off) / static_cast<double>(a.rgb.size() / 3);
    return d;
}

}  // namespace

TEST(RenderScaleGame, AScaledSceneIsBroughtUpCloserToTheFullScalePictureThanABilinearCopy) {
    // Level 1's start view at 640 x 360: a tiled path, a lava floor seen at a grazing angle,
    // crates. A plain bilinear copy of the scene, with the textures' mipmap levels chosen for
    // the scaled grid, came to a mean difference of 2.82 and 15.7 % of the pixels at 0.35
    // (2.19 and 11.5 % at 0.5); the game now draws 2.68 and 14.7 % (2.06 and 10.8 %). The
    // bounds sit half-way.
    const std::string size = "screen_width = 640\nscreen_height = 360\n";
    const Picture full = shot("1", "0 cursor 160 90\n", 3, size);
    ASSERT_EQ(full.width, 640);
    struct Case {
        const char* scale;
        double mean, over8;
    };
    for (const Case& c : {Case{"0.35", 2.75, 0.152}, Case{"0.5", 2.125, 0.1115}}) {
        const PictureDistance d = distance(shot(c.scale, "0 cursor 160 90\n", 3, size), full);
        EXPECT_LT(d.mean, c.mean) << c.scale;
        EXPECT_LT(d.over8, c.over8) << c.scale;
    }
}
