#include "render/LightRegistry.h"

#include <glm/gtc/matrix_transform.hpp>

#include "render/ModelImported.h"

namespace {
// One cube face sees a 90 degree square; depth runs from 1 unit to the shadow far plane.
constexpr float kShadowFov = glm::radians(90.0f);
constexpr float kShadowNear = 1.0f;

struct CubeFace {
    glm::vec3 direction;
    glm::vec3 up;
};
// Up vectors follow the GL cube-map face orientation, so no face is mirrored.
constexpr CubeFace kCubeFaces[6] = {
    {{1, 0, 0}, {0, -1, 0}}, {{-1, 0, 0}, {0, -1, 0}}, {{0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, -1, 0}}, {{0, 0, -1}, {0, -1, 0}},
};
}  // namespace

void shadowTransformsFor(const glm::vec3& lightPosition, glm::mat4 (&transforms)[6]) {
    const glm::mat4 projection = glm::perspective(kShadowFov, 1.0f, kShadowNear, kShadowFarPlane);
    for (int i = 0; i < 6; ++i) {
        const CubeFace& face = kCubeFaces[i];
        transforms[i] = projection * glm::lookAt(lightPosition, lightPosition + face.direction, face.up);
    }
}

LightRegistry& LightRegistry::getInstance() {
    static LightRegistry* instance = new LightRegistry();  // never destroyed: lights outlive exit handlers
    return *instance;
}

LightRegistry::LightRegistry() {
    for (glm::mat4& transform : shadowTransforms) transform = glm::mat4(1.0f);
}

void LightRegistry::registerLight(PointLight* light) { lights.push_back(light); }

void LightRegistry::computeShadowTransforms() {
    if (lights.empty()) return;
    shadowTransformsFor(lights.front()->position, shadowTransforms);
}
