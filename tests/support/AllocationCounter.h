#pragma once
// Counts the calls of the global operator new (every form) made by this program.

#include <cstdint>

uint64_t AllocationCount();
