// An object's pose, and Bullet's motion state for its body: the physics world
// reads the starting pose from here and writes every simulated pose back.
#pragma once
#include <cfloat>
#include <LinearMath/btMotionState.h>
#include <glm/glm.hpp>

class Transform : public btMotionState {
public:
    glm::mat4 modelMatrix{1.0f};        // rigid pose only, never scale
    glm::mat4 scaledModelMatrix{1.0f};  // modelMatrix * scale(scale), rebuilt before drawing
    glm::vec3 scale{1.0f};
    glm::vec3 boundCenter{0.0f};        // world-space culling sphere
    float boundRadius = FLT_MAX;        // the largest float: never culled

    void getWorldTransform(btTransform& worldTrans) const override;
    void setWorldTransform(const btTransform& worldTrans) override;

    void updateScaledModelMatrix();
    glm::vec3 position() const { return glm::vec3(modelMatrix[3]); }
};
