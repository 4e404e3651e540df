#include "world/Transform.h"

#include <LinearMath/btTransform.h>
#include <glm/gtc/matrix_transform.hpp>

// glm stores columns, Bullet's basis stores rows: element (row r, column c)
// is modelMatrix[c][r] on one side and basis[r][c] on the other.

void Transform::getWorldTransform(btTransform& worldTrans) const {
    const glm::mat4& m = modelMatrix;
    worldTrans.getBasis().setValue(m[0][0], m[1][0], m[2][0],
                                   m[0][1], m[1][1], m[2][1],
                                   m[0][2], m[1][2], m[2][2]);
    worldTrans.setOrigin(btVector3(m[3][0], m[3][1], m[3][2]));
}

void Transform::setWorldTransform(const btTransform& worldTrans) {
    const btMatrix3x3& basis = worldTrans.getBasis();
    const btVector3& origin = worldTrans.getOrigin();
    for (int c = 0; c < 3; ++c) {
        modelMatrix[c] = glm::vec4(basis[0][c], basis[1][c], basis[2][c], 0.0f);
    }
    modelMatrix[3] = glm::vec4(origin.x(), origin.y(), origin.z(), 1.0f);
}

void Transform::updateScaledModelMatrix() {
    scaledModelMatrix = glm::scale(modelMatrix, scale);
}
