// The window library opens the system's controller library (the game's pads are
// read through it) at start-up and closes it again at the end. Wine's copy of that
// library runs a thread of its own that can return into the library's code after the
// closing has unmapped it: the program then ends with an access violation instead of
// its own exit code (seen under wine in one start of a few dozen). Keeping the library
// loaded until the process ends avoids that on every system; nothing else changes.
#pragma once

namespace platform {

// After glfwInit: the controller library it opened stays loaded until the process ends.
void keepControllerLibraryLoaded();

}  // namespace platform
