#include "platform/DocumentOpener.h"

#include <string>
#include <vector>

#include <windows.h>
#include <shellapi.h>

#include "platform/ShellCom.h"
#include "platform/WideText.h"

namespace documents {
namespace {

// Empty: the shell's default program for the file's type.
std::string viewerProgram;
std::vector<HANDLE> runningViewers;  // started and not yet collected

OpenResult failed(std::string reason) { return OpenResult{false, std::move(reason)}; }

// ShellExecuteExW's own error codes for a type without a program say more than the system text.
std::string describeShellError(DWORD error) {
    if (error == ERROR_NO_ASSOCIATION || error == SE_ERR_NOASSOC)
        return "no program is registered to show this type of file";
    return systemMessage(error);
}

}  // namespace

void setViewerProgram(const char* program) {
    viewerProgram = program;
}

OpenResult openDocument(const char* path) {
    const std::wstring document = widePath(path);
    if (GetFileAttributesW(document.c_str()) == INVALID_FILE_ATTRIBUTES)
        return failed("the file cannot be read: " + systemMessage(GetLastError()));

    initialiseComForShell();
    const std::wstring program = widePath(viewerProgram);
    const std::wstring argument = L"\"" + document + L"\"";
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // No dialog over the game's window; the reason is returned and logged instead.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = nullptr;  // the default action for the file's type (usually, not always, "open")
    info.lpFile = viewerProgram.empty() ? document.c_str() : program.c_str();
    info.lpParameters = viewerProgram.empty() ? nullptr : argument.c_str();
    info.nShow = SW_SHOWNORMAL;
    // The shell starts the viewer and returns at once; nothing waits for it.
    if (!ShellExecuteExW(&info)) return failed(describeShellError(GetLastError()));
    // No handle: the document went to a viewer that was already running.
    if (info.hProcess) runningViewers.push_back(info.hProcess);
    return OpenResult{true, {}};
}

std::optional<std::string> takeViewerFailure() {
    for (size_t i = 0; i < runningViewers.size(); ++i) {
        const HANDLE viewer = runningViewers[i];
        if (WaitForSingleObject(viewer, 0) == WAIT_TIMEOUT) continue;
        DWORD code = 0;
        const bool read = GetExitCodeProcess(viewer, &code);
        CloseHandle(viewer);
        runningViewers.erase(runningViewers.begin() + static_cast<long>(i));
        if (read && code != 0) return "the viewer ended with exit code " + std::to_string(code);
        --i;
    }
    return std::nullopt;
}

}  // namespace documents
