/*
 * Returns GLFW's time, or the active test driver's answer for that reading.
 */
#include "core/FrameClock.h"

#include <GLFW/glfw3.h>

#include "core/TestDriver.h"

double readFrameClock() {
    TestDriver& driver = TestDriver::getInstance();
    if (driver.active()) return driver.onClockRead(glfwGetTime());
    return glfwGetTime();
}
