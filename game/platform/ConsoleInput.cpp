#include "platform/ConsoleInput.h"

#include <poll.h>
#include <unistd.h>

bool waitingForConsoleKey() {
    return isatty(STDIN_FILENO);
}

void waitForOneCharacter() {
    char c;
    if (isatty(STDIN_FILENO)) {
        (void)!read(STDIN_FILENO, &c, 1);
        return;
    }
    pollfd waiting{STDIN_FILENO, POLLIN, 0};
    if (poll(&waiting, 1, 0) > 0 && (waiting.revents & POLLIN)) (void)!read(STDIN_FILENO, &c, 1);
}
