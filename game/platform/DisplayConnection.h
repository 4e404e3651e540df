// A window system that goes away under the running game: the display server ends, the
// session is closed, a remote display's network drops. Xlib's own answer is exit(1),
// which the launcher would read as "play level 1"; the game answers with its own stop
// instead. On Windows the window system cannot go away under a process: nothing to do.
#pragma once

namespace platform {

// Called once when the display connection is lost; it must end the process (it is
// called from inside the window system library, which cannot carry on).
using DisplayLostHandler = void (*)();

// After glfwInit: from now on a lost display connection calls handler.
void watchDisplayConnection(DisplayLostHandler handler);

}  // namespace platform
