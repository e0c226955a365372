// One report entry into a module's entry: the state by code and prior
// state, the update progress from byte 0, and the comm statistics of the
// RS-485 modules.
#include "dataproc/system_status/peripherals/periph_decode.h"

#include <gtest/gtest.h>

#include "dataproc/system_info/system_info_data.h"
#include "periph_test_support.h"

namespace {

// Turns short readable reports into raw entries with periph_report_fields and decodes them into
// module entries. The state is decoded first, from the code and the state the entry already had;
// the communication statistics are then added to the same entry from the frame counters. In the
// state table the column is the code: 5 means updating, 6 and 7 active, and 0 to 4 inactive unless
// the module was lost. The seen flag is separate from the state, since codes 1, 2 and 4 set it
// without making the module active.
TEST(PeriphDecodeTest, StateFollowsTheCodeAndALostModuleStaysLostUntilHeard) {
  // Expected state per code 0..7 for the prior states 0, 1 and 3.
  struct Case {
    int prior;
    int states[8];
  };
  const Case cases[] = {
      {PERIPH_INACTIVE, {0, 0, 0, 0, 0, 2, 1, 1}},
      {PERIPH_ACTIVE, {0, 0, 0, 0, 0, 2, 1, 1}},
      {PERIPH_LOST, {3, 3, 3, 3, 3, 2, 1, 1}},
  };
  for (const Case& c : cases) {
    for (int code = 0; code < 8; ++code) {
      SCOPED_TRACE("prior " + std::to_string(c.prior) + " code " + std::to_string(code));
      PeriphEntry entry;
      entry.periph_state = static_cast<uint8_t>(c.prior);
      decode_periph_state(entry, periph_report_fields({.code = code, .counter = 7}));
      EXPECT_EQ(entry.periph_state, c.states[code]);
      EXPECT_EQ(entry.seen, code != 0 && code != 3 ? 1 : 0);
      EXPECT_EQ(entry.counter, 7u);
    }
  }
}

// The halving drops the remainder, so 21 gives 10 like 20 does. The cap matters for 210, which
// would otherwise give 105.
TEST(PeriphDecodeTest, UpdateProgressIsHalfOfByteZeroAndFullAbove201) {
  struct Case {
    int byte0;
    int progress;
  };
  const Case cases[] = {{210, 100}, {201, 100}, {200, 100}, {20, 10}, {21, 10}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byte0);
    PeriphEntry entry;
    decode_periph_state(entry, periph_report_fields({.code = 5, .byte0 = c.byte0}));
    EXPECT_EQ(entry.periph_state, PERIPH_UPDATING);
    EXPECT_EQ(entry.progress, c.progress);
  }
}

// A slot entry is a type of its own, but the same rules hold: code 0 leaves it lost, and byte 0 of
// 84 gives 42 percent.
TEST(PeriphDecodeTest, ConnectorSlotsDecodeLikeOtherModules) {
  TkSlotEntry slot;
  slot.periph_state = PERIPH_LOST;
  decode_periph_state(slot, periph_report_fields({.code = 0}));
  EXPECT_EQ(slot.periph_state, PERIPH_LOST);
  decode_periph_state(slot, periph_report_fields({.code = 5, .byte0 = 84}));
  EXPECT_EQ(slot.periph_state, PERIPH_UPDATING);
  EXPECT_EQ(slot.progress, 42);
}

// Each error counter is taken as a percentage of the frames sent and capped: 30 of 10 gives 100,
// and 1 of 10 gives 10. With no frames the percentages are 0. Quality 2 starts at exactly 5
// percent or at counter 10, and otherwise a running module has 1.
TEST(PeriphDecodeTest, CommStatisticsGiveCappedPercentagesAndTheQuality) {
  struct Case {
    const char* name;
    PeriphReport report;
    float percents[3];
    int quality;
  };
  // The second counter holds the replies. With code 0, one reply still gives quality 0 and two
  // give 1. On bus 2 the code decides instead: code 3 gives 0 despite 50 replies, and code 7 gives
  // 1 without a single one.
  const Case cases[] = {
      {"no frames", {.code = 7, .counters = {0, 9, 5, 5, 5}}, {0, 0, 0}, 1},
      {"errors above the frames", {.code = 7, .counters = {10, 9, 30, 0, 1}}, {100, 0, 10}, 2},
      {"4.99 %", {.code = 7, .counters = {10000, 9, 499, 0, 0}}, {4.99f, 0, 0}, 1},
      {"5.0 %", {.code = 7, .counters = {1000, 9, 0, 50, 0}}, {0, 5, 0}, 2},
      {"counter 10", {.code = 7, .counter = 10, .counters = {1000, 9, 0, 0, 0}}, {0, 0, 0}, 2},
      {"counter 9", {.code = 7, .counter = 9, .counters = {1000, 9, 0, 0, 0}}, {0, 0, 0}, 1},
      {"off with one reply", {.code = 0, .counters = {1000, 1, 0, 0, 0}}, {0, 0, 0}, 0},
      {"off with replies", {.code = 0, .counters = {1000, 2, 0, 0, 0}}, {0, 0, 0}, 1},
      {"reset on bus 2", {.code = 3, .bus = 2, .counters = {1000, 50, 0, 0, 0}}, {0, 0, 0}, 0},
      {"running on bus 2", {.code = 7, .bus = 2, .counters = {1000, 0, 0, 0, 0}}, {0, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rs485PeriphEntry entry;
    const Comm::BasicPeriphRecord fields = periph_report_fields(c.report);
    decode_periph_state(entry.entry, fields);
    decode_periph_comm_stats(entry, fields, c.report.counters);
    EXPECT_EQ(entry.frame_count, static_cast<int32_t>(c.report.counters.tx));
    // Compared with a tolerance for rounding, as a value like 4.99 has no exact float form.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(entry.error_percent[static_cast<std::size_t>(i)], c.percents[i]) << i;
    EXPECT_EQ(entry.comm_quality, c.quality);
  }
}

}  // namespace
