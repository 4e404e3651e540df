// Windows: the shell starts the game and hands back its process handle.
#include "ProcessRunner.h"

#include <cstdio>

#include <windows.h>
#include <shellapi.h>

#include "platform/ShellCom.h"
#include "platform/WideText.h"

namespace {

// An NTSTATUS of error severity in the system's own facility: what a process
// killed by an unhandled exception (access violation, stack overflow, ...) returns.
bool isExceptionCode(DWORD code) {
    return (code & 0xFFFF0000u) == 0xC0000000u;
}

std::wstring joinArguments(const std::vector<std::string>& arguments) {
    std::wstring joined;
    for (const std::string& argument : arguments) {
        if (!joined.empty()) joined += L' ';
        joined += wideText(argument);
    }
    return joined;
}

}  // namespace

ProcessResult runAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    ProcessResult result;
    const std::wstring file = widePath(program);
    const std::wstring parameters = joinArguments(arguments);

    initialiseComForShell();
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // The process handle is kept for the wait; a failure comes back as an error
    // code instead of a message box nobody sees behind the hidden console. No zone
    // check: the files of a zip downloaded by a browser and unpacked by Explorer carry
    // the internet zone, and the attachment check would ask "Open File - Security
    // Warning" before every level (or, with no UI allowed, refuse to start it); the
    // player already agreed to run the launcher from the same folder.
    // No SEE_MASK_NO_CONSOLE: each run of the game gets a console window of its own.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOZONECHECKS;
    info.lpFile = file.c_str();
    info.lpParameters = parameters.c_str();
    info.nShow = SW_SHOW;
    if (!ShellExecuteExW(&info)) {
        result.error = systemMessage(GetLastError());
        return result;
    }
    if (info.hProcess == nullptr) {
        result.error = "the shell started no process";
        return result;
    }
    WaitForSingleObject(info.hProcess, INFINITE);
    DWORD code = 0;
    const bool read = GetExitCodeProcess(info.hProcess, &code);
    const DWORD readError = GetLastError();
    CloseHandle(info.hProcess);
    if (!read) {
        result.error = "its exit code cannot be read: " + systemMessage(readError);
        return result;
    }
    result.outcome = isExceptionCode(code) ? ProcessResult::Outcome::Signalled : ProcessResult::Outcome::Exited;
    result.code = static_cast<int>(code);
    return result;
}

std::string describeAbnormalEnd(int code) {
    char text[64];
    std::snprintf(text, sizeof(text), "exception 0x%08lX", static_cast<unsigned long>(static_cast<DWORD>(code)));
    return text;
}

void hideConsoleWindow() {
    // Only a console the launcher owns alone is hidden: started from a command
    // prompt, the window is the prompt's, and hiding it would hide the user's shell.
    DWORD processes[2];
    const HWND console = GetConsoleWindow();
    if (console != nullptr && GetConsoleProcessList(processes, 2) == 1) ShowWindow(console, SW_HIDE);
}
