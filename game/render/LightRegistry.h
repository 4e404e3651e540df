// Point lights registered by their behaviours, and the shadow cube-face
// matrices of the first one. Point-light behaviours register at start; object
// drawing uploads the lights and the frame pipeline refreshes the matrices.
// NOTE: the registry keeps pointers; lights live in their modules.
#pragma once
#include <vector>
#include <glm/glm.hpp>

struct PointLight {
    glm::vec3 position{0.0f};
    glm::vec3 diffuse{0.0f};
    float constant = 1.0f;
    float linear = 0.0f;
    float quadratic = 0.0f;
};

// The six cube-face matrices seen from a light at lightPosition (GL face order +X, -X, +Y, -Y, +Z, -Z).
void shadowTransformsFor(const glm::vec3& lightPosition, glm::mat4 (&transforms)[6]);

class LightRegistry {
public:
    static LightRegistry& getInstance();

    void registerLight(PointLight* light);
    std::vector<PointLight*> getLights() const { return lights; }
    // Rebuilds shadowTransforms from the first light; keeps the old ones without a light.
    void computeShadowTransforms();

    glm::mat4 shadowTransforms[6];
    std::vector<PointLight*> lights;

private:
    LightRegistry();
};
