#pragma once
// Counts the heap allocations of the program (every operator new), so that a benchmark can say
// how many a piece of work makes: linking this in replaces the global operator new.

#include <cstdint>

namespace bench {

/// Allocations made so far on any thread.
[[nodiscard]] std::uint64_t Allocations();

}  // namespace bench
