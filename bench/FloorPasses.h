// The two floors every frame is compared with, measured in the same process and
// interleaved with the level's frames so that both see the same machine load: an
// empty frame (clear and swap) and a frame of one full-screen pass that reads
// three screen-sized textures (the G-buffer's). Used by the frame benchmark.
#pragma once

struct GLFWwindow;
class GpuTimers;

// The floor pass alone: one full-screen quad reading the three G-buffer textures,
// drawn into the window. Needs the render targets and the quad (createRenderTargets).
void drawFloorPass();

// Milliseconds of one empty frame: clear, swap.
double emptyFrameMs(GLFWwindow* window);
// Milliseconds of one floor frame: clear, floor pass, swap; the pass is timed on gpu slot 0 when given.
double floorFrameMs(GLFWwindow* window, GpuTimers* gpu);
// Milliseconds of the floor pass alone, between two glFinish calls (the window's depth cleared before).
double floorPassMs();
