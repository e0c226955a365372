/*
 * Converts one PerformanceSample into the protobuf message, scaling its figures to unsigned 32-bit
 * fields. build_performance_data sets CPU use, disk use and disk size on each call and the other
 * figures only above zero, so a skipped field keeps what the message held before. It ends with
 * set_disk_stats, which sends the growth between the two counter readings.
 */
#include "profiling/performance_data_message.h"

#include <algorithm>
#include <limits>

#include "FieldMapData.pb.h"
#include "util/rounding.h"

namespace {

// Divides by 2^shift, rounding to nearest and capping at the 32-bit maximum: with shift 10, 1536
// gives (1536 + 512) >> 10 = 2 and 1535 gives 1. Where adding half would wrap around, it truncates
// instead. shift must be at least 1.
uint32_t shifted_kib(uint64_t bytes, unsigned shift) {
  const uint64_t half = uint64_t{1} << (shift - 1);
  const uint64_t value = bytes > std::numeric_limits<uint64_t>::max() - half ? bytes >> shift : (bytes + half) >> shift;
  return static_cast<uint32_t>(std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max()));
}

void set_disk_stats(const PerformanceSample& in, veltrin::protobuf::PerformanceData& out) {
  // The growth of counter i, or 0 when it did not grow.
  const auto growth = [&](std::size_t i) -> uint32_t {
    // Without this test a counter that went down would wrap in the unsigned subtraction and be
    // sent as the 32-bit maximum.
    if (in.disk[i] <= in.previous_disk[i]) return 0;
    return static_cast<uint32_t>(
        std::min<uint64_t>(in.disk[i] - in.previous_disk[i], std::numeric_limits<uint32_t>::max()));
  };
  // mutable_disk_stats() creates the sub-message, so calling it only for counters that grew leaves
  // it absent when none did.
  if (growth(0) != 0) out.mutable_disk_stats()->set_read_count(growth(0));
  if (growth(1) != 0) out.mutable_disk_stats()->set_read_sectors(growth(1));
  if (growth(2) != 0) out.mutable_disk_stats()->set_read_msec(growth(2));
  if (growth(3) != 0) out.mutable_disk_stats()->set_write_count(growth(3));
  if (growth(4) != 0) out.mutable_disk_stats()->set_write_sectors(growth(4));
  if (growth(5) != 0) out.mutable_disk_stats()->set_write_msec(growth(5));
}

}  // namespace

void build_performance_data(const PerformanceSample& in, veltrin::protobuf::PerformanceData& out) {
  out.set_cpu_usage_x100(round_to_u32(in.cpu30 * 100.0));
  if (in.idle30 > 0.0) out.set_cpu_idle_x100(round_to_u32(in.idle30 * 100.0));
  if (in.memory_mib > 0.0) out.set_memory_usage_kb(round_to_u32(in.memory_mib * 1024.0));
  if (in.free_memory_bytes != 0) out.set_memory_free_kb(shifted_kib(in.free_memory_bytes, 10));
  if (in.swap_bytes != 0) out.set_swap_usage_kb(shifted_kib(in.swap_bytes, 10));
  if (in.load1 > 0.0) out.set_load_1min_x100(round_to_u32(in.load1 * 100.0));
  if (in.load5 > 0.0) out.set_load_5min_x100(round_to_u32(in.load5 * 100.0));
  if (in.load15 > 0.0) out.set_load_15min_x100(round_to_u32(in.load15 * 100.0));
  if (in.long_frames > 0) out.set_long_frame_count(in.long_frames);
  if (in.longest_frame_ms > 0) out.set_longest_frame_ms(in.longest_frame_ms);
  if (in.gps_packets_dropped > 0) out.set_du_gps_packets_dropped(in.gps_packets_dropped);
  if (in.motor_packets_dropped > 0) out.set_motor_command_packets_dropped(in.motor_packets_dropped);
  out.set_disk_usage_x100(round_to_u32(in.disk_usage_fraction * 100.0));
  out.set_disk_size_mb(shifted_kib(in.disk_size_bytes, 20));
  set_disk_stats(in, out);
}
