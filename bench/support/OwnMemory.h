#pragma once
// The memory of the benchmark's own process, as the kernel counts it.

namespace bench {

/// Resident memory now, in megabytes.
[[nodiscard]] double ResidentMegabytes();
/// The most resident memory so far, in megabytes.
[[nodiscard]] double PeakMegabytes();

}  // namespace bench
