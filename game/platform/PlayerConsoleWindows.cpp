#include "platform/PlayerConsole.h"

#include <cstdlib>
#include <string>

#include <windows.h>

#include "platform/WideText.h"

namespace {

UINT previousOutputCodePage = 0;

// "riftgame" or "riftstart": the program's own file name without ".exe".
std::wstring programName() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, length);
    name = name.substr(name.find_last_of(L"\\/") + 1);
    const size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

void restoreOutputCodePage() {
    if (previousOutputCodePage != 0) SetConsoleOutputCP(previousOutputCodePage);
}

bool outputIsConsole() {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    return output != nullptr && output != INVALID_HANDLE_VALUE && GetConsoleMode(output, &mode);
}

// The lines are lost when they went to a console nobody will see once the game has
// gone: a hidden one, or one this process has alone (it closes with the process).
// A console shared with a command prompt stays, and so do its lines.
bool consoleLinesWillBeLost() {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) return true;  // no console, no file
    if (!outputIsConsole()) return false;  // a file or a pipe: whoever redirected it reads it
    const HWND window = GetConsoleWindow();
    if (window == nullptr || !IsWindowVisible(window)) return true;
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

}  // namespace

void setUpConsoleOutput() {
    if (!outputIsConsole()) return;  // files and pipes get the UTF-8 bytes as they are
    const UINT current = GetConsoleOutputCP();
    if (current == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) return;
    previousOutputCodePage = current;
    // A console shared with a command prompt keeps the prompt's own code page afterwards.
    std::atexit(restoreOutputCodePage);
}

void showStopMessage(const std::string& text) {
    if (!consoleLinesWillBeLost()) return;
    // No owner: the game's window may already be gone. Foreground, so it does not open
    // behind the desktop the player returned to.
    MessageBoxW(nullptr, wideText(text).c_str(), programName().c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
