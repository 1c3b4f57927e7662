#pragma once

#include <cstddef>

namespace bench {

// Heap allocations made by this process so far (every operator new).
std::size_t allocationCount();

}  // namespace bench
