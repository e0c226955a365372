// The allocations through operator new while a probe lives: how many, and
// the largest. A test binary that uses it lists allocation_probe.cpp among
// its sources, which replaces that binary's operator new and delete.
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
  // Allocations since the probe was made.
  std::size_t count() const;
};
