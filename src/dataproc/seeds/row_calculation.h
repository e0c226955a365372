// The row calculation packet (type 5): whether singulation can be judged,
// the row quality blocks, the processed seed data event, the seed fields
// of the pending legacy field-map record and its time stamp, and the new
// seeds the packet carries.
#pragma once

#include <cstdint>

namespace ThreadComm {
struct DcRowCalcPacket;
}

struct SeedContext;
struct planting_log_data_t;

// The thread's members the row calculation reads and writes besides the
// seed sums.
struct RowCalcContext {
  SeedContext& seeds;
  bool processed_format;  // electric row drives or Kalvorn down force
  float ground_speed;
  int32_t& singulation_not_applicable;
  int32_t& singulation_unstable;
  int64_t& record_time_us;
  planting_log_data_t* legacy_record;  // the pending record, or null
};

inline constexpr uint8_t kMapStatusSingulationUnstable = 1u << 2;
inline constexpr uint8_t kMapStatusSingulationNotApplicable = 1u << 3;

void handle_row_calc_packet(RowCalcContext& ctx, const ThreadComm::DcRowCalcPacket& packet, int64_t now_us);
