// Shared pieces of the world tests: a fresh physics world per test, a module
// that records its contact calls, frame driving and log capture.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include "behaviours/UpdateModule.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Logging.h"
#include "world/GameObject.h"
#include "world/Physics.h"
#include "world/Transform.h"

namespace worldtest {

constexpr int kF11 = 300;
constexpr float kFrameTime = 1.0f / 60.0f;

// A behaviour that writes down every contact call as "enter:NAME" and so on.
class RecordingModule : public UpdateModule {
public:
    void start() override {}
    void update() override {}
    void onCollisionEnter(GameObject* partner) override { calls.push_back("enter:" + partner->name); }
    void onCollisionStay(GameObject* partner) override { calls.push_back("stay:" + partner->name); }
    void onCollisionExit(GameObject* partner) override { calls.push_back("exit:" + partner->name); }

    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += (c == call);
        return n;
    }
    std::vector<std::string> calls;
};

// Every test gets a new world with no debug drawer, and frame counters reset.
class PhysicsWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Physics::getInstance().initialize(nullptr);
        Physics::getInstance().debugDraw = false;
        GameState::getInstance().frameCount = 0;
        GameState::getInstance().deltaTime = 0.0f;
        Input::getInstance().clearEdges();
    }
    void TearDown() override {
        Physics::getInstance().teardown();
        Input::getInstance().clearEdges();
    }

    btDiscreteDynamicsWorld& world() { return *Physics::getInstance().dynamicsWorld; }

    // Objects here are made for one test; bodies die with the world, the rest is leaked like in the game.
    GameObject* makeBox(const std::string& name, glm::vec3 position, glm::vec3 size, float mass,
                        UpdateModule* module = nullptr, int16_t group = -1, int16_t mask = -1) {
        auto* shape = new btBoxShape(btVector3(size.x, size.y, size.z) * 0.5f);
        GameObject* o = createGameObject(name, position, 0, 0, 0, glm::vec3(1.0f), nullptr, module, shape, mass,
                                         group, mask);
        made.push_back(o);
        return o;
    }

    // One frame of the level run as far as the world is concerned:
    // counters, contact exits of every module, then the physics update.
    void runFrame(float deltaTime = kFrameTime) {
        GameState& state = GameState::getInstance();
        ++state.frameCount;
        state.deltaTime = deltaTime;
        for (GameObject* o : made) {
            if (o->module) o->module->processContactExits();
        }
        Physics::getInstance().update();
        Input::getInstance().clearEdges();
    }

    std::vector<GameObject*> made;
};

// Collects what the "main" logger writes while it lives.
class LogCapture {
public:
    LogCapture() : sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
        sink->set_pattern("%l|%v");
        mainLogger().sinks().push_back(sink);
    }
    ~LogCapture() {
        auto& sinks = mainLogger().sinks();
        for (auto it = sinks.begin(); it != sinks.end(); ++it) {
            if (*it == sink) {
                sinks.erase(it);
                break;
            }
        }
    }
    // Lines as "level|text", oldest first.
    std::vector<std::string> lines() {
        std::vector<std::string> result = sink->last_formatted();
        for (auto& line : result) {
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        }
        return result;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
};

}  // namespace worldtest
