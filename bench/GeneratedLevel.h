// Level files made up for the scaling figures: a floor, a square grid of crates
// (every fourth one a falling body, the rest static) and point lights hung over
// the grid, with a spawn point on one edge and the goal on the other. Written as
// ordinary level XML so the real loader builds it. Used by the frame benchmark
// and the CPU benchmarks.
#pragma once
#include <string>

struct GeneratedLevelSize {
    int objects = 100;  // crates; the floor, goal and lights come on top
    int lights = 1;
};

// The level text.
std::string generatedLevelXml(const GeneratedLevelSize& size);
// Writes it to a file under the system's temporary folder and returns the path.
std::string writeGeneratedLevel(const GeneratedLevelSize& size);
