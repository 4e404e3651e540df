/*
 * Builds level XML text from a crate count and a light count, writing it through string streams:
 * vec writes one vector element, object writes one GameObject, and pointLight writes a light
 * module. Crates sit on a square grid of side ceil(sqrt(objects)) with 3-unit spacing, centred on
 * the origin. The spawn point lies past the +z edge and the goal past the -z edge.
 */
#include "GeneratedLevel.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr float kSpacing = 3.0f;  // units between crate centres
constexpr int kDynamicEvery = 4;  // every fourth crate falls and comes to rest

void vec(std::ostringstream& out, const char* tag, float x, float y, float z) {
    out << "<" << tag << "><x>" << x << "</x><y>" << y << "</y><z>" << z << "</z></" << tag << ">";
}

void object(std::ostringstream& out, const char* name, float x, float y, float z, float sx, float sy, float sz,
            float weight, const char* shader, bool box, const std::string& module = "") {
    out << "<GameObject><name>" << name << "</name>";
    vec(out, "pos", x, y, z);
    vec(out, "rot", 0, 0, 0);
    vec(out, "scale", sx, sy, sz);
    out << "<weight>" << weight << "</weight><shader>" << shader << "</shader>";
    if (box) {
        out << "<boxShape>";
        vec(out, "size", sx, sy, sz);
        out << "</boxShape>";
    }
    out << module << "</GameObject>\n";
}

std::string pointLight(float r, float g, float b) {
    std::ostringstream m;
    m << "<updateModule xsi:type=\"PointLight\"><quadratic>0.02</quadratic><linear>0.07</linear>"
      << "<constant>1</constant><color><x>" << r << "</x><y>" << g << "</y><z>" << b << "</z></color>"
      << "<rotating>false</rotating><speed>0</speed><radius>0</radius>"
      << "<axis><x>0</x><y>1</y><z>0</z></axis></updateModule>";
    return m.str();
}

}  // namespace

std::string generatedLevelXml(const GeneratedLevelSize& size) {
    // For example, 10 crates give side 4, extent 12 and half 6, so crate centres run from -4.5 to
    // 4.5. Zero crates still give side 1.
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(size.objects)))));
    const float extent = side * kSpacing;
    const float half = extent * 0.5f;
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        << "<Level xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
    vec(out, "offset", 0, 0, 0);
    out << "\n<elements>\n";
    // Spawn on the +z edge, looking along -z over the grid.
    object(out, "null", 0, 1.1f, half + 2.0f, 1, 1, 1, 0, "None", false,
           "<updateModule xsi:type=\"PlayerStartPoint\" />");
    // Lights first, so the first one (the shadow caster) stands over the middle.
    const int lightSide = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(size.lights)))));
    for (int i = 0; i < size.lights; ++i) {
        // Lights get their own lightSide grid spread over the same extent. A single light stands
        // at the origin.
        const float lx = size.lights == 1 ? 0.0f : -half + (i % lightSide + 0.5f) * extent / lightSide;
        const float lz = size.lights == 1 ? 0.0f : -half + (i / lightSide + 0.5f) * extent / lightSide;
        object(out, "null", lx, 6.0f, lz, 1, 1, 1, 0, "None", false,
               pointLight(0.6f + 0.4f * (i % 2), 0.8f, 0.6f + 0.4f * ((i / 2) % 2)));
    }
    // The floor is 1 unit thick and centred at -0.5, so its top is y=0. It is 8 units wider than
    // the grid on each axis.
    object(out, "stoneblock", 0, -0.5f, 0, extent + 8.0f, 1.0f, extent + 8.0f, 0, "LambertPhongNormalGlobalTex", true);
    for (int i = 0; i < size.objects; ++i) {
        const float x = -half + (i % side + 0.5f) * kSpacing;
        const float z = -half + (i / side + 0.5f) * kSpacing;
        // Crates with i%4 == 3 (indices 3, 7, 11 and so on) get weight 1 and start at 1.5, so they
        // fall. The rest get weight 0 and rest at 0.5 on the floor.
        const bool dynamic = i % kDynamicEvery == kDynamicEvery - 1;
        object(out, "crate", x, dynamic ? 1.5f : 0.5f, z, 1, 1, 1, dynamic ? 1.0f : 0.0f, "LambertPhongNormal", true);
    }
    object(out, "tessarite", 0, 1.2f, -half - 2.0f, 1.6f, 2.4f, 1.6f, 5.0f, "LambertPhongNormal", true,
           "<updateModule xsi:type=\"Tessarite\" />");
    out << "</elements>\n</Level>\n";
    return out.str();
}

std::string writeGeneratedLevel(const GeneratedLevelSize& size) {
    char path[256];
    // The name comes from both counts, so the same size always rewrites the same file.
    std::snprintf(path, sizeof(path), "/tmp/riftbench_level_%d_objects_%d_lights.xml", size.objects, size.lights);
    std::ofstream(path) << generatedLevelXml(size);
    return path;
}
