#include "platform/DisplayConnection.h"

#include <cstdlib>

#include <X11/Xlib.h>

#include "core/ProgramState.h"

namespace platform {
namespace {

DisplayLostHandler onDisplayLost = nullptr;

// Xlib calls this on a fatal I/O error of any connection and exits by itself if it
// returns: it never returns.
int displayConnectionLost(Display*) {
    if (onDisplayLost) onDisplayLost();
    std::_Exit(kExitInternalError);  // only without a handler: never Xlib's 1, a level number
}

}  // namespace

void watchDisplayConnection(DisplayLostHandler handler) {
    onDisplayLost = handler;
    XSetIOErrorHandler(displayConnectionLost);
}

}  // namespace platform
