// Forgiving jumps: a press just after walking off an edge is a jump from the ground (the
// platform stays for later), and a press just before landing, when the platform is used
// up, jumps on landing. Both windows are 0.1 s of game time at every frame rate.
#include <algorithm>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "behaviours/Sound.h"
#include "behaviours/UpdateModulePlane.h"
#include "behaviours/UpdateModulePlayerController.h"
#include "behaviours/UpdateModulePlayerControllerGroundCheck.h"
#include "core/Config.h"
#include "core/GameState.h"
#include "support/BehaviourWorld.h"

using behaviourtest::BehaviourWorld;

namespace {

// Frame times in turn, seconds.
struct Pace {
    const char* name;
    std::vector<float> frames;
};

const Pace kPaces[] = {
    {"TenFps", {1.0f / 10}},
    {"SixtyFps", {1.0f / 60}},
    {"OneFortyFourFps", {1.0f / 144}},
    {"Uneven", {1.0f / 30, 1.0f / 144, 1.0f / 90, 1.0f / 45, 1.0f / 200, 1.0f / 60, 1.0f / 12}},
};

struct GraceCase {
    const char* name;
    bool grace;
    float pressDelay;  // seconds of whole frames between the event and the press's frame
    bool jumps;        // the press is a jump (otherwise the platform takes it, or nothing does)
};

const GraceCase kCases[] = {
    {"WithinTheWindow", true, 0.05f, true},
    {"OutsideTheWindow", true, 0.2f, false},
    {"GraceOff", false, 0.05f, false},
};

// A world the test drives from outside, twice in one test where it must know the future.
struct GraceWorld : BehaviourWorld {
    void TestBody() override {}
    using BehaviourWorld::addBox;
    using BehaviourWorld::buildRig;
    using BehaviourWorld::hold;
    using BehaviourWorld::letGo;
    using BehaviourWorld::press;
    using BehaviourWorld::rig;
    using BehaviourWorld::SetUp;
    using BehaviourWorld::startLevel;
    using BehaviourWorld::TearDown;

    const Pace* pace = nullptr;
    size_t frameIndex = 0;
    float nextFrame() const { return pace->frames[frameIndex % pace->frames.size()]; }
    void stepPaced() {
        step(nextFrame());
        ++frameIndex;
    }
    void runPaced(float seconds) {
        for (float t = 0.0f; t < seconds; t += nextFrame()) stepPaced();
    }
    int jumpCues() const { return static_cast<int>(std::count(cues.begin(), cues.end(), kCueJump)); }
    int platformCues() const { return static_cast<int>(std::count(cues.begin(), cues.end(), kCuePlatform)); }
    bool jumpedThisFrame() const { return rig.controller->takeOffFrame == GameState::getInstance().frameCount; }
};

class ForgivingJump : public ::testing::TestWithParam<std::tuple<Pace, GraceCase>> {
protected:
    void SetUp() override { savedGrace = Config::getInstance().jump_grace; }
    void TearDown() override { Config::getInstance().jump_grace = savedGrace; }
    bool savedGrace = true;
};

std::string caseName(const ::testing::TestParamInfo<std::tuple<Pace, GraceCase>>& info) {
    return std::string(std::get<1>(info.param).name) + std::get<0>(info.param).name;
}

}  // namespace

TEST_P(ForgivingJump, APressJustAfterWalkingOffAnEdgeJumpsAndLeavesThePlatformForLater) {
    const auto& [pace, which] = GetParam();
    Config::getInstance().jump_grace = which.grace;
    GraceWorld world;
    world.pace = &pace;
    world.SetUp();
    world.buildRig(glm::vec3(0, 4.2f, 0));
    world.addBox("ledge", glm::vec3(0, 1.5f, 0), glm::vec3(4, 3, 4));  // top at 3, edge at z = -2
    world.addBox("pitfloor", glm::vec3(0, -30.5f, 0), glm::vec3(80, 1, 80));
    world.startLevel();
    world.runPaced(1.0f);
    ASSERT_GT(world.rig.groundCheck->groundContacts, 0);

    world.hold(GLFW_KEY_W);
    for (int i = 0; i < 2000 && world.rig.groundCheck->groundContacts > 0; ++i) world.stepPaced();
    ASSERT_LE(world.rig.groundCheck->groundContacts, 0);
    // The next frame is the first the controller sees in the air.
    for (float gap = 0.0f; gap + world.nextFrame() <= which.pressDelay + 1e-6f;) {
        gap += world.nextFrame();
        world.stepPaced();
    }
    world.press(GLFW_KEY_SPACE);
    world.stepPaced();
    world.letGo(GLFW_KEY_W);

    EXPECT_EQ(world.jumpedThisFrame(), which.jumps);
    EXPECT_EQ(world.jumpCues(), which.jumps ? 1 : 0);
    EXPECT_EQ(world.rig.planeModule->parked, which.jumps) << "the platform takes a press that is no jump";
    if (which.jumps) {
        EXPECT_GT(world.rig.controller->velocity.y, 6.0f);
        // Near the top of that jump the platform is still there to be placed.
        world.runPaced(0.4f);
        world.press(GLFW_KEY_SPACE);
        world.stepPaced();
        EXPECT_FALSE(world.rig.planeModule->parked);
        EXPECT_EQ(world.platformCues(), 1);
    }
    world.TearDown();
}

namespace {

// On the floor, a jump and the platform placed at its top; a jump from the platform, which is
// then used up until the next touch of real ground. Returns with the player rising.
void jumpFromThePlacedPlatform(GraceWorld& world) {
    world.buildRig(glm::vec3(0, 1.2f, 0));
    world.addBox("floor", glm::vec3(0, -0.5f, 0), glm::vec3(60, 1, 60));
    world.startLevel();
    world.runPaced(1.0f);
    world.press(GLFW_KEY_SPACE);
    world.stepPaced();
    world.runPaced(0.4f);
    world.press(GLFW_KEY_SPACE);
    world.stepPaced();
    ASSERT_FALSE(world.rig.planeModule->parked);
    world.runPaced(1.0f);
    ASSERT_GT(world.rig.groundCheck->groundContacts, 0) << "stands on the platform";
    world.press(GLFW_KEY_SPACE);
    world.stepPaced();
    ASSERT_TRUE(world.jumpedThisFrame());
    world.runPaced(0.2f);
    ASSERT_LE(world.rig.groundCheck->groundContacts, 0);
}

}  // namespace

TEST_P(ForgivingJump, APressJustBeforeLandingWithThePlatformUsedUpJumpsOnLanding) {
    const auto& [pace, which] = GetParam();
    Config::getInstance().jump_grace = which.grace;

    // Where the landing falls: a first run without the press (the press changes nothing in the air).
    std::vector<float> gapsBeforeLanding;  // frame times from the take-off's end up to the landing frame
    {
        GraceWorld dry;
        dry.pace = &pace;
        dry.SetUp();
        jumpFromThePlacedPlatform(dry);
        for (int i = 0; i < 2000 && dry.rig.groundCheck->groundContacts <= 0; ++i) {
            gapsBeforeLanding.push_back(dry.nextFrame());
            dry.stepPaced();
        }
        dry.TearDown();
    }
    // The landing frame comes after these; press in the earliest frame with at most
    // pressDelay of whole frames between it and the landing frame.
    size_t pressFrame = gapsBeforeLanding.size() - 1;
    float gap = 0.0f;
    while (pressFrame > 0 && gap + gapsBeforeLanding[pressFrame] <= which.pressDelay + 1e-6f) {
        gap += gapsBeforeLanding[pressFrame];
        --pressFrame;
    }

    GraceWorld world;
    world.pace = &pace;
    world.SetUp();
    jumpFromThePlacedPlatform(world);
    for (size_t i = 0; i < pressFrame; ++i) world.stepPaced();
    ASSERT_LE(world.rig.groundCheck->groundContacts, 0) << "the press comes in the air";
    world.press(GLFW_KEY_SPACE);
    world.stepPaced();
    EXPECT_FALSE(world.jumpedThisFrame());
    for (size_t i = pressFrame + 1; i < gapsBeforeLanding.size(); ++i) world.stepPaced();
    ASSERT_GT(world.rig.groundCheck->groundContacts, 0) << "lands in the frame the first run landed in";
    world.stepPaced();
    EXPECT_EQ(world.jumpedThisFrame(), which.jumps);
    EXPECT_EQ(world.jumpCues(), which.jumps ? 3 : 2);
    EXPECT_EQ(world.platformCues(), 1) << "the used-up platform is not placed again";
    world.TearDown();
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ForgivingJump, ::testing::Combine(::testing::ValuesIn(kPaces), ::testing::ValuesIn(kCases)),
                         caseName);
