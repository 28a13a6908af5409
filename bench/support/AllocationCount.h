#pragma once

// Heap allocations made by the whole program so far. A benchmark program that links
// AllocationCount.cpp replaces the global allocation functions with counting ones.
long allocationCount();
