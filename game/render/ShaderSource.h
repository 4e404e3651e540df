// Prepares a GLSL file as read for the compiler, so that program variants share one
// source: a preamble of #defines goes right after "#version" (the limits of
// ShaderLimits.h and Config.h, then the program's own variant names), and every line
// `#include "name"` is replaced by the file of that name beside the including one (one
// level deep). Used by Shader for every stage it compiles.
#pragma once
#include <string>
#include <vector>

// Lines of the n-th included file are numbered from n * kIncludedLineBase + 1, and it
// is GLSL source string n: drivers that drop the source-string number of a #line
// (Mesa does) still tell the files apart by the line.
inline constexpr int kIncludedLineBase = 10000;

struct ExpandedShaderSource {
    std::string text;
    // 0 the file itself, then the included files in order (see kIncludedLineBase).
    std::vector<std::string> files;
    // Included files that could not be read; their lines are left out, so the compiler
    // reports what is then missing.
    std::vector<std::string> unreadable;
};

// `defines`: the variant's names separated by blanks ("NORMAL_MAP WORLD_TEXTURE_COORDS"),
// each defined with no value; may be empty.
ExpandedShaderSource expandShaderSource(const std::string& path, const std::string& text, const std::string& defines);

// The #define lines put after "#version" (without a #line directive).
std::string shaderPreamble(const std::string& defines);

// A compiler's info log with its locations written as file:line: "source:line(" (Mesa,
// Intel), "source(line)" (NVIDIA) and "ERROR: source:line:" (AMD) at the start of a
// line. Other text stays as it is.
std::string nameSourcesInLog(const std::string& log, const std::vector<std::string>& files);
