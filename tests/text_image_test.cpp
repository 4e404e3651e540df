// Titles as the player sees them: the real game under the test display draws a level
// title in the TrueType font over an empty level, and the picture is compared with the
// reference pictures in tests/fixtures/text (made by this test with
// RIFT_UPDATE_TEXT_REFERENCES=1, and looked at before they were committed).
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SOIL/SOIL.h>
#include <gtest/gtest.h>

#include "support/GameRunner.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Picture loadPicture(const std::string& path) {
    Picture picture;
    int channels = 0;
    unsigned char* data = SOIL_load_image(path.c_str(), &picture.width, &picture.height, &channels, SOIL_LOAD_RGB);
    if (data) picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
    SOIL_free_image_data(data);
    return picture;
}

// A level with nothing in view but its sky (or black), so the title is all there is to see.
std::string emptyLevel(const std::string& title, bool brightSky) {
    const std::string zero = "<x>0</x><y>0</y><z>0</z>";
    std::string sky;
    if (brightSky)
        sky = "<sky><zenith><x>0.95</x><y>0.95</y><z>1</z></zenith><horizon><x>1</x><y>1</y><z>0.9</z></horizon>"
              "<ground><x>0.9</x><y>0.9</y><z>0.9</z></ground></sky>";
    return "<level xmlns:xsi=\"x\"><offset>" + zero + "</offset><title>" + title + "</title>" + sky +
           "<elements><o><name>null</name><pos><x>0</x><y>1000</y><z>0</z></pos><rot>" + zero +
           "</rot><scale><x>1</x><y>1</y><z>1</z></scale><weight>0</weight><shader>None</shader>"
           "<updateModule xsi:type=\"PlayerStartPoint\"/></o></elements></level>";
}

struct TitleCase {
    const char* reference;  // file under tests/fixtures/text
    std::string title;
    int width, height;
    bool brightSky;
};

// Share of pixels whose channels differ by more than `tolerance` levels.
double differingShare(const Picture& a, const Picture& b, int tolerance) {
    size_t differing = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3)
        for (int c = 0; c < 3; ++c)
            if (std::abs(a.rgb[i + c] - b.rgb[i + c]) > tolerance) {
                ++differing;
                break;
            }
    return static_cast<double>(differing) / static_cast<double>(a.rgb.size() / 3);
}

// Pixels brighter than `level` in every channel: the title's light ink.
int lightPixels(const Picture& p, int level) {
    int count = 0;
    for (size_t i = 0; i < p.rgb.size(); i += 3)
        count += p.rgb[i] > level && p.rgb[i + 1] > level && p.rgb[i + 2] > level;
    return count;
}

}  // namespace

TEST(TextImages, TitlesInLatinGreekAndCyrillicMatchTheirReferencePictures) {
    const std::string dash = "\xE2\x80\x94";
    const TitleCase cases[] = {
        {"niveau_640x360.png", "Niveau 2 " + dash + " \xC3\x89lan: Gap, Steps", 640, 360, false},
        {"niveau_320x180.png", "Niveau 2 " + dash + " \xC3\x89lan: Gap, Steps", 320, 180, false},
        // Cyrillic, Greek and a Chinese character the font lacks: one replacement glyph for it
        {"cyrillic_greek_missing_640x360.png",
         "\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB5\xD0\xBD\xD1\x8C 3 \xC2\xB7 \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 "
         "\xE4\xB8\xAD",
         640, 360, false},
        {"bright_sky_640x360.png", "Gap over the glare", 640, 360, true},
    };
    const std::string referenceDir = std::string(RIFT_FIXTURE_DIR) + "/text/";
    const bool update = std::getenv("RIFT_UPDATE_TEXT_REFERENCES") != nullptr;
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.reference);
        GameFolder folder;
        folder.writeFile("level/level01.xml", emptyLevel(c.title, c.brightSky));
        folder.writeFile("config.ini", "screen_width = " + std::to_string(c.width) +
                                           "\nscreen_height = " + std::to_string(c.height) + "\naim_mark = false\n");
        const RunResult result = folder.runGame(
            {"1", "--fixed-dt", "0.02", "--frames", "3", "--hidden", "--screenshot", "2:title.png"}, "", 300);
        ASSERT_TRUE(result.exited) << result.output.substr(0, 3000);
        ASSERT_EQ(result.exitCode, 0) << result.output.substr(0, 3000);
        EXPECT_EQ(result.output.find("[warning] level/"), std::string::npos) << result.output.substr(0, 3000);
        const Picture shot = loadPicture(folder.path() + "/title.png");
        ASSERT_EQ(shot.width, c.width);
        ASSERT_EQ(shot.height, c.height);
        if (update) {
            std::filesystem::create_directories(referenceDir);
            std::filesystem::copy_file(folder.path() + "/title.png", referenceDir + c.reference,
                                       std::filesystem::copy_options::overwrite_existing);
            continue;
        }
        const Picture reference = loadPicture(referenceDir + c.reference);
        ASSERT_EQ(reference.width, c.width) << "missing or wrong reference picture";
        ASSERT_EQ(reference.height, c.height);
        // Antialiased edges may differ a little between GL drivers; the letters may not.
        EXPECT_LT(differingShare(shot, reference, 24), 0.002);
        // There is a title at all: light ink on the dark sky, dark rim on the bright one.
        if (c.brightSky) {
            int dark = 0;
            for (size_t i = 0; i < shot.rgb.size(); i += 3) dark += shot.rgb[i] < 80 && shot.rgb[i + 1] < 80;
            EXPECT_GT(dark, c.width * c.height / 400);
        } else {
            EXPECT_GT(lightPixels(shot, 160), c.width * c.height / 800);
        }
    }
}
