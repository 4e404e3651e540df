// riftframebench's command line, as the frame timing's main and the trials read it.
#pragma once
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "GeneratedLevel.h"

struct FrameBenchOptions {
    int level = 1;                // shipped level 1..4, or 0 with a generated one
    GeneratedLevelSize generated;
    bool generate = false;
    bool culling = true;
    int frames = 120;
    int warmup = 20;
    int ssaoRepetitions = 8;
    bool trialsOnly = false;      // skip the measured frames: only time and compare programs
    bool setupBreakdown = false;  // set a shipped level up step by step (the game's steps), timed
    std::vector<std::string> ssaoCandidates, compositionCandidates, sceneCandidates;
    std::string csvPath;
    std::string scaleCsvPath;     // --scale-curve: only the frame and picture at every render scale
    float renderScale = 1.0f;     // of the 3D passes for the measured frames
    std::string shotDir;
    std::string gameDir = defaultGameFolder();
};
