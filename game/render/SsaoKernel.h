// The ambient-occlusion sample kernel and the 4x4 rotation noise, built once at
// start-up by the render targets from a fixed-seed generator, so every run
// (and every test) gets the same values for the same sample count.
#pragma once
#include <vector>
#include <glm/glm.hpp>

struct SsaoKernel {
    std::vector<glm::vec3> samples;  // hemisphere around +z, denser near the origin
    std::vector<glm::vec3> noise;    // 16 rotation vectors in the xy plane, row by row
};

inline constexpr int kSsaoNoiseSize = 4;  // noise tile is 4 x 4 pixels

// Sample counts below 1 are treated as 1: the kernel upload needs one element.
SsaoKernel buildSsaoKernel(int sampleCount);
