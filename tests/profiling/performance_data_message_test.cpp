// The performance message built from one sample: scales, rounding, the
// fields left out at 0 and the disk counter growth.
#include "profiling/performance_data_message.h"

#include <gtest/gtest.h>

#include "FieldMapData.pb.h"

using namespace veltrin::protobuf;

TEST(PerformanceDataMessageTest, ScalesAndDiskGrowth) {
  PerformanceSample sample;
  // A CPU use of 0 must still be sent, unlike the idle share, which this sample leaves as
  // constructed and the message lacks.
  sample.cpu30 = 0.0;
  // 1.5 MiB times 1024 gives the 1536 KB expected below.
  sample.memory_mib = 1.5;
  sample.free_memory_bytes = 1535;
  sample.swap_bytes = 0;
  sample.load1 = 0.256;
  sample.gps_packets_dropped = 4;
  sample.disk_size_bytes = 2'000'000'000;
  // Field by field against the previous counters: 10 - 4 = 6 is sent, 5 - 5 = 0 is left out, 1 - 3
  // would wrap to a huge number and is left out too, and 7 - 2 = 5 is sent.
  sample.disk = {10, 5, 1, 7, 7, 0};
  sample.previous_disk = {4, 5, 3, 7, 2, 0};
  PerformanceData message;
  build_performance_data(sample, message);
  EXPECT_TRUE(message.has_cpu_usage_x100());
  EXPECT_FALSE(message.has_cpu_idle_x100());
  EXPECT_EQ(message.memory_usage_kb(), 1536u);
  EXPECT_EQ(message.memory_free_kb(), 1u);
  EXPECT_FALSE(message.has_swap_usage_kb());
  EXPECT_EQ(message.load_1min_x100(), 26u);
  EXPECT_FALSE(message.has_long_frame_count());
  EXPECT_EQ(message.du_gps_packets_dropped(), 4u);
  EXPECT_TRUE(message.has_disk_usage_x100());
  EXPECT_EQ(message.disk_size_mb(), 1907u);
  EXPECT_EQ(message.disk_stats().read_count(), 6u);
  EXPECT_FALSE(message.disk_stats().has_read_sectors());
  EXPECT_FALSE(message.disk_stats().has_read_msec());  // went back
  EXPECT_EQ(message.disk_stats().write_sectors(), 5u);

  // With equal counters there is no growth in any field, so the section itself must be absent.
  sample.previous_disk = sample.disk;
  // The largest byte count still exceeds 32 bits after the division by 1024, so the field must
  // hold its maximum instead of the low bits.
  sample.free_memory_bytes = ~uint64_t{0};
  PerformanceData idle;
  build_performance_data(sample, idle);
  EXPECT_FALSE(idle.has_disk_stats());
  EXPECT_EQ(idle.memory_free_kb(), UINT32_MAX);
}
