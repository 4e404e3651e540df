// The one clock read of every frame. Normal play reads the window system's
// clock; a test run may replace it with a fixed or recorded frame time.
#pragma once

double readFrameClock();

// False while a test run replaces the clock: the frame times are then the test's, and
// what the machine spent on a frame says nothing about them.
bool frameClockIsReal();
