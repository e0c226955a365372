// Test helper: the records queued for display-sharing viewers since the
// last call, without their size words, taken off the sharer's queue.
#pragma once

#include <cstdint>
#include <vector>

#include "companion/display_sharing/remote_queue.h"

inline std::vector<std::vector<uint8_t>> take_shared_records() {
  std::vector<std::vector<uint8_t>> records;
  while (uint8_t* record = remote_queue_pop()) {
    records.emplace_back(record + sizeof(uint32_t), record + remote_record_stream_length(record));
    remote_queue_release(record);
  }
  return records;
}
