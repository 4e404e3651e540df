#include "platform/DocumentOpener.h"

#include <string>

#include <windows.h>
#include <shellapi.h>

#include "platform/WideText.h"

namespace documents {
namespace {

// Empty: the shell's default program for the file's type.
std::string viewerProgram;

}  // namespace

void setViewerProgram(const char* program) {
    viewerProgram = program;
}

void openDocument(const char* path) {
    // The shell starts the viewer and returns at once; nothing waits for it.
    if (viewerProgram.empty()) {
        ShellExecuteW(nullptr, L"open", widePath(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        return;
    }
    const std::wstring argument = L"\"" + widePath(path) + L"\"";
    ShellExecuteW(nullptr, L"open", widePath(viewerProgram).c_str(), argument.c_str(), nullptr, SW_SHOWNORMAL);
}

}  // namespace documents
