// The Windows build decodes textures with stb_image instead of SOIL. Every
// texture the game ships must come out the same: size, channels and pixels.
#include <filesystem>
#include <string>
#include <vector>

#include <SOIL/SOIL.h>
#include <gtest/gtest.h>

#include "platform/ImageFile.h"

namespace fs = std::filesystem;

namespace {

// Walks the data folder recursively and keeps paths whose extension is exactly ".png", ".jpg",
// ".tga" or ".bmp"; the comparison is case-sensitive, so a file ending in ".PNG" is not collected.
std::vector<std::string> shippedImages() {
    std::vector<std::string> images;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(RIFT_SOURCE_DIR) / "data")) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".png" || extension == ".jpg" || extension == ".tga" || extension == ".bmp")
            images.push_back(entry.path().string());
    }
    return images;
}

}  // namespace

TEST(ImageFileStb, EveryShippedTextureDecodesAsWithSoil) {
    const std::vector<std::string> images = shippedImages();
    // More than ten files are required, so a wrong RIFT_SOURCE_DIR or an empty data folder fails
    // here instead of passing with nothing compared.
    ASSERT_GT(images.size(), 10u) << "the game's textures were not found";
    for (const std::string& path : images) {
        SCOPED_TRACE(path);
        int width = 0, height = 0, channels = 0;
        // SOIL is asked for RGBA, so its buffer holds width * height * 4 bytes, while channels
        // still reports the file's own channel count; the stb path must report that same count,
        // not 4.
        unsigned char* expected = SOIL_load_image(path.c_str(), &width, &height, &channels, SOIL_LOAD_RGBA);
        ASSERT_NE(expected, nullptr) << SOIL_last_result();
        // The pixels are copied out before SOIL frees its buffer; the count is widened to size_t
        // before the multiplication.
        const std::vector<uint8_t> soilPixels(expected, expected + static_cast<size_t>(width) * height * 4);
        SOIL_free_image_data(expected);

        const ImagePixels actual = loadImageRgba(path);
        ASSERT_TRUE(actual.loaded()) << actual.error;
        EXPECT_EQ(actual.width, width);
        EXPECT_EQ(actual.height, height);
        EXPECT_EQ(actual.channels, channels);
        EXPECT_TRUE(actual.rgba == soilPixels) << "pixels differ";
    }
}

// The game draws a white stand-in and logs the reason; both need a failure, not garbage.
TEST(ImageFileStb, MissingOrBrokenFilesGiveAReason) {
    // create_directories succeeds when the folder already exists, so a folder left by an earlier
    // run does no harm.
    const fs::path folder = fs::temp_directory_path() / "rift_image_file_stb_test";
    fs::create_directories(folder);
    const fs::path broken = folder / "broken.png";
    {
        std::FILE* file = std::fopen(broken.string().c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("\x89PNG\r\n\x1a\n not really", file);
        std::fclose(file);
    }
    // Three kinds of failure: a path that does not exist, a file whose bytes are no decodable
    // image, and a directory. Each must report not loaded, give a non-empty error and a width of
    // 0.
    for (const fs::path& path : {folder / "missing.png", broken, folder}) {
        SCOPED_TRACE(path.string());
        const ImagePixels image = loadImageRgba(path.string());
        EXPECT_FALSE(image.loaded());
        EXPECT_FALSE(image.error.empty());
        EXPECT_EQ(image.width, 0);
    }
    fs::remove_all(folder);
}
