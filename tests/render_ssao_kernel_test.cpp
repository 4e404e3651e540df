// The ambient-occlusion kernel and noise: fixed draw order from a fixed seed (no GL needed).
#include <gtest/gtest.h>

#include <random>

#include "core/SsaoKernel.h"

namespace {

// The n-th draw (from 0) of the kernel's random source: 0.25 + 0.75 * output / 2^32.
float nthDraw(int n) {
    std::mt19937 generator;  // seed 5489
    uint32_t output = 0;
    for (int i = 0; i <= n; ++i) output = generator();
    return 0.25f + 0.75f * (static_cast<float>(output) / 4294967296.0f);
}

TEST(SsaoKernel, SixteenSamplesGrowFromATenthToNearlyFullLength) {
    const SsaoKernel kernel = buildSsaoKernel(16);
    ASSERT_EQ(kernel.samples.size(), 16u);
    // Sample i uses draws 4i..4i+3: a, b, c, then the length d.
    EXPECT_NEAR(glm::length(kernel.samples[0]), 0.1f * nthDraw(3), 1e-6f);
    const float lastFactor = 0.1f + 0.9f * (15.0f / 16.0f) * (15.0f / 16.0f);
    EXPECT_NEAR(glm::length(kernel.samples[15]), lastFactor * nthDraw(63), 1e-6f);
}

TEST(SsaoKernel, FirstSampleDirectionComesFromTheFirstThreeDraws) {
    const SsaoKernel kernel = buildSsaoKernel(16);
    const glm::vec3 direction = glm::normalize(glm::vec3(2.0 * nthDraw(2) - 1.0, 2.0 * nthDraw(1) - 1.0, nthDraw(0)));
    EXPECT_NEAR(glm::dot(glm::normalize(kernel.samples[0]), direction), 1.0f, 1e-6f);
}

TEST(SsaoKernel, SamplesPointIntoTheUpperHemisphere) {
    for (const glm::vec3& sample : buildSsaoKernel(32).samples) {
        EXPECT_GT(sample.z, 0.0f);
        EXPECT_LE(glm::length(sample), 1.0f);
    }
}

TEST(SsaoKernel, NoiseFollowsTheKernelDrawsAndLiesInThePlane) {
    const SsaoKernel kernel = buildSsaoKernel(16);
    ASSERT_EQ(kernel.noise.size(), 16u);
    // 64 kernel draws, then b and c per noise vector: (2c - 1, 2b - 1, 0).
    EXPECT_FLOAT_EQ(kernel.noise[0].x, static_cast<float>(2.0 * nthDraw(65) - 1.0));
    EXPECT_FLOAT_EQ(kernel.noise[0].y, static_cast<float>(2.0 * nthDraw(64) - 1.0));
    for (const glm::vec3& v : kernel.noise) {
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_GE(v.x, -0.5f);
        EXPECT_LE(v.x, 1.0f);
    }
}

TEST(SsaoKernel, TwoBuildsWithTheSameCountAreIdentical) {
    const SsaoKernel first = buildSsaoKernel(16);
    const SsaoKernel second = buildSsaoKernel(16);
    EXPECT_EQ(first.samples, second.samples);
    EXPECT_EQ(first.noise, second.noise);
}

TEST(SsaoKernel, CountsBelowOneStillGiveOneSample) {
    EXPECT_EQ(buildSsaoKernel(0).samples.size(), 1u);
    EXPECT_EQ(buildSsaoKernel(-3).samples.size(), 1u);
}

}  // namespace
