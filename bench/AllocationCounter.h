#pragma once

#include <cstddef>

namespace bench {

// Heap allocations made by this process so far (every operator new).
std::size_t allocationCount();
// Those made by the calling thread only: what a worker does on the side is not its.
std::size_t threadAllocationCount();

}  // namespace bench
