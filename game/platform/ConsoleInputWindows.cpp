#include "platform/ConsoleInput.h"

#include <windows.h>

namespace {

HANDLE standardInput() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    return input == INVALID_HANDLE_VALUE ? nullptr : input;
}

bool isConsole(HANDLE input) {
    DWORD mode = 0;
    return input && GetConsoleMode(input, &mode);
}

// Waiting is for a console someone can read. Started by the launcher (or from Explorer)
// the game has a console window of its own and waits there, as it does in a command
// prompt; a hidden console (a game started with the launcher's console shared, which
// the launcher hid) is not waited in: that would leave an invisible process behind.
bool consoleIsVisible() {
    const HWND window = GetConsoleWindow();
    return window != nullptr && IsWindowVisible(window);
}

// Console events until Enter is pressed (what a console in line mode waits for), or until
// otherAnswer says the player answered another way.
void waitForEnter(HANDLE input, bool (*otherAnswer)()) {
    constexpr DWORD kAnswerPollMilliseconds = 50;
    for (;;) {
        if (WaitForSingleObject(input, kAnswerPollMilliseconds) == WAIT_OBJECT_0) {
            INPUT_RECORD records[16];
            DWORD count = 0;
            if (!ReadConsoleInputW(input, records, 16, &count)) return;
            for (DWORD i = 0; i < count; ++i)
                if (records[i].EventType == KEY_EVENT && records[i].Event.KeyEvent.bKeyDown &&
                    records[i].Event.KeyEvent.wVirtualKeyCode == VK_RETURN)
                    return;
        } else if (otherAnswer()) {
            return;
        }
    }
}

}  // namespace

bool waitingForConsoleKey() {
    return isConsole(standardInput()) && consoleIsVisible();
}

void waitForOneCharacter(bool (*otherAnswer)()) {
    const HANDLE input = standardInput();
    if (!input) return;
    char c;
    DWORD read = 0;
    if (isConsole(input)) {
        // A console in line mode hands the character over when Enter is pressed.
        if (consoleIsVisible() && otherAnswer)
            waitForEnter(input, otherAnswer);
        else if (consoleIsVisible())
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
