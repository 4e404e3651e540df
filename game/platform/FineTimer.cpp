/*
 * On this platform no tick is asked for, so period stays 0.
 */
#include "platform/FineTimer.h"

namespace platform {

FineTimer::FineTimer() = default;
FineTimer::~FineTimer() = default;

}  // namespace platform
