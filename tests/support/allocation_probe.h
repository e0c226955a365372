// The largest single allocation through operator new while a probe lives.
// The test binary's operator new records it (allocation_probe.cpp).
#pragma once

#include <cstddef>

class AllocationProbe {
 public:
  AllocationProbe();
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  // Bytes of the largest allocation since the probe was made.
  std::size_t largest() const;
};
