// The five shared lighting programs that level files name. The player rig
// builds them once before the level is loaded; the level loader looks them up.
#pragma once
#include <string>

class Shader;

struct StandardShaderSource {
    const char* name;
    const char* vertexPath;
    const char* fragmentPath;
    // The variant of the shared scene program body (data/shader/sceneLighting*.glsl):
    // names defined in both stages, separated by blanks.
    const char* defines;
};
inline constexpr int kStandardShaderCount = 5;
// In build order.
extern const StandardShaderSource kStandardShaderSources[kStandardShaderCount];

// Builds "LambertPhong", "LambertPhongNormal", "LambertPhongNormalGlobalTex",
// "LambertPhongGlobalTex", "LambertPhongGlobalTexUnlit", in that order.
void createStandardShaders();
// Exact, case-sensitive name look-up; none for any other name ("None" included).
Shader* findStandardShader(const std::string& name);
// Whether the name is one of the five (usable without GL, e.g. by the level checker).
bool isStandardShaderName(const std::string& name);
