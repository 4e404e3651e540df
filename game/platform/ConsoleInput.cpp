/*
 * A terminal blocks for one character and asks otherAnswer every 50 ms while nothing is typed. A
 * pipe or file is read only when a character is already waiting.
 */
#include "platform/ConsoleInput.h"

#include <poll.h>
#include <unistd.h>

bool waitingForConsoleKey() {
    return isatty(STDIN_FILENO);
}

namespace {
constexpr int kAnswerPollMilliseconds = 50;
}

void waitForOneCharacter(bool (*otherAnswer)()) {
    char c;
    if (isatty(STDIN_FILENO)) {
        pollfd typed{STDIN_FILENO, POLLIN, 0};
        // A nonzero poll result (input ready, or an error) leaves the loop for the read.
        while (otherAnswer && poll(&typed, 1, kAnswerPollMilliseconds) == 0)
            if (otherAnswer()) return;
        (void)!read(STDIN_FILENO, &c, 1);
        return;
    }
    pollfd waiting{STDIN_FILENO, POLLIN, 0};
    if (poll(&waiting, 1, 0) > 0 && (waiting.revents & POLLIN)) (void)!read(STDIN_FILENO, &c, 1);
}
