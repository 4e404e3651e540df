// Setting a uniform of a program by name. Every call looks the location up right
// before it sets the value: programs are shared between drawers and nothing caches
// a location. The program must be current. Used by object drawing, the debug cube
// and the full-screen passes.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

void setUniformMatrix(uint32_t program, const char* name, const glm::mat4& value);
void setUniformVec3(uint32_t program, const char* name, const glm::vec3& value);
void setUniformVec2(uint32_t program, const char* name, const glm::vec2& value);
void setUniformVec4(uint32_t program, const char* name, const glm::vec4& value);
void setUniformFloat(uint32_t program, const char* name, float value);
// Integers, booleans and sampler units.
void setUniformInt(uint32_t program, const char* name, int value);
// `count` vectors from `first` into an array uniform named by its first element ("samples[0]").
void setUniformVec3Array(uint32_t program, const char* name, const glm::vec3* first, int count);

// "model", "view" and "projection" of a drawn object: the three locations are looked up
// first, then view and projection (GameState's camera) and the model matrix are set, in
// that order.
void uploadObjectMatrices(uint32_t program, const glm::mat4& modelMatrix);
