#include "behaviours/Orbit.h"

#include <glm/gtc/matrix_transform.hpp>

glm::mat4 orbitMatrix(const glm::vec3& center, float speed, float elapsed, const glm::vec3& axis, float radius) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), center);
    // A level may give no axis at all; then the object just sits at its offset.
    if (glm::dot(axis, axis) > 0.0f) m = glm::rotate(m, glm::radians(speed * elapsed), axis);
    return glm::translate(m, glm::vec3(radius, 0.0f, 0.0f));
}
