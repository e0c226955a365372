#include "event/event_callback.h"

#include <atomic>

namespace veltrin::event {

uint32_t EventCallback::nextId() {
  static std::atomic<uint32_t> counter{0};
  uint32_t id = counter.fetch_add(1, std::memory_order_relaxed) + 1;
  // 0 means "not registered"; skip it should the counter ever wrap.
  while (id == 0) id = counter.fetch_add(1, std::memory_order_relaxed) + 1;
  return id;
}

}  // namespace veltrin::event
