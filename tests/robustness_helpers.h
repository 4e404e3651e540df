// Shared by the robustness tests: a small level that uses every lighting program and a
// triangle-mesh collider, short runs of the real game, and a look at its screenshots.
#pragma once
#include <string>
#include <vector>

#include <SOIL/SOIL.h>

#include "support/GameRunner.h"

namespace robustness {

// What the robustness runs play instead of level 1: start point, light, a floor for each
// textured program, a crate drawn with plain LambertPhong, a rock with a mesh collider,
// an unlit glow block, the goal and a death zone. Every model comes from the shipped data.
inline std::string object(const std::string& name, const std::string& shader, const std::string& pos,
                          const std::string& scale, const std::string& extra) {
    return "<o><name>" + name + "</name><pos>" + pos + "</pos><rot><x>0</x><y>0</y><z>0</z></rot><scale>" + scale +
           "</scale><weight>0</weight><shader>" + shader + "</shader>" + extra + "</o>\n";
}

inline std::string vec(const char* x, const char* y, const char* z) {
    return std::string("<x>") + x + "</x><y>" + y + "</y><z>" + z + "</z>";
}

inline std::string smallLevel() {
    const std::string one = vec("1", "1", "1");
    return "<?xml version=\"1.0\"?>\n<level xmlns:xsi=\"x\">\n<offset>" + vec("0", "0", "0") + "</offset>\n<elements>\n" +
           object("null", "None", vec("0", "1.1", "0"), one, "<updateModule xsi:type=\"PlayerStartPoint\"/>") +
           object("null", "None", vec("0", "6", "-4"), one,
                  "<updateModule xsi:type=\"PointLight\"><quadratic>0.01</quadratic><linear>0.05</linear>"
                  "<constant>1</constant><color>" + vec("1", "1", "1") + "</color><rotating>false</rotating>"
                  "<speed>0</speed><radius>0</radius><axis>" + vec("0", "1", "0") + "</axis></updateModule>") +
           object("stoneblock", "LambertPhongNormalGlobalTex", vec("0", "-0.5", "-4"), vec("8", "1", "12"),
                  "<boxShape><size>" + vec("8", "1", "12") + "</size></boxShape>") +
           object("gridblock", "LambertPhongGlobalTex", vec("-3", "0.5", "-6"), vec("1", "1", "1"),
                  "<boxShape><size>" + vec("1", "1", "1") + "</size></boxShape>") +
           object("crate", "LambertPhong", vec("0", "0.5", "-4"), one,
                  "<boxShape><size>" + one + "</size></boxShape>") +
           object("rock", "LambertPhongNormal", vec("2", "0.6", "-6"), one,
                  "<generateConvexHull>true</generateConvexHull>") +
           object("glowcyan", "LambertPhongGlobalTexUnlit", vec("-2", "1.5", "-8"), one, "") +
           object("tessarite", "LambertPhongNormal", vec("0", "1", "-9"), one,
                  "<boxShape><size>" + vec("1.6", "2.4", "1.6") + "</size></boxShape>"
                  "<updateModule xsi:type=\"Tessarite\"/>") +
           object("null", "None", vec("0", "-10", "0"), one,
                  "<boxShape><size>" + vec("100", "2", "100") + "</size></boxShape>"
                  "<updateModule xsi:type=\"DeathZone\"/>") +
           "</elements>\n</level>\n";
}

// A game folder whose level 1 is the small level.
inline void useSmallLevel(const GameFolder& folder) { folder.writeFile("level/level01.xml", smallLevel()); }

// A short run of level 1: a fixed frame time, `frames` frames, hidden window, and a
// screenshot of the last frame when `screenshot` is given.
inline RunResult shortRun(const GameFolder& folder, int frames = 30, const std::string& screenshot = "",
                          int timeoutSeconds = 120) {
    std::vector<std::string> arguments = {"1", "--fixed-dt", "0.02", "--frames", std::to_string(frames), "--hidden"};
    if (!screenshot.empty()) {
        arguments.push_back("--screenshot");
        arguments.push_back(std::to_string(frames - 1) + ":" + screenshot);
    }
    return folder.runGame(arguments, "", timeoutSeconds);
}

// Share of pixels of a PNG that are not black (0 when it cannot be read).
inline double litShare(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = SOIL_load_image(path.c_str(), &width, &height, &channels, SOIL_LOAD_RGB);
    if (!pixels || width <= 0 || height <= 0) return 0.0;
    long lit = 0;
    for (long i = 0; i < static_cast<long>(width) * height; ++i)
        if (pixels[3 * i] > 8 || pixels[3 * i + 1] > 8 || pixels[3 * i + 2] > 8) ++lit;
    SOIL_free_image_data(pixels);
    return static_cast<double>(lit) / (static_cast<double>(width) * height);
}

}  // namespace robustness
