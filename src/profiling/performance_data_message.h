// One performance sample of the display: processor, memory, load,
// communication counters of the interval, disk use and disk counter growth.
#pragma once

#include <array>
#include <cstdint>

namespace veltrin::protobuf {
class PerformanceData;
}

// Reads completed, sectors read, ms reading, writes completed, sectors
// written, ms writing.
using DiskCounters = std::array<uint64_t, 6>;

struct PerformanceSample {
  double cpu30 = 0.0;
  double idle30 = 0.0;
  double memory_mib = 0.0;
  uint64_t free_memory_bytes = 0;
  uint64_t swap_bytes = 0;
  double load1 = 0.0;
  double load5 = 0.0;
  double load15 = 0.0;
  uint32_t long_frames = 0;
  uint32_t longest_frame_ms = 0;
  uint32_t gps_packets_dropped = 0;
  uint32_t motor_packets_dropped = 0;
  double disk_usage_fraction = 0.0;  // 0 to 1
  uint64_t disk_size_bytes = 0;
  DiskCounters disk{};
  DiskCounters previous_disk{};
};

void build_performance_data(const PerformanceSample& in, veltrin::protobuf::PerformanceData& out);
