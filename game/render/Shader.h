// One linked GL program built from GLSL files. Users read programId, make it
// current and look every uniform location up by name right before setting it.
#pragma once
#include <cstdint>

class Shader {
public:
    // Two-stage program from a vertex and a fragment source file.
    Shader(const char* vertexPath, const char* fragmentPath);
    // The three-stage shadow-map program (vertex, fragment, geometry).
    Shader();

    uint32_t programId = 0;
};
