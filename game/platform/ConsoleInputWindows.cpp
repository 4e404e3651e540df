#include "platform/ConsoleInput.h"

#include <windows.h>

void waitForOneCharacter() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE) return;
    char c;
    DWORD read = 0;
    DWORD mode = 0;
    if (GetConsoleMode(input, &mode)) {
        // Waiting is for a console someone can read: the launcher hides its own console,
        // which the game shares, and a wait there would leave an invisible process behind.
        const HWND window = GetConsoleWindow();
        if (window == nullptr || !IsWindowVisible(window)) return;
        // A console in line mode hands the character over when Enter is pressed.
        ReadFile(input, &c, 1, &read, nullptr);
        return;
    }
    switch (GetFileType(input)) {
        case FILE_TYPE_DISK:
            // A file never blocks: either a character or its end.
            ReadFile(input, &c, 1, &read, nullptr);
            break;
        case FILE_TYPE_PIPE: {
            // Take a character only if one is already waiting; a silent pipe never hangs.
            DWORD waiting = 0;
            if (PeekNamedPipe(input, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0)
                ReadFile(input, &c, 1, &read, nullptr);
            break;
        }
        default:
            // Character devices other than a console (such as NUL) are not waited for.
            break;
    }
}
