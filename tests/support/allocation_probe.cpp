// Replaces the global operator new and delete of the test binary: the same
// allocation through malloc, counting allocations and recording the largest
// size while a probe is on.
#include "support/allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> probing{false};
std::atomic<std::size_t> largest_size{0};
std::atomic<std::size_t> allocations{0};

void record(std::size_t size) {
  if (!probing.load(std::memory_order_relaxed)) return;
  allocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t seen = largest_size.load(std::memory_order_relaxed);
  while (size > seen && !largest_size.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
  }
}

}  // namespace

void* operator new(std::size_t size) {
  record(size);
  if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
  throw std::bad_alloc();
}

// The array and nothrow forms too, so that every plain delete meets an
// allocation of the same family (the standard library's temporary buffers
// use the nothrow form).
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  record(size);
  return std::malloc(size != 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

AllocationProbe::AllocationProbe() {
  largest_size = 0;
  allocations = 0;
  probing = true;
}

AllocationProbe::~AllocationProbe() { probing = false; }

std::size_t AllocationProbe::largest() const { return largest_size.load(); }

std::size_t AllocationProbe::count() const { return allocations.load(); }
