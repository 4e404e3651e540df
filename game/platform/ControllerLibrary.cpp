#include "platform/ControllerLibrary.h"

namespace platform {

// On Linux the window library reads controllers through the kernel: nothing to keep.
void keepControllerLibraryLoaded() {}

}  // namespace platform
