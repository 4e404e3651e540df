// Anything that can be drawn with a model matrix: imported models and the debug cube.
#pragma once
#include <glm/glm.hpp>

class Model {
public:
    virtual void draw(const glm::mat4& modelMatrix) = 0;
};
