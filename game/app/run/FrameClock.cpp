#include "app/run/FrameClock.h"

#include <GLFW/glfw3.h>

#include "app/driver/TestDriver.h"

namespace {
double lastReading = 0.0;
}  // namespace

double readFrameClock() {
    TestDriver& driver = TestDriver::getInstance();
    lastReading = driver.active() ? driver.onClockRead(glfwGetTime()) : glfwGetTime();
    return lastReading;
}

double lastFrameClock() {
    return lastReading;
}

bool frameClockIsReal() {
    return !TestDriver::getInstance().replacesClock();
}
