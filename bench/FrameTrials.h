// The trials of riftframebench apart from its measured frames: the occlusion,
// composition and lighting programs timed and compared on the start view (--trials-only,
// and the table every run prints), and the frame and picture at every render scale
// (--scale-curve). Called by FrameBench.cpp's main.
#pragma once
#include <string>

#include "CameraPath.h"
#include "FrameBenchOptions.h"
#include "SsaoComparison.h"

struct GLFWwindow;

void printTrials(const SsaoComparison& c, double floorPass, double floorCpu);
// Both end the window library and return the program's exit status.
int runTrialsOnly(GLFWwindow* window, const CameraPath& path, const FrameBenchOptions& options);
int runScaleCurve(GLFWwindow* window, const CameraPath& path, const FrameBenchOptions& options, const std::string& level);
