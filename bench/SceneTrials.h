// Tries other sources for the five lighting programs: each candidate folder holds
// the scene programs' GLSL under the same file names as data/shader. The geometry
// pass is timed with every set in rounds (one pass of each per round) and the final
// picture compared with the shipped set's. Used by the frame benchmark
// (--trial-scene) to decide shader changes on a shared, noisy machine.
#pragma once
#include <string>
#include <vector>

#include "SsaoComparison.h"  // ProgramTrial, ImageDifference

// Index 0 is the shipped set; pictures go to <prefix>_scene<i>.png when prefix is not empty.
std::vector<ProgramTrial> compareScenePrograms(int repetitions, const std::vector<std::string>& candidateFolders,
                                               const std::string& screenshotPrefix);
