#include "app/run/GameInfoDocument.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/Logging.h"
#include "platform/DocumentOpener.h"

namespace {

std::string whereTheFileIs() {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(kGameInfoFile, error);
    return error ? std::string(kGameInfoFile) : absolute.generic_string();
}

void logFailure(const std::string& reason) {
    mainLogger().error("{} could not be shown ({}); the file is {}", kGameInfoFile, reason, whereTheFileIs());
}

}  // namespace

void showGameInfo() {
    const documents::OpenResult result = documents::openDocument(kGameInfoFile);
    if (!result.started) logFailure(result.reason);
}

void reportGameInfoViewerFailure() {
    if (const auto reason = documents::takeViewerFailure()) logFailure(*reason);
}
