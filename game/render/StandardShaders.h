// The five shared lighting programs that level files name.
#pragma once
#include <string>

class Shader;

// Builds "LambertPhong", "LambertPhongNormal", "LambertPhongNormalGlobalTex",
// "LambertPhongGlobalTex", "LambertPhongGlobalTexUnlit", in that order.
void createStandardShaders();
// Exact, case-sensitive name look-up; none for any other name ("None" included).
Shader* findStandardShader(const std::string& name);
// Whether the name is one of the five (usable without GL, e.g. by the level checker).
bool isStandardShaderName(const std::string& name);
