// Windows: the per-user settings live under %APPDATA% (the roaming profile), the state
// between runs under %LOCALAPPDATA% (this machine's), and MoveFileExW replaces a file
// in one step.
#include "platform/PlayerFiles.h"

#include <cstdlib>

#include <windows.h>

#include "platform/ReplacementNames.h"
#include "platform/WideText.h"

namespace fs = std::filesystem;

namespace platform {

fs::path playerSettingsFolder() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (!appData || !*appData) return {};
    return fs::path(appData) / L"riftgame";
}

fs::path playerStateFolder() {
    const wchar_t* localAppData = _wgetenv(L"LOCALAPPDATA");
    if (!localAppData || !*localAppData) return {};
    return fs::path(localAppData) / L"riftgame";
}

bool replaceFileContents(const fs::path& path, const std::string& contents, std::string& error,
                         const std::function<void()>& beforeReplace) {
    const fs::path target = replacedFileOf(path);
    std::error_code failure;
    if (!target.parent_path().empty()) fs::create_directories(target.parent_path(), failure);
    if (failure) {
        error = "cannot make the folder " + target.parent_path().u8string() + ": " + failure.message();
        return false;
    }
    removeAbandonedTemporaries(target);
    const fs::path temporary = writerTemporaryFor(target, GetCurrentProcessId());
    // CREATE_NEW: a name left by an earlier process of the same id is never written into.
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = "cannot write " + temporary.u8string() + ": " + systemMessage(GetLastError());
        return false;
    }
    DWORD written = 0;
    // The data must be on the disk before the move makes it the file.
    const bool ok = WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) &&
                    written == contents.size() && FlushFileBuffers(file);
    const DWORD writeError = GetLastError();
    CloseHandle(file);
    if (!ok) {
        error = "cannot write " + temporary.u8string() + ": " + systemMessage(writeError);
        DeleteFileW(temporary.c_str());
        return false;
    }
    if (beforeReplace) beforeReplace();
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = "cannot replace " + target.u8string() + ": " + systemMessage(GetLastError());
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
