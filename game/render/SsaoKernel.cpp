#include "render/SsaoKernel.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace {

// Every draw maps the generator's output into [0.25, 1.0): a kernel without
// very short or downward-pointing samples, the look the game was tuned with.
class KernelRandom {
public:
    float next() {
        const float u = static_cast<float>(generator()) / 4294967296.0f;
        return 0.25f + 0.75f * u;
    }

private:
    std::mt19937 generator;  // default seed 5489: the same kernel every run
};

}  // namespace

SsaoKernel buildSsaoKernel(int sampleCount) {
    const int count = std::max(sampleCount, 1);
    KernelRandom random;
    SsaoKernel kernel;
    kernel.samples.reserve(count);
    for (int i = 0; i < count; ++i) {
        const float a = random.next();
        const float b = random.next();
        const float c = random.next();
        glm::vec3 sample(static_cast<float>(2.0 * c - 1.0), static_cast<float>(2.0 * b - 1.0), a);
        sample = glm::normalize(sample);
        sample *= random.next();
        const float s = static_cast<float>(i) / static_cast<float>(count);
        sample *= 0.1f + 0.9f * (s * s);
        kernel.samples.push_back(sample);
    }
    kernel.noise.reserve(kSsaoNoiseSize * kSsaoNoiseSize);
    for (int i = 0; i < kSsaoNoiseSize * kSsaoNoiseSize; ++i) {
        const float b = random.next();
        const float c = random.next();
        kernel.noise.emplace_back(static_cast<float>(2.0 * c - 1.0), static_cast<float>(2.0 * b - 1.0), 0.0f);
    }
    return kernel;
}
