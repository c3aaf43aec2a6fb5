#pragma once

#include <cstdint>

// Counts every heap allocation the process makes, so benchmarks can report allocations per iteration.
namespace bench {
std::uint64_t AllocationCount();
}
