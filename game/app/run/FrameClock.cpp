/*
 * While a test run is active, the driver gets the real reading and returns the time the frame
 * uses.
 */
#include "app/run/FrameClock.h"

#include <GLFW/glfw3.h>

#include "app/driver/TestDriver.h"

double readFrameClock() {
    TestDriver& driver = TestDriver::getInstance();
    if (driver.active()) return driver.onClockRead(glfwGetTime());
    return glfwGetTime();
}

bool frameClockIsReal() {
    return !TestDriver::getInstance().replacesClock();
}
