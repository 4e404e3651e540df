#include "platform/PlayerFiles.h"

#include "platform/ReplacementNames.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {
constexpr const char* kGameFolderName = "riftgame";

std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& contents) {
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

fs::path playerSettingsFolder() {
    // XDG's base directory rules: a relative XDG_CONFIG_HOME is invalid and ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / kGameFolderName;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config" / kGameFolderName;
    return {};
}

fs::path playerStateFolder() {
    // The same rule as for XDG_CONFIG_HOME: a relative XDG_STATE_HOME is ignored.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / kGameFolderName;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "state" / kGameFolderName;
    return {};
}

bool replaceFileContents(const fs::path& path, const std::string& contents, std::string& error,
                         const std::function<void()>& beforeReplace) {
    const fs::path target = replacedFileOf(path);
    std::error_code failure;
    if (!target.parent_path().empty()) fs::create_directories(target.parent_path(), failure);
    if (failure) {
        error = "cannot make the folder " + target.parent_path().string() + ": " + failure.message();
        return false;
    }
    removeAbandonedTemporaries(target);
    const fs::path temporary = writerTemporaryFor(target, static_cast<std::uint64_t>(::getpid()));
    // O_EXCL: a name left by an earlier process of the same id is never written into.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = systemError("cannot write " + temporary.string());
        return false;
    }
    // The data must be on the disk before the rename makes it the file: otherwise a
    // crash right after could leave an empty file under the old name.
    const bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        errno = savedErrno;
        error = systemError("cannot write " + temporary.string());
        ::unlink(temporary.c_str());
        return false;
    }
    if (beforeReplace) beforeReplace();
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = systemError("cannot replace " + target.string());
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is durable once the folder is synced.
    const int folder = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

}  // namespace platform
