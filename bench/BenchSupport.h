// What every benchmark program shares: the game's window and GL state, the game
// folder as working directory, a quiet logger, and order statistics of samples.
// Used by the frame benchmark, the start-up benchmark and the CPU benchmarks.
#pragma once
#include <string>
#include <vector>

struct GLFWwindow;

// Where the build put the game folder (riftgame, data); benchmarks run inside it
// because every game path is relative to the working directory.
std::string defaultGameFolder();
// chdir into the folder; false (with a message on stderr) when it does not exist.
bool enterGameFolder(const std::string& folder);
// The path made absolute against the current working directory (empty stays empty).
std::string absolutePath(const std::string& path);

// Opens a window with the game's context (3.3 core, not resizable) and GL state
// (viewport, depth test, back-face culling). Returns null on failure.
GLFWwindow* openBenchWindow(int width, int height, bool visible);

// Creates the logger "main" and lets only warnings and errors through, so that the
// shader and level diagnostics do not drown the tables.
void quietGameLogger();

// Order statistics of a sample (copied, then partially sorted). Empty gives 0.
double percentile(std::vector<double> values, double fraction);
inline double median(const std::vector<double>& values) { return percentile(values, 0.5); }
double mean(const std::vector<double>& values);

// Seconds on a monotonic clock.
double nowSeconds();
// CPU seconds of the whole process, every thread (the GL rasteriser's threads included).
// Other programs on the machine do not add to it, which makes it the steadier measure
// when the machine is shared; the wall clock is what a player sees.
double processCpuSeconds();
