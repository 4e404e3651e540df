/*
 * On this platform the handler is ignored and nothing is watched.
 */
#include "platform/DisplayConnection.h"

namespace platform {

void watchDisplayConnection(DisplayLostHandler) {}

}  // namespace platform
