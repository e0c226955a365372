// What the module driver benchmarks share: a clock they move by hand and a
// DC inbox that drops every packet.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "comm/link/dc_post.h"
#include "platform/clock_source.h"

class DriverBenchClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now_us; }
  int64_t wall_us() override { return now_us; }
  int64_t now_us = 1'000'000;
};

// Every packet is written into one record and dropped.
struct DroppingDcInbox {
  static inline std::array<uint8_t, 8192> record{};
  static void* alloc(std::size_t size) { return size <= record.size() ? record.data() : nullptr; }
  static void post(void*) {}
  static Comm::DcPoster::Inbox inbox() { return {alloc, post}; }
};
