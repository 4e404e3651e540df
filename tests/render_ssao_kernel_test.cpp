// The ambient-occlusion kernel and noise: samples in the upper hemisphere, short
// near the pixel and longer further out, the same every run (no GL needed).
#include <gtest/gtest.h>

#include "render/SsaoKernel.h"

namespace {

// Sample i of n is scaled by 0.1 + 0.9 (i/n)^2 after a random length in [0.25, 1):
// most samples sit close to the pixel, where occlusion matters most.
TEST(SsaoKernel, EachSampleLiesWithinItsGrowingShellOfTheUpperHemisphere) {
    for (int count : {1, 16, 64}) {
        SCOPED_TRACE(count);
        const SsaoKernel kernel = buildSsaoKernel(count);
        ASSERT_EQ(kernel.samples.size(), static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(count);
            const float scale = 0.1f + 0.9f * s * s;
            const float length = glm::length(kernel.samples[i]);
            EXPECT_GE(length, 0.25f * scale - 1e-6f) << "sample " << i;
            EXPECT_LT(length, scale + 1e-6f) << "sample " << i;
            EXPECT_GT(kernel.samples[i].z, 0.0f) << "sample " << i;
        }
    }
}

TEST(SsaoKernel, NoiseRotatesInThePlaneOnly) {
    const SsaoKernel kernel = buildSsaoKernel(16);
    ASSERT_EQ(kernel.noise.size(), 16u);
    for (const glm::vec3& v : kernel.noise) {
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_GE(v.x, -0.5f);
        EXPECT_LE(v.x, 1.0f);
        EXPECT_GE(v.y, -0.5f);
        EXPECT_LE(v.y, 1.0f);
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
