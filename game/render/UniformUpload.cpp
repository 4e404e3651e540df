/*
 * Thin wrappers over glUniform*. Each looks up the location by name on every call and writes to
 * the program currently in use, so the caller must glUseProgram that same program first, as
 * renderSkyPass does. A name the program does not declare gives location -1, and GL ignores an
 * upload to -1. uploadObjectMatrices takes view and projection from the GameState singleton rather
 * than from its parameters.
 */
#include "render/UniformUpload.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include "core/GameState.h"
#include "render/UniformNames.h"

void setUniformMatrix(uint32_t program, const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, glm::value_ptr(value));
}

void setUniformVec3(uint32_t program, const char* name, const glm::vec3& value) {
    glUniform3fv(glGetUniformLocation(program, name), 1, glm::value_ptr(value));
}

void setUniformVec2(uint32_t program, const char* name, const glm::vec2& value) {
    glUniform2fv(glGetUniformLocation(program, name), 1, glm::value_ptr(value));
}

void setUniformVec4(uint32_t program, const char* name, const glm::vec4& value) {
    glUniform4fv(glGetUniformLocation(program, name), 1, glm::value_ptr(value));
}

void setUniformFloat(uint32_t program, const char* name, float value) {
    glUniform1f(glGetUniformLocation(program, name), value);
}

void setUniformInt(uint32_t program, const char* name, int value) {
    glUniform1i(glGetUniformLocation(program, name), value);
}

// Uploads count consecutive vec3s starting at first; for an array uniform the name is its first
// element, as with uniform::kSamples.
void setUniformVec3Array(uint32_t program, const char* name, const glm::vec3* first, int count) {
    glUniform3fv(glGetUniformLocation(program, name), count, glm::value_ptr(*first));
}

// View and projection are whatever GameState holds at the moment of the call; only the model
// matrix comes from the caller.
void uploadObjectMatrices(uint32_t program, const glm::mat4& modelMatrix) {
    const GameState& state = GameState::getInstance();
    const GLint modelLocation = glGetUniformLocation(program, uniform::kModel);
    const GLint viewLocation = glGetUniformLocation(program, uniform::kView);
    const GLint projectionLocation = glGetUniformLocation(program, uniform::kProjection);
    glUniformMatrix4fv(viewLocation, 1, GL_FALSE, glm::value_ptr(state.view));
    glUniformMatrix4fv(projectionLocation, 1, GL_FALSE, glm::value_ptr(state.projection));
    glUniformMatrix4fv(modelLocation, 1, GL_FALSE, glm::value_ptr(modelMatrix));
}
