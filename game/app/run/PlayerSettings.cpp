/*
 * Finds the player's own settings file, loads the shipped settings with that file over them, and
 * saves changed keys into it. The path is empty when the platform names no folder; loading then
 * stops after the shipped file, and saving fails with an error. Saving reads the file's current
 * text, lets withSettings put in each given key's current value, and replaces the file with the
 * result.
 */
#include "app/run/PlayerSettings.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "core/Config.h"
#include "core/Logging.h"
#include "core/SettingsText.h"
#include "platform/PlayerFiles.h"

namespace fs = std::filesystem;

fs::path playerSettingsFile() {
    const fs::path folder = platform::playerSettingsFolder();
    return folder.empty() ? fs::path() : folder / kSettingsFileName;
}

void loadLayeredSettings(const std::string& shippedFile) {
    Config& config = Config::getInstance();
    config.load(shippedFile);
    const fs::path own = playerSettingsFile();
    std::error_code error;
    if (own.empty() || !fs::is_regular_file(own, error)) return;
    mainLogger().info("the player's own settings from {} (over the shipped ones)", own.u8string());
    config.load(own.u8string());
}

bool savePlayerSettings(const std::vector<std::string>& keys, std::string& error) {
    const fs::path own = playerSettingsFile();
    if (own.empty()) {
        error = "no folder for the player's settings (neither XDG_CONFIG_HOME, HOME nor APPDATA is set)";
        return false;
    }
    std::string text;
    // A file that cannot be opened leaves text empty, and the values are put into that.
    if (std::ifstream file(own, std::ios::binary); file) {
        std::ostringstream contents;
        contents << file.rdbuf();
        text = contents.str();
    }
    const Config& config = Config::getInstance();
    std::vector<std::pair<std::string, std::string>> values;
    for (const std::string& key : keys) values.emplace_back(key, config.valueText(key));
    if (!platform::replaceFileContents(own, withSettings(text, values), error)) return false;
    mainLogger().info("settings saved to {}", own.u8string());
    return true;
}
