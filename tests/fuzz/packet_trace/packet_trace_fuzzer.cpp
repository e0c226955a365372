// The packet trace text of any record: the input's first 25 bytes fill the
// fields (the length up to 255, past the bytes a record holds), the rest
// the bytes. The text begins with the type label and never shows more
// bytes than the record holds.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "comm/sources/packet_trace.h"
#include "fuzz/support/fuzz_support.h"

namespace {

template <typename T>
T take(const uint8_t*& data, std::size_t& size) {
  T value{};
  const std::size_t count = std::min(sizeof value, size);
  std::memcpy(&value, data, count);
  data += count;
  size -= count;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Comm::PacketTraceRecord record;
  record.type = take<uint8_t>(data, size) % 3;
  record.direction = take<uint8_t>(data, size) % 4;
  record.timestamp_us = take<uint64_t>(data, size);
  record.period_us = take<int64_t>(data, size);
  record.limit = take<uint32_t>(data, size);
  record.length = take<uint8_t>(data, size);
  const uint64_t startup_us = take<uint16_t>(data, size) % 2 == 0 ? 0 : record.timestamp_us / 2;
  std::copy_n(data, std::min(size, record.data.size()), record.data.begin());
  const std::string text = Comm::packet_trace_text(record, startup_us);
  if (!text.starts_with("type=")) std::abort();
  // Two digits per byte at most, plus the labels.
  if (text.size() > 2 * record.data.size() + 400) std::abort();
  fuzz::drain_debug_log();
  return 0;
}
