// Before a level's first shown frame, the level run draws everything its first frames
// will draw once, into a single pixel: the software renderer compiles a program's variant
// for each pipeline state the first time it draws with it (hundreds of milliseconds in
// the first frames otherwise). The shadow map is drawn in full and the targets' memory
// touched, as the first frame would have done. Nothing of it is shown, counted or judged:
// no swap, no frame statistics, the render scale and the culling as they were.
#pragma once

void warmUpPrograms();
