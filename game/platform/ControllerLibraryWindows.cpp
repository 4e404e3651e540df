#include "platform/ControllerLibrary.h"

#include <windows.h>

namespace platform {

void keepControllerLibraryLoaded() {
    // The names GLFW tries, newest first; only the one it loaded is found, and pinning
    // it makes every later FreeLibrary leave it mapped until the process ends.
    const wchar_t* const names[] = {L"xinput1_4.dll", L"xinput1_3.dll", L"xinput9_1_0.dll", L"xinput1_2.dll",
                                    L"xinput1_1.dll"};
    for (const wchar_t* name : names) {
        HMODULE module = nullptr;
        if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, name, &module)) return;
    }
}

}  // namespace platform
