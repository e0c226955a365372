// The mapped tile queue on any file bytes: attaching repairs counters that
// cannot hold, and every later operation stays within the records and
// keeps the queued count within the capacity.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz/support/fuzz_support.h"
#include "io/mapped_queue.h"

namespace {

struct FuzzTileId {
  uint32_t x;
  uint32_t y;
  uint32_t z;
};

using FuzzTileQueue = veltrin::io::MappedQueue<FuzzTileId>;

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::ScratchFolder folder;
  // The first byte picks the capacity; the rest is the file.
  const uint32_t capacity = size > 0 ? data[0] % 8 + 1 : 1;
  if (size > 0) {
    ++data;
    --size;
  }
  folder.write("tilemap_queue.mm", data, size);
  std::shared_ptr<FuzzTileQueue> queue = FuzzTileQueue::open(folder.path() + "/tilemap_queue.mm", capacity);
  require(queue != nullptr);
  require(queue->size() <= capacity);
  const uint32_t queued = queue->size();
  for (uint32_t i = 0; i < queued && queue->size() > 0; ++i) {
    const FuzzTileQueue::Record record = queue->at(i % queue->size());
    require(queue->find(record.id) >= 0);
    if (record.resend != 0) require(queue->next_to_resend().has_value());
    if (i % 2 == 0) queue->remove(record.id);
    require(queue->find(record.id) < 0 || i % 2 != 0);
    queue->push({FuzzTileId{i, i + 1, 20}, i % 3});
    require(queue->size() <= capacity);
  }
  (void)queue->next_to_resend();
  fuzz::drain_debug_log();
  return 0;
}
