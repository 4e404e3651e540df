// The one clock read of every frame. Normal play reads the window system's
// clock; a test run may replace it with a fixed or recorded frame time.
#pragma once

double readFrameClock();
