// Keeps the console readable after a run that ends the launcher's loop.
#pragma once

// Whether waitForOneCharacter will really wait for the player (standard input is a terminal).
bool waitingForConsoleKey();

// Blocks for one character when standard input is a terminal; otherwise takes
// one character only if one is already waiting (a closed or silent pipe never hangs).
// While it blocks, otherAnswer (when given) is asked a few times a second whether the
// player has answered another way (a game controller's button); true ends the wait.
void waitForOneCharacter(bool (*otherAnswer)() = nullptr);
