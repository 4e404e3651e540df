// Counts the heap allocations of the game code: every operator new of the program
// that links AllocationCounter.cpp and, once installed, every Bullet allocation.
// The GL driver's own allocations are not ours and are not counted.
#pragma once
#include <cstdint>

uint64_t heapAllocationCount();
// Routes Bullet's aligned allocator through the counter as well.
void countBulletAllocations();
