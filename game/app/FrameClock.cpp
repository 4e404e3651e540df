/*
 * Hands each frame's clock read to an active test driver, else returns the window system's time.
 */
#include "app/FrameClock.h"

#include <GLFW/glfw3.h>

#include "app/TestDriver.h"

double readFrameClock() {
    TestDriver& driver = TestDriver::getInstance();
    if (driver.active()) return driver.onClockRead(glfwGetTime());
    return glfwGetTime();
}

bool frameClockIsReal() {
    return !TestDriver::getInstance().replacesClock();
}
