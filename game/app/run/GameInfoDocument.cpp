/*
 * Opens gameinfo.txt with the platform's document opener. A viewer that fails to start now, or one
 * whose failure takeViewerFailure reports later, goes through reportFailure to the error log and
 * to a notice on screen.
 */
#include "app/run/GameInfoDocument.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/screens/FailureNotice.h"
#include "core/Logging.h"
#include "platform/DocumentOpener.h"

namespace {

std::string whereTheFileIs() {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(kGameInfoFile, error);
    // If the absolute path cannot be worked out, the bare relative name is shown.
    return error ? std::string(kGameInfoFile) : absolute.generic_string();
}

// On the log, and on the picture for a player who has no console in sight.
void reportFailure(const std::string& reason) {
    const std::string where = whereTheFileIs();
    mainLogger().error("{} could not be shown ({}); the file is {}", kGameInfoFile, reason, where);
    showFailureNotice({std::string("The help text could not be shown (") + reason + ").", "The file is " + where});
}

}  // namespace

void showGameInfo() {
    const documents::OpenResult result = documents::openDocument(kGameInfoFile);
    if (!result.started) reportFailure(result.reason);
}

void reportGameInfoViewerFailure() {
    if (const auto reason = documents::takeViewerFailure()) reportFailure(*reason);
}
